#include "LookChecks.h"

#include <engine/Camera.h>
#include <engine/Tween.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "app/render/Art.h"
#include "app/render/Letterbox.h"
#include "app/render/SceneRenderer.h"
#include "app/render/Text.h"
#include "match/Card.h"
#include "match/GamePlayer.h"
#include "render/TestEnv.h"
#include "ui/MessageWindow.h"
#include "ui/TouchMessage.h"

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

bool Crossing(Box a, Box b, float slack) {
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > slack &&
           std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > slack;
}

// The panel a widget is drawn in: its nearest panel above it.
const UIPanel* PanelOf(const Transform* t) {
    for (; t; t = t->parent())
        if (const auto* p = t->gameObject()->GetComponent<UIPanel>()) return p;
    return nullptr;
}

bool Under(const Transform* t, const Transform* top) {
    for (; t; t = t->parent())
        if (t == top) return true;
    return false;
}

// Relative luminance of an sRGB colour, and the contrast of two of them (1 .. 21).
double Luminance(render::Rgba c) {
    auto lin = [](uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// Where a widget comes in the drawing: panels by depth, then widgets by depth in a panel.
std::pair<int, int> DrawOrder(const UIWidget& w) {
    const UIPanel* p = PanelOf(w.transform());
    return {p ? p->depth : 0, w.depth};
}

// A widget colour as drawn, without its transparency.
render::Rgba LetterColour(const Color& c) {
    auto v = [](float x) {
        return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255));
    };
    return {v(c.r), v(c.g), v(c.b)};
}

// The most frequent colour of the picture in a box.
render::Rgba GroundUnder(const render::OffscreenCanvas& canvas, Box b) {
    std::map<uint32_t, int> counts;
    for (int y = static_cast<int>(b.y0); y < static_cast<int>(b.y1); ++y)
        for (int x = static_cast<int>(b.x0); x < static_cast<int>(b.x1); ++x) {
            const render::Rgba c = canvas.Pixel(x, y);
            ++counts[(c.r << 16) | (c.g << 8) | c.b];
        }
    if (counts.empty()) return {};
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& p, auto& q) { return p.second < q.second; });
    return render::Rgba::Hex(most->first);
}

// A box grown by `by` on every side.
Box Grown(Box b, float by) {
    return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

// A window's frame: a big sprite of the frame kind named "Frame", a direct child of the
// window; the widgets under the window are to lie inside it.
const UISprite* FrameOf(const GameObject* window) {
    for (const Transform* c : window->transform()->children()) {
        const auto* s = c->gameObject()->GetComponent<UISprite>();
        if (s && c->gameObject()->name() == "Frame" && s->width >= 200 && s->height >= 200 &&
            render::DescribeSprite(s->spriteName).kind == render::ArtKind::Frame)
            return s;
    }
    return nullptr;
}

// Whether a box lies inside a frame's inner area: inside its rim and clear of its rounded
// corners (as app/render/Art.cpp draws the frame kind).
bool InsideFrame(Box b, Box f) {
    const float m = std::min(f.x1 - f.x0, f.y1 - f.y0);
    const float rim = std::max(1.0f, m / 30),
                r = m <= 120 ? m * 0.18f : 120 * 0.18f + (m - 120) * 0.05f;
    constexpr float kSlack = 2;
    const Box in{f.x0 + rim - kSlack, f.y0 + rim - kSlack, f.x1 - rim + kSlack,
                 f.y1 - rim + kSlack};
    if (b.x0 < in.x0 || b.y0 < in.y0 || b.x1 > in.x1 || b.y1 > in.y1) return false;
    const float inner = r - rim + kSlack;
    for (float x : {b.x0, b.x1})
        for (float y : {b.y0, b.y1}) {
            const float cx = std::clamp(x, f.x0 + r, f.x1 - r),
                        cy = std::clamp(y, f.y0 + r, f.y1 - r);
            if (std::hypot(x - cx, y - cy) > std::max(inner, 0.0f)) return false;
        }
    return true;
}

}  // namespace

