#pragma once
// The deck's own pseudo-random generator: PCG32 (XSH-RR output of a 64-bit linear congruential
// state), seeded from the match's 32-bit seed. Written out here rather than taken from the
// standard library so that one seed gives the same deck order on every machine and compiler.
#include <cstdint>

class ShuffleRandom {
public:
    explicit ShuffleRandom(uint32_t seed) {
        state_ = 0;
        Next();
        state_ += 0x853c49e6748fea9bULL ^ seed;
        Next();
    }

    uint32_t Next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t Below(uint32_t bound) {
        if (bound == 0) return 0;
        uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            uint32_t r = Next();
            if (r >= threshold) return r % bound;
        }
    }

private:
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t state_;
};
