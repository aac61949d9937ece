#pragma once
// Card numbers and a list test that the computer seats' two choices share.
#include <algorithm>

namespace cpu_common {

// Card numbers by face: 1..13 are the faces 3, 4, ..., K, A, 2.
inline constexpr int kThree = 1;
inline constexpr int kSeven = 5;
inline constexpr int kEight = 6;
inline constexpr int kTen = 8;
inline constexpr int kJack = 9;
inline constexpr int kTwo = 13;

// Whether a number list (one of a seat's index lists) holds `num`.
template <class List>
bool Holds(const List& list, int num) {
    return std::find(list.begin(), list.end(), num) != list.end();
}

}  // namespace cpu_common
