#pragma once
// The computer level of a stage. The levels play as they do, and their strength does not follow
// their numbers (a level-13 seat is harder to beat than a level-16 one), so the stages take the
// levels in the order of a strength the simulator measured: the titles of a level-8 seat
// against three seats of each level (stageworld/tables/LevelStrength.cpp, written by
// scripts/level_strength.py). No later stage of a world has a weaker level than an earlier one.
#include <array>

namespace stage_levels {

inline constexpr int kLevels = 16;
// The level of the seat the others were measured against.
inline constexpr int kReferenceLevel = 8;

// The titles (first to fourth) of the reference seat against three seats of each level (index:
// the level - 1).
extern const std::array<std::array<int, 4>, kLevels> kReferenceTitles;

// The reference seat's mean title against three seats of `level` (1 to 16): 2.5 against its
// own level, higher against a stronger one.
double Strength(int level);

// The levels from the weakest to the strongest (equal ones by number).
std::array<int, kLevels> Order();

// The level of a stage: in the normal world (and the event and weekday worlds) the weakest
// level first and one step up the order every four stages; in the difficult world from the
// reference level's place in the order, one step every twelve stages; the strongest level
// from the top of the order on.
int LevelFor(bool difficult, int stage);

}  // namespace stage_levels
