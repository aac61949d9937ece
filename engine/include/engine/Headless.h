#pragma once
// Runs the frame loop without a window: a constant frame time (a binary fraction, so sums
// are exact) as fast as the CPU allows, until quit is requested or a frame cap is reached.
#include <cstdint>
#include <functional>

namespace engine {

class Runtime;

struct HeadlessDriver {
    static constexpr float kFrameTime = 1.0f / 64.0f;
    // Runs up to `maxFrames` frames; `stop` (optional) is asked after every frame.
    // Returns the number of frames run. A quit request delivers the quit event and stops.
    static uint64_t Run(Runtime& rt, uint64_t maxFrames, const std::function<bool()>& stop = {},
                        float dt = kFrameTime);
};

}  // namespace engine
