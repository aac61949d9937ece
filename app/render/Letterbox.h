#pragma once
// The game's picture is a 9:16 portrait area centred in whatever the output is (a window of any
// shape, or a picture file), with equal black bars on both sides. The engine's screen is that
// area: screen pixels (origin bottom-left) map onto it and the pointer maps back.
#include <engine/Math.h>

namespace render {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // output pixels, origin top-left
    bool operator==(const PixelRect&) const = default;
    bool Contains(float px, float py) const {
        return px >= static_cast<float>(x) && px < static_cast<float>(x + w) &&
               py >= static_cast<float>(y) && py < static_cast<float>(y + h);
    }
};

inline constexpr float kAspectWidth = 9;
inline constexpr float kAspectHeight = 16;

// The area of a design aspect on an output of w x h pixels (origin top-left), as the game's
// cameras are letterboxed: the whole height or the whole width is used, the rest becomes
// equal bars.
PixelRect Letterbox(int outW, int outH, float designW = kAspectWidth,
                    float designH = kAspectHeight);

// Maps between output pixels (origin top-left) and the engine's screen pixels (origin
// bottom-left) of a screen of screenW x screenH shown in the area `box`.
struct ScreenMapping {
    PixelRect box;
    int screenW = 1, screenH = 1;

    engine::Vector2 ToOutput(engine::Vector2 screen) const;
    engine::Vector2 ToScreen(engine::Vector2 output) const;
    // Output pixels per screen pixel.
    float scaleX() const { return static_cast<float>(box.w) / static_cast<float>(screenW); }
    float scaleY() const { return static_cast<float>(box.h) / static_cast<float>(screenH); }
};

}  // namespace render
