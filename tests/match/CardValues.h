#pragma once
// Cards and tricks as values for the tests of the pure rules: cards by face (number 1..13 for
// 3..2) and suit, jokers carrying the spade value, and the trick shapes.
#include "match/FieldRules.h"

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

}  // namespace cardvalues
