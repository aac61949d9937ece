#pragma once
// The rules of a play as pure functions over card values, the trick state and the rules: whether
// a play fits the trick on the table (Judge), whether a seat may play a whole selection now
// (Admit: what the controller's legality test, the marking of the human's hand and every
// computer seat's hand-over ask), and what a play does to the trick (Apply). Nothing here reads
// or writes a scene object.
//
// A play fits when
//   - leading: it is a single card, a set (its natural cards share one number; jokers stand
//     for any number) or a run (one suit, climbing by one, gaps filled by the play's own
//     jokers, at least `sequenceNum` cards: 3 unless the rules say 2);
//   - following: it has the trick's card count and shape (a set on a set, a run on a run) and
//     beats the table in the order in force: every natural card of a set beats the standard
//     number, a joker beats anything but a lone joker; a run compares its lowest and highest
//     natural card with the standard (an all-joker run beats the table). Under the
//     "whatever" counter-revolution, after a revolution in this trick, a play of four or more
//     cards with the trick's count and shape needs no strength;
//   - an eight-stop waits for a stop of fours: only a set of 4s (jokers allowed) of twice as
//     many cards as there are 8s on the table;
//   - a lone joker under the spade-3 rule: only the spade 3, alone.
// A seat may play a selection that fits and that also keeps what the marking of playable cards
// holds every seat to while following: every natural card beats the table, the suit locks and
// the number lock, and the limits on jokers (see Admit).
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "match/MatchRules.h"

namespace field_rules {

// Card numbers by face: 1..13 are the faces 3, 4, ..., K, A, 2; 14 and 15 the jokers.
inline constexpr int kThree = 1;
inline constexpr int kFour = 2;
inline constexpr int kSeven = 5;
inline constexpr int kEight = 6;
inline constexpr int kTen = 8;
inline constexpr int kJack = 9;
inline constexpr int kTwo = 13;
inline constexpr int kJoker = 14;  // the first joker; the second is 15

// Suits as Card::Suit numbers them.
inline constexpr int kSpade = 0, kHeart = 1, kDiamond = 2, kClub = 3;
// The order in which the locks and the runs look at the suits.
inline constexpr std::array<int, 4> kSuitOrder{kSpade, kHeart, kClub, kDiamond};

// A card as its value: `num` 1..13 are the faces 3, 4, ..., K, A, 2; 14 and 15 the jokers.
// `suit` is 0 spade, 1 heart, 2 diamond, 3 club (a joker carries some value, never looked at).
struct CardValue {
    int num = 0;
    int suit = 0;
    bool operator==(const CardValue&) const = default;
};
using Play = std::vector<CardValue>;

// The trick state of the controller: what decides whether a play fits and may be played, and
// what applying a play changes.
struct TrickState {
    int outNumber = 0;       // cards per play in this trick; 0 while leading
    int standardNumber = 0;  // the number to beat; 0 none
    int sequenceFlag = 0;    // 0 none yet, -1 sets and single cards, 1 runs
    bool revolution = false;
    int backOfJacksCount = 0;        // eleven-back in force while above 0
    bool counterRevolution = false;  // the controller's counter-revolution flag
    bool eightEnders = false;        // an eight-stop waits for a stop of fours
    int eightsOnField = 0;           // 8s among the cards on the table
    // The suit locks and the number lock.
    bool spadeHold = false, heartHold = false, diamondHold = false, clubHold = false;
    bool numberLock = false;
    // Plays in a row in this trick holding a card of each suit, and beginning one step above
    // the standard number.
    int spadeCombo = 0, heartCombo = 0, diamondCombo = 0, clubCombo = 0;
    int holdnumCombo = 0;
    // The human's answer to the revolution question in this trick: -1 not asked, 0 no, 1 yes.
    int revolutionDeclaration = -1;

