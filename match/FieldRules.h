#pragma once
// Whether a play fits the trick on the table, as a pure function over card values, the trick
// state and the rules. The controller's legality test and its application of a play both ask
// it, and so may the seats' marking and the computer opponents: nothing here reads or writes a
// scene object.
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
// The locks and the limits on jokers in sets are the marking's, not this test's.
#include <algorithm>
#include <vector>

#include "match/MatchRules.h"

namespace field_rules {

// A card as its value: `num` 1..13 are the faces 3, 4, ..., K, A, 2; 14 and 15 the jokers.
// `suit` is 0 spade, 1 heart, 2 diamond, 3 club (a joker carries some value, never looked at).
struct CardValue {
    int num = 0;
    int suit = 0;
    bool operator==(const CardValue&) const = default;
};
using Play = std::vector<CardValue>;

// The trick state of the controller that decides whether a play fits.
struct TrickState {
    int outNumber = 0;       // cards per play in this trick; 0 while leading
    int standardNumber = 0;  // the number to beat; 0 none
    int sequenceFlag = 0;    // 0 none yet, -1 sets and single cards, 1 runs
    bool revolution = false;
    int backOfJacksCount = 0;        // eleven-back in force while above 0
    bool counterRevolution = false;  // the controller's counter-revolution flag
    bool eightEnders = false;        // an eight-stop waits for a stop of fours
    int eightsOnField = 0;           // 8s among the cards on the table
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
};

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
bool IsSet(const Play& play);
// One suit, climbing by one through 3..2, the play's own jokers filling the gaps and standing
// at either end; two cards or more (the length against the rules is the caller's).
bool IsRun(const Play& play);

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
Verdict Judge(const Play& play, const TrickState& t, const MatchRules& rules);
inline bool Fits(const Play& play, const TrickState& t, const MatchRules& rules) {
    return Judge(play, t, rules).fits();
}

// The values of a list of card objects (anything with `num` and `suit` behind a pointer).
template <class CardList>
Play ValuesOf(const CardList& cards) {
    Play out;
    out.reserve(cards.size());
    for (const auto& c : cards) out.push_back({c->num, static_cast<int>(c->suit)});
    return out;
}

}  // namespace field_rules
