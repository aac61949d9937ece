/*
 * Builds small scenes and reads their pictures back in design units. SetUp makes the camera and
 * the UI root, Sprite and Label hang widgets under that root, Render runs one frame and draws, and
 * At turns a design position into a pixel of that drawing. The canvas is created by Render, so At
 * and Count need a Render before them.
 */
#include "RenderFixture.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rendertest {

using namespace engine;

bool ReadPng(const std::string& path, Image* out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE is computed from the format as well as the size, so the format is set first.
    // RGBA takes 4 bytes a pixel: a 10 x 5 picture needs 200.
    std::vector<png_byte> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    out->w = static_cast<int>(img.width);
    out->h = static_cast<int>(img.height);
    out->px.resize(static_cast<size_t>(out->w) * static_cast<size_t>(out->h));
    for (size_t i = 0; i < out->px.size(); ++i)
        out->px[i] = {buf[i * 4], buf[i * 4 + 1], buf[i * 4 + 2], buf[i * 4 + 3]};
    return true;
}

// Alpha is not compared. The limit is inclusive: with tol 12, 26 and 38 are near, 26 and 39 are
// not.
bool Near(render::Rgba a, render::Rgba b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
bool IsRedInk(render::Rgba c) {
    return c.r > 150 && c.g < 90 && c.b < 100;
}
bool IsDarkInk(render::Rgba c) {
    return c.r < 70 && c.g < 70 && c.b < 70;
}
bool IsWhitish(render::Rgba c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}

void RenderTest::SetUp() {
    render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    GameObject* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
}

UISprite* RenderTest::Sprite(const std::string& name, float x, float y, int w, int h, int depth,
                             Transform* parent) {
    // Under the root, x and y are design units from the centre; under a given parent they are in
    // that parent's own space.
    GameObject* go = GameObject::Create(name, parent ? parent : root->transform());
    go->transform()->SetLocalPosition({x, y, 0});
    auto* s = go->AddComponent<UISprite>();
    s->spriteName = name;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

UILabel* RenderTest::Label(const std::string& text, float x, float y, int w, int h, int fontSize,
                           int depth) {
    GameObject* go = GameObject::Create("label", root->transform());
    go->transform()->SetLocalPosition({x, y, 0});
    auto* l = go->AddComponent<UILabel>();
    l->text = text;
    l->width = w;
    l->height = h;
    l->fontSize = fontSize;
    l->depth = depth;
    return l;
}

void RenderTest::Render(int w, int h) {
    // The canvas is kept while the size stays the same, so pictures its renderer has already
    // painted can be reused by the next Render.
    if (!canvas || canvas->surface()->w != w || canvas->surface()->h != h) {
        canvas = std::make_unique<render::OffscreenCanvas>(SharedFonts(), w, h);
        render::FitScreenTo(*rt, w, h);
    }
    ASSERT_TRUE(canvas->ok()) << canvas->error();
    Frames(1);
    canvas->Draw(*rt);
}

render::Rgba RenderTest::At(float dx, float dy) const {
    const render::ScreenMapping& m = canvas->sceneRenderer()->mapping();
    // Design units: 800 of them span the screen's height.
    const float s = static_cast<float>(m.box.h) / 800.0f;
    // With a 480 x 800 box at 0, 0 the scale is 1 and (100, -200) becomes pixel (340, 600): y is
    // subtracted because picture rows grow downwards.
    const float x = static_cast<float>(m.box.x) + static_cast<float>(m.box.w) * 0.5f + dx * s;
    const float y = static_cast<float>(m.box.y) + static_cast<float>(m.box.h) * 0.5f - dy * s;
    // A plain cast rounds towards zero and would turn -0.5 into pixel 0; floor gives -1.
    return canvas->Pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

}  // namespace rendertest
