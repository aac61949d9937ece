#pragma once
// The pure steps of a match's opening: previous titles completed and renumbered, the deck's
// shuffle pass and its last-card rule, the daily-mission deal conditions and the order in which
// the deck is dealt to the seat numbers.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "match/ShuffleRandom.h"

namespace match_setup {

// Seats whose title is 0, in the order human, CPU1, CPU2, CPU3, take the smallest of 1, 2, 3
// that no other seat holds at that moment (4 when all three are held). Nothing is completed
// when all four are 0.
std::array<int, 4> CompleteTitles(std::array<int, 4> titles);

// Seats sorted by title (stable: equal titles keep the seat order) receive 1, 2, 3, 4 in that
// order, so "no title" (-1) and equal titles become titles as well.
std::array<int, 4> RenumberTitles(const std::array<int, 4>& titles);

// The last card of a dealt deck may not be a 3 (num 1) or a joker (num 14 and above).
inline bool IsBadLastCard(int num) {
    return num == 1 || num >= 14;
}

// One Fisher-Yates pass: for k from the size down to 2, swap the card at a uniform j in [0, k)
// with the card at k - 1.
template <class T>
void ShufflePass(std::vector<T>& deck, ShuffleRandom& gen) {
    for (size_t k = deck.size(); k >= 2; --k) {
        size_t j = gen.Below(static_cast<uint32_t>(k));
        std::swap(deck[j], deck[k - 1]);
    }
}

// Daily-mission deal condition of goal `mission`, judged on the cards at deck positions
// 0, 4, 8, ... (the cards of seat number 1), given as (num, suit) pairs: goals 5 and 6 want some
// number 1..13 four times, 9 a heart, 10 a diamond, 11 a spade, 12 a club (a joker counts with
// the suit it carries); other goals have no condition.
bool MissionDealConditionMet(int mission, const std::vector<std::pair<int, int>>& seatOneCards);

// Who receives each deck position in a deal: the seat number (1..4) or 0 for a card that leaves
// the game face down (a blind card).
struct DealStep {
    size_t deckIndex;
    int seatNumber;
    bool last;  // the deck's last card
};
// Thirteen rounds over the seat numbers 1..4 (a number no seat has takes no card), then the
// leftovers: to seat numbers 1 and 2, or out of the game with `blindCard`.
std::vector<DealStep> DealOrder(size_t deckSize, const std::array<bool, 5>& seatNumberPresent,
                                bool blindCard);

}  // namespace match_setup
