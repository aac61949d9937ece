#pragma once
// An animation curve given as key frames: each key has a time, a value and the slopes on its
// two sides; between two keys the curve is the cubic Hermite segment through them. Before the
// first key it holds the first value, after the last the last value; a curve without keys is 0.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // in rising time order

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k) : keys(k) {}
    float Evaluate(float time) const;
};

}  // namespace engine
