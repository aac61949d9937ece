#pragma once
// Pictures without a window: SDL's software renderer drawing the scene into a surface in
// memory, and the surface saved as a PNG file. Needs no display and no video driver.
#include <engine/Runtime.h>

#include <memory>
#include <string>

#include "app/render/Canvas.h"
#include "app/render/Fonts.h"
#include "app/render/SceneRenderer.h"

namespace render {

// The size of the game's picture files.
inline constexpr int kPictureWidth = 480;
inline constexpr int kPictureHeight = 800;

class OffscreenCanvas {
public:
    // A w x h picture; check ok() (an SDL error leaves it unusable, with error() set).
    OffscreenCanvas(FontSet& fonts, int w = kPictureWidth, int h = kPictureHeight);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // Draws the runtime's current picture.
    void Draw(engine::Runtime& rt);
    const SDL_Surface* surface() const { return surface_.get(); }
    SceneRenderer* sceneRenderer() { return scene_.get(); }
    Rgba Pixel(int x, int y) const { return PixelAt(surface_.get(), x, y); }

private:
    SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::string error_;
};

// Writes a 32-bit surface as an 8-bit RGB PNG (what a person sees has no transparency).
bool WritePng(const std::string& path, const SDL_Surface* s, std::string* error);

// Makes the engine's screen the 9:16 area of a w x h output (see Letterbox.h), so that the
// cameras, the pointer and the picture agree.
void FitScreenTo(engine::Runtime& rt, int outW, int outH);

}  // namespace render
