#pragma once
// What the human can select and play, as pure computations over card values: the tests a
// selection must pass to stand when a card joins it (GamePlayer::CheckOpen outside the
// card-choosing prompts), the completion of a leading run
// (GamePlayer::SuitSequenceCheckMyHandFirst), and, over them and the marking (match/Marking.h), the
// one statement of "the human can play this": whether some order of taps on the human's seat ends
// with exactly a selection selected and the play button lit.
//
// The seat's own touch handling asks the first two, so the statement follows the seat:
//   - a tap on an unmarked card, or on a lifted card (its release sends the selection back),
//     empties the selection;
//   - a tap on another marked card adds it; when the selection then stands (a single card,
//     cards of one number, a run; leading, the run completion may add the run's missing
//     cards) the card is lifted, otherwise the card stays selected alone, unlifted;
//   - every frame of the seat's turn the marking runs on the selection, presses the cards
//     that complete it (each as a tap) and drops the selected cards it leaves unmarked.
// The taps are those of the seat's turn, begun with an empty selection, each made once the
// cards have settled; the turn begins with every card marked and none taken as a run member.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "match/FieldRules.h"
#include "match/Marking.h"
#include "match/MatchRules.h"

namespace match {

// Hand indices without allocation (a hand holds at most kMaxHandCards cards).
struct IndexList {
    std::array<int, kMaxHandCards> at{};
    int size = 0;
    void push_back(int i) {
        if (size < kMaxHandCards) at[static_cast<size_t>(size++)] = i;
    }
    std::span<const int> span() const { return {at.data(), static_cast<size_t>(size)}; }
};

// Neighbouring selected cards (hand indices, sorted as the hand) share a number, or one of the
// two is a joker (GamePlayer::NumberCheck).
bool OneNumber(std::span<const MarkCard> hand, std::span<const int> selection);
// The selected cards are one suit climbing by one, each gap filled from a pool of `jokers`
// (GamePlayer::SuitSequenceCheckMyHand with the hand's jokers, SuitSequenceCheckSelectHand
// with the selection's); one card is no run.
bool RunFillable(std::span<const MarkCard> hand, std::span<const int> selection, int jokers);

// The completion of a leading run: whether the selection (hand indices, sorted as the hand,
// two or more cards) may stand as the start of a run, and the cards the completion then
// selects (`taken`, in the order taken). The first two selected cards must have been taken as
// run members by the marking (`sequence`). Between two neighbouring selected cards the
// missing numbers of the run's suit are filled: a marked card of the number when no joker is
// selected, else a joker for a single missing number before a natural card of the suit. The
// jokers the selection already holds fill gaps before any other joker of the hand.
bool CompleteRun(std::span<const MarkCard> hand, std::span<const int> selection, IndexList& taken);

// Whether a selection may stand after a card joined it, outside the card-choosing prompts:
// one card; cards of one number (jokers match any); leading, the start of a run with its
// completion (`taken`); following, a run of one suit whose gaps the hand's jokers can fill.
bool SelectionStands(std::span<const MarkCard> hand, std::span<const int> selection, bool leading,
                     IndexList& taken);

// The human can play `play` (any order) with `hand` now: some order of taps on the seat's
// turn ends with exactly these cards selected and the play button lit.
bool HumanCanPlay(std::span<const field_rules::CardValue> hand,
                  std::span<const field_rules::CardValue> play, const field_rules::TrickState& t,
                  const MatchRules& rules);

// What a given order of taps leaves: the selection (sorted) and whether the play button is lit.
// A tap names a card of the hand by value; a value the hand lacks is a tap beside the cards.
struct TapOutcome {
    field_rules::Play selected;
    bool lit = false;
};
TapOutcome Tap(std::span<const field_rules::CardValue> hand,
               std::span<const field_rules::CardValue> taps, const field_rules::TrickState& t,
               const MatchRules& rules);

// Every selection the taps can end with, the play button lit, as masks over the hand sorted by
// number, ties by suit (bit i: the i-th card of the sorted hand).
std::vector<uint64_t> HumanPlays(std::span<const field_rules::CardValue> hand,
                                 const field_rules::TrickState& t, const MatchRules& rules);

}  // namespace match
