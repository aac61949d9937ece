#pragma once
// Cards, tricks and rules as values for the tests of the pure rules: cards by face (number
// 1..13 for 3..2) and suit, jokers carrying the spade value, the trick shapes and their locks,
// the house rules changed from the defaults, and the names of table rows as test names.
#include <string>

#include "match/FieldRules.h"
#include "match/MatchRules.h"

namespace cardvalues {

using field_rules::CardValue;
using field_rules::TrickState;

inline CardValue s(int n) {
    return {n, field_rules::kSpade};
}
inline CardValue h(int n) {
    return {n, field_rules::kHeart};
}
inline CardValue d(int n) {
    return {n, field_rules::kDiamond};
}
inline CardValue c(int n) {
    return {n, field_rules::kClub};
}
inline CardValue jk(int n = field_rules::kJoker) {
    return {n, field_rules::kSpade};
}

// An empty table: the seat leads.
inline TrickState Lead() {
    return {};
}
// `out` cards per play of number `standard` on the table, as sets or as runs.
inline TrickState Sets(int out, int standard) {
    TrickState t;
    t.outNumber = out;
    t.standardNumber = standard;
    t.sequenceFlag = -1;
    return t;
}
inline TrickState Runs(int out, int standard) {
    TrickState t = Sets(out, standard);
    t.sequenceFlag = 1;
    return t;
}

// A trick with one more change: `With(Sets(1, 5), [](TrickState& t) { t.eightEnders = true; })`.
template <class F>
TrickState With(TrickState t, F change) {
    change(t);
    return t;
}
inline TrickState Revolution(TrickState t) {
    t.revolution = true;
    return t;
}
inline TrickState ElevenBack(TrickState t) {
    t.backOfJacksCount = 1;
    return t;
}
inline TrickState NumberLock(TrickState t) {
    t.numberLock = true;
    return t;
}
// The suit locks.
inline TrickState Hearts(TrickState t) {
    t.heartHold = true;
    return t;
}
inline TrickState Clubs(TrickState t) {
    t.clubHold = true;
    return t;
}
inline TrickState DiamondsAndClubs(TrickState t) {
    t.diamondHold = true;
    t.clubHold = true;
    return t;
}

// The default house rules, changed by `f`: `Rules([](MatchRules& r) { r.sequenceNum = 2; })`.
inline MatchRules Rules(void (*f)(MatchRules&) = nullptr) {
    MatchRules r;
    if (f) f(r);
    return r;
}

// A table row's `name` as its test's name: the last argument of INSTANTIATE_TEST_SUITE_P.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

}  // namespace cardvalues
