#pragma once
// Card numbers and a list test that the computer seats' two choices share. The card faces are
// the rules' own (FieldRules.h).
#include <algorithm>

#include "match/FieldRules.h"

namespace cpu_common {

using field_rules::kEight;
using field_rules::kJack;
using field_rules::kSeven;
using field_rules::kTen;
using field_rules::kThree;
using field_rules::kTwo;

// Whether a number list (one of a seat's index lists) holds `num`.
template <class List>
bool Holds(const List& list, int num) {
    return std::find(list.begin(), list.end(), num) != list.end();
}

}  // namespace cpu_common
