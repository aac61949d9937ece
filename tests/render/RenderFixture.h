#pragma once
// Small scenes of our own for the renderer's tests: a camera, a UI root scaling the 480 x 800
// design space onto it, and helpers to add widgets and read the picture in design units.
#include <engine/Camera.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "app/render/Canvas.h"
#include "app/render/Fonts.h"
#include "app/render/Offscreen.h"
#include "render/TestEnv.h"
#include "support/TestSupport.h"

namespace rendertest {

// A picture read back from a PNG file with libpng.
struct Image {
    int w = 0, h = 0;
    std::vector<render::Rgba> px;
    render::Rgba at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};
bool ReadPng(const std::string& path, Image* out);

// Colour tests: near a colour, and rough classes of what a person sees.
bool Near(render::Rgba a, render::Rgba b, int tol = 12);
bool IsRedInk(render::Rgba c);
bool IsDarkInk(render::Rgba c);
bool IsWhitish(render::Rgba c);

class RenderTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override;

    engine::UISprite* Sprite(const std::string& name, float x, float y, int w, int h, int depth = 0,
                             engine::Transform* parent = nullptr);
    engine::UILabel* Label(const std::string& text, float x, float y, int w, int h, int fontSize,
                           int depth = 0);
    // Draws the scene into a picture of w x h pixels (480 x 800 by default) after one frame.
    void Render(int w = render::kPictureWidth, int h = render::kPictureHeight);
    // The pixel at design coordinates (origin at the centre, y up) of the last picture.
    render::Rgba At(float dx, float dy) const;
    // Counts pixels of the last picture in a design-space box that satisfy `pred`.
    template <class P>
    int Count(float x0, float y0, float x1, float y1, P pred) const {
        int n = 0;
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1)
                if (pred(At(x, y))) ++n;
        return n;
    }

    engine::Camera* cam = nullptr;
    engine::GameObject* root = nullptr;
    std::unique_ptr<render::OffscreenCanvas> canvas;
};

}  // namespace rendertest