double Contrast(render::Rgba a, render::Rgba b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double TextContrast(const render::OffscreenCanvas& canvas, Box letters, Box field) {
    // The field's ground: its most frequent colour; the letters: the pixel of the text's box
    // that stands out most from it.
    const Box inner{field.x0 + 3, field.y0 + 3, field.x1 - 3, field.y1 - 3};
    if (static_cast<int>(inner.x1) <= static_cast<int>(inner.x0) ||
        static_cast<int>(inner.y1) <= static_cast<int>(inner.y0))
        return 0;
    const render::Rgba ground = GroundUnder(canvas, inner);
    double best = 1;
    for (int y = static_cast<int>(letters.y0); y <= static_cast<int>(letters.y1); ++y)
        for (int x = static_cast<int>(letters.x0); x <= static_cast<int>(letters.x1); ++x)
            best = std::max(best, Contrast(canvas.Pixel(x, y), ground));
    return best;
}

bool Covers(const UIWidget& w, float x, float y) {
    const Vector2 off = w.pivotOffset();
    const float W = static_cast<float>(w.width), H = static_cast<float>(w.height);
    const Vector2 local[4] = {off, {off.x + W, off.y}, {off.x + W, off.y + H}, {off.x, off.y + H}};
    float px[4], py[4];
    for (int i = 0; i < 4; ++i) ToPicture(*w.transform(), local[i], &px[i], &py[i]);
    // Inside a convex quad: on one side of all four edges.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const float cross = (px[j] - px[i]) * (y - py[i]) - (py[j] - py[i]) * (x - px[i]);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

bool Overlap(const UIWidget& a, const UIWidget& b) {
    const Box ba = OnPicture(a), bb = OnPicture(b);
    if (std::min(ba.x1, bb.x1) <= std::max(ba.x0, bb.x0) ||
        std::min(ba.y1, bb.y1) <= std::max(ba.y0, bb.y0))
        return false;
    // Points across the one, inside the other (both may be turned).
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            const float x = ba.x0 + (ba.x1 - ba.x0) * static_cast<float>(i) / 8,
                        y = ba.y0 + (ba.y1 - ba.y0) * static_cast<float>(j) / 8;
            if (Covers(a, x, y) && Covers(b, x, y)) return true;
        }
    return false;
}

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
            kind == render::ArtKind::Glow || kind == render::ArtKind::Cloud)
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
    ExpectTidyPicture(rt, canvas);
}

