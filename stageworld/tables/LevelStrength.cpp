// Written by scripts/level_strength.py (do not edit; run it again after a change of the
// computer seats):
//   python3 scripts/level_strength.py --games 24000 --run 4000
// The titles (first to fourth) of a level-8 seat in the human's place against three seats of
// each level: 24000 games a level (seeds 1 to 6, 4000 games each), default house rules with
// {"CardExchange": 0}.
// Measured under the default house rules, while a stage plays under the player's saved rules:
// one ladder for every rule set keeps each stage the same stage and its stars comparable.
// Under other rule sets the order of levels 2 to 12 changes (measured over other rule sets,
// later stages came out up to 0.35 places easier than earlier ones); under every rule set
// level 1 is the weakest and level 13 the strongest. Levels 8 and 9 play identically (their
// simulator logs are byte for byte the same), so the difficult world's first 24 stages, twelve
// at each, are one strength.
#include "stageworld/StageLevels.h"

namespace stage_levels {

const std::array<std::array<int, 4>, kLevels> kReferenceTitles = {{
    {9157, 6589, 4852, 3402},  // level 1: mean title 2.104
    {6687, 5881, 5100, 6332},  // level 2: mean title 2.462
    {7430, 5735, 4819, 6016},  // level 3: mean title 2.393
    {7404, 5727, 4867, 6002},  // level 4: mean title 2.394
    {7665, 5860, 4654, 5821},  // level 5: mean title 2.360
    {6591, 5794, 5373, 6242},  // level 6: mean title 2.469
    {6477, 6125, 5638, 5760},  // level 7: mean title 2.445
    {5856, 6154, 5985, 6005},  // level 8: mean title 2.506
    {5856, 6154, 5985, 6005},  // level 9: mean title 2.506
    {7203, 5209, 5614, 5974},  // level 10: mean title 2.432
    {6881, 4969, 5399, 6751},  // level 11: mean title 2.501
    {6902, 4954, 5367, 6777},  // level 12: mean title 2.501
    {4590, 5434, 5702, 8274},  // level 13: mean title 2.736
    {7579, 6141, 4598, 5682},  // level 14: mean title 2.349
    {6902, 5924, 4688, 6486},  // level 15: mean title 2.448
    {7541, 5904, 4486, 6069},  // level 16: mean title 2.378
}};

}  // namespace stage_levels