    // The lock and the combo of a suit (a Card::Suit number; anything else reads false / 0).
    bool Hold(int suit) const;
    int Combo(int suit) const;
    void SetHold(int suit, bool on);
    void SetCombo(int suit, int value);
    int LockedSuits() const;
};

// Why a play does not fit (None: it fits).
enum class Misfit {
    None,
    Empty,        // no cards
    Count,        // not the trick's card count
    Shape,        // neither a set nor a run of the trick's shape
    ShortRun,     // a run shorter than the rules allow
    Strength,     // does not beat the table in the order in force
    StopOfFours,  // an eight-stop waits: not the stop of fours it needs
    SpadeThree,   // a lone joker under the spade-3 rule: not the spade 3 alone
    // Only Admit answers these.
    NotInHand,   // a card of the selection is not in the hand
    SuitLock,    // a locked suit is missing, or a card of a suit the lock shuts out
    NumberLock,  // a natural card other than the one number the lock allows
    JokersOnly,  // jokers alone on a trick of two or more cards
    JokerLimit,  // a set the jokers in the hand keep the seat from following
    Unmarked,    // the marking of the hand with the whole selection drops a card of it
};

// A short English name of the reason, for logs and failure reports.
const char* MisfitName(Misfit m);

// What a fitting play is.
enum class PlayKind {
    Set,          // a set or a single card
    Run,          // a run
    StopOfFours,  // the answer to a waiting eight-stop
    SpadeThree,   // the spade 3 on a lone joker
};

constexpr bool IsJoker(int num) {
    return num >= 14;
}
constexpr bool IsJoker(CardValue c) {
    return IsJoker(c.num);
}
constexpr bool IsSpadeThree(CardValue c) {
    return c.num == 1 && c.suit == 0;
}

// The strength order is reversed while exactly one of the revolution and an eleven-back is
// in force.
constexpr bool Reversed(const TrickState& t) {
    return t.revolution != (t.backOfJacksCount > 0);
}

// A natural card of number `num` beats the standard number in the order in force (any card
// beats a standard of 0).
constexpr bool Beats(int num, const TrickState& t) {
    if (t.standardNumber <= 0) return true;
    return Reversed(t) ? num < t.standardNumber : num > t.standardNumber;
}

// The run strength test on a run's first (lowest) and last (highest) number.
bool RunBeats(int first, int last, const TrickState& t);

// The play sorted as a seat sorts its selection: by number, ties by suit (jokers last).
Play Sorted(Play play);

// Natural cards share one number (any number of jokers; an all-joker play is a set).
bool IsSet(std::span<const CardValue> play);
// One suit, climbing by one through 3..2, the play's own jokers filling the gaps and standing
// at either end; two cards or more (the length against the rules is the caller's).
bool IsRun(std::span<const CardValue> play);
inline bool IsSet(const Play& play) {
    return IsSet(std::span<const CardValue>(play));
}
inline bool IsRun(const Play& play) {
    return IsRun(std::span<const CardValue>(play));
}

// The shortest run the rules allow (2 or 3).
inline int ShortestRun(const MatchRules& rules) {
    return rules.sequenceNum == 2 ? 2 : 3;
}

struct Verdict {
    Misfit misfit = Misfit::None;
    PlayKind kind = PlayKind::Set;
    bool fits() const { return misfit == Misfit::None; }
};

// Whether `play` (any order) fits the trick `t` under `rules`, and as what.
Verdict Judge(std::span<const CardValue> play, const TrickState& t, const MatchRules& rules);
inline Verdict Judge(const Play& play, const TrickState& t, const MatchRules& rules) {
    return Judge(std::span<const CardValue>(play), t, rules);
}
inline bool Fits(std::span<const CardValue> play, const TrickState& t, const MatchRules& rules) {
    return Judge(play, t, rules).fits();
}
inline bool Fits(const Play& play, const TrickState& t, const MatchRules& rules) {
    return Judge(play, t, rules).fits();
}

// Whether a seat holding `hand` may play `play` (any order) now, by the rules: the play is in
// the hand and fits (Judge), and while following (but for the stop of fours and the spade 3):
//   - every natural card beats the table (but for the "whatever" counter-revolution);
//   - jokers alone never follow a trick of two or more cards;
//   - no set of six follows, nor a set of five while the hand holds both jokers;
//   - suit locks: a single card or a run is of the first locked suit (spade, heart, club,
//     diamond) and a run's suit is the only one locked; a set of two or three holds a card of
//     every locked suit, a joker standing for each one it lacks; larger sets are free;
//   - the number lock: every natural card is one step stronger than the standard number.
Verdict AdmitByRules(std::span<const CardValue> hand, std::span<const CardValue> play,
                     const TrickState& t, const MatchRules& rules);

// The one test of a whole selection: AdmitByRules, and the human's marking of the hand with
// the whole play selected keeps every card of it (else the human's seat drops a card from its
// selection before it could play it). The controller's legality test, the play button of the
// human's marking and the hand-over of every computer seat ask it, so no seat may play what
// another could not: it admits exactly what some order of the human's taps selects with the
// play button lit (match::HumanCanPlay, the longer statement of the same, which the
// simulator asks of every play). So the stop of fours is what the marking offers: an answer to
// one or two 8s, none to three or more.
Verdict Admit(std::span<const CardValue> hand, std::span<const CardValue> play, const TrickState& t,
              const MatchRules& rules);
inline Verdict Admit(const Play& hand, const Play& play, const TrickState& t,
                     const MatchRules& rules) {
    return Admit(std::span<const CardValue>(hand), std::span<const CardValue>(play), t, rules);
}

// ---- applying a play ----

// The rule effects a play sets off, in the order the controller queues them.
enum class Effect : uint8_t {
    StopOfFours,
    SpadeThree,
    Revolution,
    CounterRevolution,
    SuitLock,
    StrongLock,
    NumberLock,
    PassOfSevens,
    DiscardForTens,
    EightStop,
    BackOfJacks,
    NotCounterRevolution,
};

enum class Music : uint8_t { Unchanged, Game, Revolution };

// What applying a fitting play does: the trick after it and what the controller does besides.
struct Outcome {
    TrickState trick;
    // The effects to queue, in order; the queue's head starts at once when it was empty.
    std::array<Effect, 12> effects{};
    int effectCount = 0;
    Music music = Music::Unchanged;
    bool revolted = false;  // a revolution or counter-revolution was played
    // The play's seat leads after the next clear (`eightendersplayer`), and the clear hands
    // the lead to it (`eightendersFlag`).
    bool leadsAfterClear = false;
    bool setsLeadFlag = false;
    // Only the first card goes to the table (the spade 3 on a lone joker).
    bool firstCardOnly = false;
    // An ordinary play: the passes are reset, the card sound plays and the seat becomes the
    // last player (not for the stop of fours and the spade 3).
    bool ordinary = true;
    int passOfSevensNum = 0;    // with Effect::PassOfSevens
    int discardForTensNum = 0;  // with Effect::DiscardForTens

    void Add(Effect e) { effects[static_cast<size_t>(effectCount++)] = e; }
    bool Has(Effect e) const;
};

// Applies `play`, which fits `t` as `verdict` says, by a seat that keeps `keepsCards` cards
// after it: the standard number, the shape and count, the combos and locks, the revolution,
// eleven-back and the effects of 7s, 8s and 10s.
Outcome Apply(const TrickState& t, std::span<const CardValue> play, const Verdict& verdict,
              const MatchRules& rules, bool keepsCards);

// The values of a list of card objects (anything with `num` and `suit` behind a pointer).
template <class CardList>
Play ValuesOf(const CardList& cards) {
    Play out;
    out.reserve(cards.size());
    for (const auto& c : cards) out.push_back({c->num, static_cast<int>(c->suit)});
    return out;
}

}  // namespace field_rules