void ExpectTidyPicture(Runtime& rt, const render::OffscreenCanvas& canvas) {
    render::SceneRenderer& renderer = *const_cast<render::OffscreenCanvas&>(canvas).sceneRenderer();
    struct Drawn {
        const UILabel* label;
        Box box;
    };
    std::vector<Drawn> labels;
    for (const auto& d : renderer.drawnLabels()) {
        Box b{d.x0, d.y0, d.x1, d.y1};
        if (d.label->StrippedText().empty() || d.label->finalAlpha() < 0.05f) continue;
        // The letters of a line of text within the label's box, by its alignment (the box
        // drawn is as wide as the label's box).
        const std::string text = d.label->StrippedText();
        int tw = 0, th = 0;
        if (text.find('\n') == std::string::npos &&
            d.label->overflow != UILabel::Overflow::ResizeFreely && d.label->width > 0 &&
            render::MeasureLine(rendertest::SharedFonts(), text, d.label->fontSize, &tw, &th)) {
            const float scale = (b.x1 - b.x0) / static_cast<float>(d.label->width);
            const float w = std::min(b.x1 - b.x0, static_cast<float>(tw) * scale);
            using A = UILabel::Alignment;
            if (d.label->alignment == A::Left)
                b.x1 = b.x0 + w;
            else if (d.label->alignment == A::Right)
                b.x0 = b.x1 - w;
            else
                b = {(b.x0 + b.x1 - w) / 2, b.y0, (b.x0 + b.x1 + w) / 2, b.y1};
        }
        if (!Clip(*d.label, &b)) continue;
        labels.push_back({d.label, b});
    }
    // No two labels of one panel write over each other.
    constexpr float kCross = 2;
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const Drawn &a = labels[i], &b = labels[j];
            if (PanelOf(a.label->transform()) != PanelOf(b.label->transform())) continue;
            // Copies of one text a pixel apart are its shadow.
            if (a.label->StrippedText() == b.label->StrippedText()) continue;
            EXPECT_FALSE(Crossing(a.box, b.box, kCross))
                << "\"" << a.label->StrippedText() << "\" of " << Name(*a.label) << " and \""
                << b.label->StrippedText() << "\" of " << Name(*b.label)
                << " lie on each other: " << a.box.x0 << "," << a.box.y0 << " .. " << a.box.x1
                << "," << a.box.y1 << " and " << b.box.x0 << "," << b.box.y0 << " .. " << b.box.x1
                << "," << b.box.y1;
        }

    // The shown sprites, clipped, with what they picture.
    struct Shape {
        const UISprite* sprite;
        Box box;
        render::ArtKind kind;
    };
    std::vector<Shape> shapes;
    for (UISprite* s : rt.FindObjectsOfType<UISprite>()) {
        if (!Shown(*s) || s->spriteName.empty()) continue;
        Box b = OnPicture(*s);
        if (!Clip(*s, &b)) continue;
        shapes.push_back({s, b, render::DescribeSprite(s->spriteName).kind});
    }
    // No button lies over a card or an icon (of its own panel, not its own).
    using K = render::ArtKind;
    auto pictured = [](K k) {
        return k == K::CardFace || k == K::Joker || k == K::CardBack || k == K::Icon ||
               k == K::SuitBadge;
    };
    for (const Shape& button : shapes) {
        const GameObject* go = button.sprite->gameObject();
        if (button.kind != K::Button || !go->GetComponent<TouchMessage>()) continue;
        for (const Shape& other : shapes) {
            if (!pictured(other.kind) || other.sprite->depth >= button.sprite->depth) continue;
            // A card on its way (dealt, played) passes under whatever it passes.
            const Transform* up = other.sprite->transform()->parent();
            const Card* card = up ? up->gameObject()->GetComponent<Card>() : nullptr;
            if (card && (card->moveToFlag || card->rotateToFlag ||
                         Tween::IsRunning(const_cast<GameObject*>(card->gameObject()))))
                continue;
            if (PanelOf(other.sprite->transform()) != PanelOf(button.sprite->transform())) continue;
            if (Under(other.sprite->transform(), go->transform()) ||
                Under(go->transform(), other.sprite->transform()))
                continue;
            EXPECT_FALSE(Crossing(button.box, other.box, 3))
                << Name(*button.sprite) << " lies over " << other.sprite->spriteName << " of "
                << Name(*other.sprite);
        }
    }

    for (MessageWindow* w : rt.FindObjectsOfType<MessageWindow>()) {
        GameObject* window = w->window ? w->window.get() : w->gameObject();
        if (!window || !window->activeInHierarchy() || w->InTransition()) continue;
        // No dialog opens without words of its own (the captions of its buttons are none).
        bool words = false;
        for (const Drawn& d : labels)
            if (Under(d.label->transform(), window->transform()) &&
                !d.label->transform()->parent()->gameObject()->GetComponent<TouchMessage>())
                words = true;
        for (const Shape& sh : shapes)
            if (Under(sh.sprite->transform(), window->transform()) &&
                (sh.kind == K::Caption || sh.kind == K::Logo || sh.kind == K::Paper ||
                 sh.kind == K::Prize))
                words = true;
        // (A window of several buttons is a menu; a list panel without rows has none.)
        int buttons = 0;
        for (const Shape& sh : shapes)
            if (sh.kind == K::Button && Under(sh.sprite->transform(), window->transform()))
                ++buttons;
        if (buttons == 1) {
            EXPECT_TRUE(words) << "the window " << w->gameObject()->name() << " says nothing";
        }
        // Its letters stay inside its frame.
        const UISprite* frame = FrameOf(window);
        if (!frame || !Shown(*frame)) continue;
        const Box f = OnPicture(*frame);
        for (const Drawn& d : labels) {
            if (!Under(d.label->transform(), window->transform())) continue;
            EXPECT_TRUE(InsideFrame(d.box, f))
                << "\"" << d.label->StrippedText() << "\" of " << Name(*d.label)
                << " runs past the frame of " << w->gameObject()->name();
        }
    }

    // The rows of a scrolled list stay inside the frame of the window the list lies in, clear
    // of its rim and its rounded corners.
    for (const Shape& frame : shapes) {
        const GameObject* holder = frame.sprite->transform()->parent()
                                       ? frame.sprite->transform()->parent()->gameObject()
                                       : nullptr;
        if (!holder || FrameOf(holder) != frame.sprite) continue;
        for (const Shape& row : shapes) {
            if (row.sprite == frame.sprite || row.kind == K::Solid || row.kind == K::Glow ||
                !Under(row.sprite->transform(), holder->transform()))
                continue;
            bool scrolled = false;
            for (const Transform* p = row.sprite->transform(); p && p != holder->transform();
                 p = p->parent())
                if (const auto* panel = p->gameObject()->GetComponent<UIPanel>())
                    scrolled = scrolled || panel->clipping == UIPanel::Clipping::SoftClip;
            if (!scrolled) continue;
            EXPECT_TRUE(InsideFrame(row.box, frame.box))
                << Name(*row.sprite) << " (" << row.sprite->spriteName
                << ") of a list runs over the frame of " << holder->name() << ": " << row.box.x0
                << "," << row.box.y0 << " .. " << row.box.x1 << "," << row.box.y1;
        }
    }

    // The windows of the picture: the holders of a frame.
    std::vector<const Shape*> frames;
    for (const Shape& frame : shapes) {
        const Transform* up = frame.sprite->transform()->parent();
        if (up && FrameOf(up->gameObject()) == frame.sprite) frames.push_back(&frame);
    }
    auto holderOf = [](const Shape& frame) { return frame.sprite->transform()->parent(); };
    auto inPopup = [&](const Transform* t) {
        for (const Shape* f : frames)
            if (Under(t, holderOf(*f))) return true;
        for (MessageWindow* w : rt.FindObjectsOfType<MessageWindow>())
            if (w->gameObject()->activeInHierarchy() && Under(t, w->gameObject()->transform()))
                return true;
        return false;
    };
    for (const Shape* frame : frames) {
        const Transform* holder = holderOf(*frame);
        // A button of a window lies inside its frame or wholly outside it (under it); none
        // sticks out over the rim.
        for (const Shape& button : shapes) {
            if (button.kind != K::Button ||
                !button.sprite->gameObject()->GetComponent<TouchMessage>() ||
                !Under(button.sprite->transform(), holder))
                continue;
            EXPECT_TRUE(!Crossing(button.box, frame->box, 0) || InsideFrame(button.box, frame->box))
                << Name(*button.sprite) << " sticks out over the rim of "
                << holder->gameObject()->name() << ": " << button.box.x0 << "," << button.box.y0
                << " .. " << button.box.x1 << "," << button.box.y1;
        }
        for (const Drawn& d : labels) {
            if (!Under(d.label->transform(), holder) || !InsideFrame(d.box, frame->box)) continue;
            // What is drawn over the words of a window: the window's own parts and other pop-ups
            // only.
            bool covered = false;
            for (const Shape& over : shapes) {
                if (DrawOrder(*over.sprite) <= DrawOrder(*d.label) || !Crossing(d.box, over.box, 2))
                    continue;
                covered = true;
                if (over.kind == K::Solid || over.kind == K::Glow || over.kind == K::Background)
                    continue;
                EXPECT_TRUE(inPopup(over.sprite->transform()))
                    << Name(*over.sprite) << " (" << over.sprite->spriteName << ") covers \""
                    << d.label->StrippedText() << "\" of " << holder->gameObject()->name();
            }
            // (A button's caption is the button's own picture.)
            const Transform* up = d.label->transform()->parent();
            if (covered || (up && up->gameObject()->GetComponent<TouchMessage>())) continue;
            // The words of a window can be read on what they are written on: the colour of the
            // letters (or of their outline) against the most frequent colour under them.
            const double c = std::max(
                Contrast(LetterColour(d.label->color), GroundUnder(canvas, d.box)),
                d.label->effectStyle == UILabel::Effect::None
                    ? 1.0
                    : Contrast(LetterColour(d.label->effectColor), GroundUnder(canvas, d.box)));
            EXPECT_GE(c, 2.5) << "\"" << d.label->StrippedText() << "\" of " << Name(*d.label)
                              << " can hardly be read on " << holder->gameObject()->name()
                              << ": contrast " << c;
        }
    }

    // A name plate and the bars and buttons of the screen lie beside each other, not on each
    // other (pop-ups may cover the plate).
    for (const Shape& plate : shapes) {
        if (plate.kind != K::Plate || inPopup(plate.sprite->transform())) continue;
        for (const Shape& over : shapes) {
            if ((over.kind != K::Frame && over.kind != K::Button) ||
                inPopup(over.sprite->transform()) ||
                Under(over.sprite->transform(), plate.sprite->transform()->parent()))
                continue;
            EXPECT_FALSE(Crossing(plate.box, over.box, 2))
                << Name(*over.sprite) << " (" << over.sprite->spriteName << ") lies on the plate "
                << Name(*plate.sprite);
        }
    }

    // A label written on a picture of its own object (a prize's count on its tile) lies wholly
    // on it, not half off its edge.
    for (const Drawn& d : labels) {
        const Transform* up = d.label->transform()->parent();
        for (const Shape& pic : shapes) {
            if (!pictured(pic.kind) && pic.kind != K::Prize) continue;
            if (pic.sprite->transform()->parent() != up ||
                DrawOrder(*pic.sprite) >= DrawOrder(*d.label) || !Crossing(d.box, pic.box, 0))
                continue;
            const Box& p = pic.box;
            EXPECT_TRUE(d.box.x0 >= p.x0 - 1 && d.box.x1 <= p.x1 + 1 && d.box.y0 >= p.y0 - 1 &&
                        d.box.y1 <= p.y1 + 1)
                << "\"" << d.label->StrippedText() << "\" of " << Name(*d.label)
                << " lies half off " << Name(*pic.sprite);
        }
    }

    // The letters of a label keep clear of the buttons beside them (of their panel, not their
    // own).
    for (const Drawn& d : labels)
        for (const Shape& button : shapes) {
            const GameObject* go = button.sprite->gameObject();
            if (button.kind != K::Button || !go->GetComponent<TouchMessage>() ||
                PanelOf(go->transform()) != PanelOf(d.label->transform()) ||
                Under(d.label->transform(), go->transform()))
                continue;
            EXPECT_FALSE(Crossing(Grown(d.box, 2), button.box, 0))
                << "\"" << d.label->StrippedText() << "\" of " << Name(*d.label) << " touches "
                << Name(*button.sprite);
        }

    // Typed text and placeholders can be read on their field.
    for (UIInput* in : rt.FindObjectsOfType<UIInput>()) {
        const UILabel* l = in->label.get();
        const auto* field = in->gameObject()->GetComponent<UISprite>();
        if (!l || !field || !Shown(*field)) continue;
        for (const Drawn& d : labels)
            if (d.label == l) {
                const double c = TextContrast(canvas, d.box, OnPicture(*field));
                EXPECT_GE(c, 4.5) << "\"" << l->StrippedText() << "\" in " << Name(*field)
                                  << " can hardly be read: contrast " << c;
            }
    }
}

bool Tap(Runtime& rt, const std::string& name) {
    for (TouchMessage* t : rt.FindObjectsOfType<TouchMessage>())
        if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy()) {
            t->gameObject()->SendMessage("OnClick");
            return true;
        }
    return false;
}

}  // namespace looktest
