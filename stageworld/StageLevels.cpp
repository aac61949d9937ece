/*
 * Sorts the computer levels by measured strength and picks one by how far the stage has advanced.
 */
#include "stageworld/StageLevels.h"

#include <algorithm>
#include <iterator>

namespace stage_levels {

// Titles of 1, 2, 3 and 4 give 10 games and a sum of 30, so 3.0. With no games the middle title
// 2.5 stands in, which avoids a division by zero.
double Strength(int level) {
    const auto& t = kReferenceTitles[static_cast<size_t>(std::clamp(level, 1, kLevels) - 1)];
    int games = 0, sum = 0;
    for (size_t k = 0; k < t.size(); ++k) {
        games += t[k];
        sum += static_cast<int>(k + 1) * t[k];
    }
    return games > 0 ? static_cast<double>(sum) / games : 2.5;
}

std::array<int, kLevels> Order() {
    std::array<int, kLevels> order{};
    for (int i = 0; i < kLevels; ++i) order[static_cast<size_t>(i)] = i + 1;
    std::stable_sort(order.begin(), order.end(),
                     [](int a, int b) { return Strength(a) < Strength(b); });
    return order;
}

// Normal stage 9 gives n = 8 and step 2, the third weakest level. Difficult stage 13 gives n = 12,
// one place above the reference level. Stages below 1 count as 1.
int LevelFor(bool difficult, int stage) {
    const std::array<int, kLevels> order = Order();
    const int n = std::max(stage, 1) - 1;
    const int first =
        difficult ? static_cast<int>(std::distance(
                        order.begin(), std::find(order.begin(), order.end(), kReferenceLevel)))
                  : 0;
    const int step = first + (difficult ? n / 12 : n / 4);
    return order[static_cast<size_t>(std::min(step, kLevels - 1))];
}

}  // namespace stage_levels
