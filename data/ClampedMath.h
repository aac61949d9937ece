#pragma once
// Arithmetic on numbers that come from storage: computed in a wider type and clamped to the
// result's range, so that no stored value can make it overflow.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace clamped {

constexpr int ToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// a + b, held at the int range.
constexpr int Add(int a, int b) {
    return ToInt(static_cast<int64_t>(a) + b);
}

// a * b, held at the int range.
constexpr int Mul(int a, int b) {
    return ToInt(static_cast<int64_t>(a) * b);
}

// The sum of a list of ints, held at the int range.
template <class Range>
int Sum(const Range& values) {
    int64_t sum = 0;  // 2^31 values of 2^31 fit
    for (int v : values) sum += v;
    return ToInt(sum);
}

// A float or double held in [lo, hi]; NaN gives `fallback`.
template <class T>
T Finite(T v, T lo, T hi, T fallback) {
    if (!(v == v)) return fallback;
    return std::clamp(v, lo, hi);
}

}  // namespace clamped
