/*
 * Ticks a runtime in a plain loop until the frame limit, a quit request or the stop condition, and
 * returns the number of frames run.
 */
#include <engine/Headless.h>
#include <engine/Runtime.h>

namespace engine {

uint64_t HeadlessDriver::Run(Runtime& rt, uint64_t maxFrames, const std::function<bool()>& stop,
                             float dt) {
    uint64_t n = 0;
    while (n < maxFrames) {
        rt.Tick(dt);
        ++n;
        // Checked before stop, so a quit is delivered even when both hold.
        if (rt.quitRequested()) {
            rt.DeliverQuit();
            break;
        }
        if (stop && stop()) break;
    }
    return n;
}

}  // namespace engine
