/*
 * Computes the centred picture area of an output and converts points between that area and the
 * engine's screen.
 */
#include "app/render/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "lib/Vell/AdjustAspect.h"

namespace render {

PixelRect Letterbox(int outW, int outH, float designW, float designH) {
    // An empty output or design has no aspect to keep, so the whole output is returned, negative
    // sizes as 0.
    if (outW <= 0 || outH <= 0 || designW <= 0 || designH <= 0)
        return {0, 0, std::max(outW, 0), std::max(outH, 0)};
    const engine::Rect v = Vell::LetterboxViewport(designW, designH, static_cast<float>(outW),
                                                   static_cast<float>(outH));
    const float W = static_cast<float>(outW), H = static_cast<float>(outH);
    PixelRect r;
    // The viewport comes as fractions of the output. At 9:16, 1000 x 800 gives an area of 450 x
    // 800 with x = 275.
    r.w = static_cast<int>(std::lround(v.width * W));
    r.h = static_cast<int>(std::lround(v.height * H));
    // Equal bars: whatever is left is split, the odd pixel going to the right / bottom.
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

engine::Vector2 ScreenMapping::ToOutput(engine::Vector2 p) const {
    return {static_cast<float>(box.x) + p.x * scaleX(),
            static_cast<float>(box.y) + (static_cast<float>(screenH) - p.y) * scaleY()};
}

// Inverse of ToOutput; it divides by the scales, so box must have non-zero sides.
engine::Vector2 ScreenMapping::ToScreen(engine::Vector2 o) const {
    return {(o.x - static_cast<float>(box.x)) / scaleX(),
            static_cast<float>(screenH) - (o.y - static_cast<float>(box.y)) / scaleY()};
}

}  // namespace render
