#pragma once
// One seedable random source with results that are the same on every machine: a xorshift128
// generator, integer ranges half-open [min, max), float ranges closed [min, max].
#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 0) { InitState(seed); }
    void InitState(uint32_t seed);
    uint32_t NextU32();
    // [min, max); when max <= min answers min.
    int Range(int min, int max);
    int64_t Range64(int64_t min, int64_t max);
    // [min, max] (both ends reachable).
    float Range(float min, float max);
    // [0, 1]
    float value();

private:
    uint32_t s_[4];
};

// Facade over the current runtime's source.
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int min, int max);
    static int64_t Range(int64_t min, int64_t max);
    static float Range(float min, float max);
    static float value();
    static RandomSource& source();
};

}  // namespace engine
