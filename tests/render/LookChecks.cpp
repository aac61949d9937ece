#include "LookChecks.h"

#include <engine/Camera.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/render/Art.h"
#include "app/render/Letterbox.h"
#include "app/render/SceneRenderer.h"

namespace looktest {

using namespace engine;

namespace {

// A point of a transform's plane on the picture, through the main camera (orthographic, without
// rotation, showing the 9:16 middle of the picture).
void ToPicture(const Transform& t, Vector2 local, float* x, float* y) {
    const Camera* cam = Camera::main();
    const render::PixelRect box = render::Letterbox(render::kPictureWidth, render::kPictureHeight);
    const Vector3 world = t.TransformPoint({local.x, local.y, 0});
    const Vector3 rel = world - cam->transform()->position();
    const float halfH = cam->orthographicSize, halfW = halfH * box.w / box.h;
    *x = box.x + box.w * (0.5f + rel.x / (2 * halfW));
    *y = box.y + box.h * (0.5f - rel.y / (2 * halfH));
}

Box Around(const Transform& t, Vector2 lo, Vector2 hi) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (float u : {lo.x, hi.x})
        for (float v : {lo.y, hi.y}) {
            float x = 0, y = 0;
            ToPicture(t, {u, v}, &x, &y);
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        }
    return b;
}

}  // namespace

Box OnPicture(const UIWidget& w) {
    const Vector2 off = w.pivotOffset();
    return Around(*w.transform(), off,
                  {off.x + static_cast<float>(w.width), off.y + static_cast<float>(w.height)});
}

std::string Name(const UIWidget& w) {
    const Transform* p = w.transform()->parent();
    return w.gameObject()->name() + " (" + (p ? p->gameObject()->name() : "") + ")";
}

bool Clip(const UIWidget& w, Box* b) {
    for (const Transform* t = w.transform(); t; t = t->parent()) {
        const auto* p = t->gameObject()->GetComponent<UIPanel>();
        if (!p || p->clipping != UIPanel::Clipping::SoftClip) continue;
        const Vector2 c = p->clipCenter + p->clipOffset, h = p->clipSize * 0.5f;
        const Box r = Around(*t, c - h, c + h);
        *b = {std::max(b->x0, r.x0), std::max(b->y0, r.y0), std::min(b->x1, r.x1),
              std::min(b->y1, r.y1)};
        if (b->x1 <= b->x0 || b->y1 <= b->y0) return false;
    }
    return true;
}

bool Shown(const UIWidget& w) {
    return w.enabled() && w.width > 0 && w.height > 0 && w.finalAlpha() > 0.01f;
}

std::string ShotsDir() {
    const char* shots = std::getenv("DAIFUGO_SHOTS");
    const std::filesystem::path dir =
        shots && *shots ? std::filesystem::path(shots)
                        : std::filesystem::path(::testing::TempDir()) / "daifugo-screens";
    std::filesystem::create_directories(dir);
    return dir.string();
}

void ExpectFinishedPicture(Runtime& rt, render::OffscreenCanvas& canvas,
                           const std::string& moment) {
    SCOPED_TRACE(moment);
    canvas.Draw(rt);
    const std::string path = (std::filesystem::path(ShotsDir()) / (moment + ".png")).string();
    std::string err;
    EXPECT_TRUE(render::WritePng(path, canvas.surface(), &err)) << err;
    render::SceneRenderer& renderer = *canvas.sceneRenderer();
    for (const std::string& n : renderer.placeholders())
        ADD_FAILURE() << "drawn as a named box: " << n;
    renderer.ClearPlaceholders();

    const render::PixelRect box = render::Letterbox(render::kPictureWidth, render::kPictureHeight);
    auto inside = [&](Box b) {
        constexpr float kSlack = 2;
        return b.x0 >= box.x - kSlack && b.x1 <= box.x + box.w + kSlack && b.y0 >= box.y - kSlack &&
               b.y1 <= box.y + box.h + kSlack;
    };
    for (UIWidget* w : rt.FindObjectsOfType<UIWidget>()) {
        auto* sprite = dynamic_cast<UISprite*>(w);
        if (!sprite || !Shown(*w)) continue;
        // Grounds, plain areas and soft lights may reach past the edge on purpose.
        const render::ArtKind kind = render::DescribeSprite(sprite->spriteName).kind;
        if (kind == render::ArtKind::Background || kind == render::ArtKind::Solid ||
            kind == render::ArtKind::Glow)
            continue;
        Box b = OnPicture(*w);
        if (!Clip(*w, &b)) continue;
        // Wholly off the picture (cards flown off the table) is out of sight, not cut.
        if (b.x1 < box.x || b.x0 > box.x + box.w || b.y1 < box.y || b.y0 > box.y + box.h) continue;
        EXPECT_TRUE(inside(b)) << Name(*w) << " lies outside the picture: " << b.x0 << "," << b.y0
                               << " .. " << b.x1 << "," << b.y1;
    }
    using O = UILabel::Overflow;
    for (const auto& drawn : renderer.drawnLabels()) {
        const UILabel* l = drawn.label;
        Box b{drawn.x0, drawn.y0, drawn.x1, drawn.y1};
        if (!Clip(*l, &b)) continue;
        EXPECT_TRUE(inside(b)) << "\"" << l->text << "\" of " << Name(*l)
                               << " runs out of the picture: " << b.x0 << "," << b.y0 << " .. "
                               << b.x1 << "," << b.y1;
        // Every line of the text is written.
        EXPECT_FALSE(drawn.cut) << "\"" << l->text << "\" of " << Name(*l)
                                << " loses lines that do not fit its box";
        // A label with a box of its own keeps its letters in it (across, and up and down where
        // the box has a height).
        if (l->overflow != O::ResizeFreely) {
            constexpr float kSlack = 3;
            const Box own = OnPicture(*l);
            const bool across = drawn.x0 >= own.x0 - kSlack && drawn.x1 <= own.x1 + kSlack;
            const bool upDown = l->overflow == O::ResizeHeight ||
                                (drawn.y0 >= own.y0 - kSlack && drawn.y1 <= own.y1 + kSlack);
            EXPECT_TRUE(across && upDown)
                << "\"" << l->text << "\" of " << Name(*l) << " runs out of its box: " << drawn.x0
                << "," << drawn.y0 << " .. " << drawn.x1 << "," << drawn.y1 << " in " << own.x0
                << "," << own.y0 << " .. " << own.x1 << "," << own.y1;
        }
        // A button's letters stay on it.
        Transform* parent = l->transform()->parent();
        const UISprite* button = parent ? parent->gameObject()->GetComponent<UISprite>() : nullptr;
        if (!button || !Shown(*button)) continue;
        const Box on = OnPicture(*button);
        constexpr float kSlack = 3;
        EXPECT_TRUE(drawn.x0 >= on.x0 - kSlack && drawn.x1 <= on.x1 + kSlack)
            << "\"" << l->text << "\" runs past its box " << parent->gameObject()->name();
    }
}

}  // namespace looktest
