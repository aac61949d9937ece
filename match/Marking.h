#pragma once
// Playable-card marking as a pure computation: from the values of a seat's hand, its
// selection, the trick on the table and the rules, which cards may be selected now (their
// `activeFlag`), which were taken as members of a run (`sequenceFlag`), the tints the pass of
// the seat on turn gives its two buttons, and the cards it presses to complete its selection.
//
// Nothing here touches a seat or a card. The seat applies the result to its own hand
// (GamePlayer::UpdateBlackOut); a computer seat that looks ahead at another seat's hand reads
// the result without writing anything (GamePlayer::PeekMarks), so that seat's cards, sounds and
// buttons stay as they were.
//
// The marking is where the strength of single cards and sets, the suit and number locks, the
// limits on jokers, the stop of fours and the spade 3 are enforced: the human can select only
// marked cards, and the computer seats choose from them.
#include <array>
#include <cstdint>
#include <span>

#include "match/FieldRules.h"
#include "match/MatchRules.h"

namespace match {

// The most cards a hand can hold (the whole deck with both jokers).
inline constexpr int kMaxHandCards = 54;

// One hand card as the marking sees it: its value (`num` 1..13 the faces 3, 4, ..., K, A, 2,
// 14 and 15 the jokers; `suit` the Card::Suit value, which a joker carries too) and its flags
// as the last pass left them. A leading pass keeps some of them: with a joker as the first
// selected card every mark stays, and run flags are only ever added.
struct MarkCard : field_rules::CardValue {
    bool active = false;
    bool sequence = false;
};

// The trick on the table, as the controller holds it (GameManager::Trick), with the readings
// the marking steps make of it.
struct MarkTrick : field_rules::TrickState {
    MarkTrick() = default;
    MarkTrick(const field_rules::TrickState& t) : field_rules::TrickState(t) {}

    // The strength order is reversed while exactly one of revolution and eleven-back holds.
    bool Reversed() const { return field_rules::Reversed(*this); }
    // Whether the suit (a Card::Suit value) is locked.
    bool Locked(int suit) const { return Hold(suit); }
};

// The rule switches the marking reads.
struct MarkRules {
    int sequenceNum = 3;  // shortest leading run: 3, any other value behaves as 2
    bool stopOfFours = false;
    int counterRevolution = 2;  // at 3 any four cards may answer a revolution
    bool threeOfTheSpadeRule = false;
    // The daily-mission seat: runs of three, no stop of fours, no counter-revolution escape.
    bool dailyMission = false;
    // The play button's tint is wanted (a pass that only asks for the marks leaves it Unchanged).
    bool tintPlayButton = true;

    static MarkRules From(const MatchRules& rules, bool dailyMission);
    // The switches the test of a whole selection (field_rules::Admit) reads.
    MatchRules PlayRules() const;
};

enum class ButtonTint : uint8_t { Unchanged, White, Grey };

// The result of one marking pass over a hand of `count` cards (indices as in the hand).
struct Marks {
    int count = 0;
    std::array<bool, kMaxHandCards> active{};
    std::array<bool, kMaxHandCards> sequence{};
    // The right button: white exactly when the selection may be played (field_rules::Admit).
    ButtonTint playButton = ButtonTint::Unchanged;
    ButtonTint passButton = ButtonTint::Unchanged;  // the left button
    // Hand indices of the unselected cards that the seat on turn presses because they are
    // exactly the cards that complete its selection (following only).
    std::array<int, kMaxHandCards> autoPress{};
    int autoPressCount = 0;
    int jokers = 0;  // jokers in the hand, selected ones included

    bool Active(int i) const { return i >= 0 && i < count && active[static_cast<size_t>(i)]; }
    int ActiveCount() const;
};

// One marking pass. `hand` is sorted by number, ties by suit (jokers last); `selection` holds
// hand indices in selection order, sorted the same way (indices outside the hand are ignored).
// Hands longer than kMaxHandCards are marked only up to that size.
Marks ComputeMarks(std::span<const MarkCard> hand, std::span<const int> selection,
                   const MarkTrick& trick, const MarkRules& rules);

}  // namespace match
