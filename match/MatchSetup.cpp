/*
 * Computes the opening of a match from plain values, without touching a seat or card object.
 * Titles are arrays indexed by seat, and a deal is a list of steps that the caller carries out in
 * order. No state is kept between calls, so equal inputs give equal results.
 */
#include "match/MatchSetup.h"

#include <algorithm>
#include <numeric>

namespace match_setup {

std::array<int, 4> CompleteTitles(std::array<int, 4> titles) {
    if (std::all_of(titles.begin(), titles.end(), [](int t) { return t == 0; })) return titles;
    for (size_t i = 0; i < titles.size(); ++i) {
        // Only 0 is filled in; -1 stays as it is. Earlier picks count as held for later seats: {0,
        // 2, 0, 1} gives the first seat 3, and then the third seat finds 1 to 3 taken and gets 4.
        if (titles[i] != 0) continue;
        auto heldByOther = [&](int title) {
            for (size_t j = 0; j < titles.size(); ++j)
                if (j != i && titles[j] == title) return true;
            return false;
        };
        int pick = 4;
        for (int title = 1; title <= 3; ++title) {
            if (!heldByOther(title)) {
                pick = title;
                break;
            }
        }
        titles[i] = pick;
    }
    return titles;
}

std::array<int, 4> RenumberTitles(const std::array<int, 4>& titles) {
    std::array<size_t, 4> order{};
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts seat indices rather than titles, so each place can be written back to its seat. {-1,
    // 2, 2, 1} orders the seats 0, 3, 1, 2 and returns {1, 3, 4, 2}.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return titles[a] - titles[b] < 0; });
    std::array<int, 4> out{};
    for (size_t place = 0; place < order.size(); ++place)
        out[order[place]] = static_cast<int>(place) + 1;
    return out;
}

bool MissionDealConditionMet(int mission, const std::vector<std::pair<int, int>>& seatOneCards) {
    auto hasSuit = [&](int suit) {
        return std::any_of(seatOneCards.begin(), seatOneCards.end(),
                           [&](const auto& c) { return c.second == suit; });
    };
    switch (mission) {
        case 5:
        case 6: {
            std::array<int, 14> counts{};
            // The range test comes first in the condition, so a joker's number never indexes the
            // 14-entry array.
            for (const auto& [num, suit] : seatOneCards)
                if (num >= 1 && num <= 13 && ++counts[static_cast<size_t>(num)] == 4) return true;
            return false;
        }
        case 9:
            return hasSuit(1);  // Heart
        case 10:
            return hasSuit(2);  // Diamond
        case 11:
            return hasSuit(0);  // Spade
        case 12:
            return hasSuit(3);  // Club
        default:
            return true;
    }
}

std::vector<DealStep> DealOrder(size_t deckSize, const std::array<bool, 5>& seatNumberPresent,
                                bool blindCard) {
    std::vector<DealStep> steps;
    size_t count = 0;
    for (int round = 0; round < 13; ++round) {
        for (int number = 1; number <= 4; ++number) {
            // An absent seat does not advance `count`, so its card goes to the next seat present.
            // With three seats the rounds use 39 cards, and positions 39 to 51 get no step.
            if (!seatNumberPresent[static_cast<size_t>(number)] || count >= deckSize) continue;
            steps.push_back({count, number, count == deckSize - 1});
            ++count;
        }
    }
    for (size_t index = 52; index < deckSize && index < 54; ++index) {
        // In a 54-card deck position 52 goes to seat 1 and position 53 to seat 2. If the receiver
        // of the final position is absent, no step is marked `last`.
        int number = blindCard ? 0 : (index == 52 ? 1 : 2);
        if (number != 0 && !seatNumberPresent[static_cast<size_t>(number)]) continue;
        steps.push_back({index, number, index == deckSize - 1});
    }
    return steps;
}

}  // namespace match_setup
