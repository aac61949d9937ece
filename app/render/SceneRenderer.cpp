/*
 * Turns the runtime's live cameras, widgets and clipping panels into a list of drawing commands
 * and sends the renderer just the parts of the output that changed. Draw gathers the components,
 * leaves early when their signature matches the last one, then sorts the widgets and draws them
 * per camera. Each widget finds or paints a cached picture, builds its corners in verts_ and
 * indices_, and passes through Submit to Record, which hashes the command. Issue compares those
 * hashes with last_, so commands_ may replace last_ only after it has run.
 */
#include "app/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "app/render/Art.h"
#include "app/render/NativeDialog.h"
#include "app/render/Text.h"
#include "lib/Vell/DownloadedPictures.h"
#include "ui/ShellLink.h"

namespace render {

using engine::Vector2;
using engine::Vector3;

// Carries points from a transform's local space to output pixels through one camera. Draw builds a
// new one for each camera, and Set must run before ToOutput, which also needs the mapping.
struct SceneRenderer::View {
    engine::Camera* camera = nullptr;
    SDL_Rect viewport{};  // output pixels
    const ScreenMapping* mapping = nullptr;
    // The camera's projection. As with any game engine's camera, only its position and
    // rotation place the view; its scale (a camera under a scaled UI root) plays no part.
    Vector3 position{};
    engine::Quaternion inverseRotation{};
    // Half the width and height of what the camera sees, in world units.
    float halfW = 1, halfH = 1;
    engine::Rect pixels{};

    void Set(engine::Camera* cam) {
        camera = cam;
        position = cam->transform()->position();
        inverseRotation = cam->transform()->rotation().Inverse();
        halfH = cam->orthographicSize;
        halfW = cam->orthographicSize * cam->aspect();
        pixels = cam->pixelRect();
    }

    // A point of a transform's local space in output pixels.
    SDL_FPoint ToOutput(const engine::Matrix4x4& m, Vector2 local) const {
        const Vector3 world = m.MultiplyPoint({local.x, local.y, 0});
        const Vector3 l = inverseRotation * (world - position);
        // Camera space runs from -half to +half, and this brings it to 0..1 across the camera's
        // pixel rectangle: l.x = -halfW gives 0, l.x = 0 gives 0.5 and l.x = halfW gives 1. A
        // camera without extent puts its points at 0 instead of dividing by zero.
        const float vx = halfW != 0 ? (l.x / halfW + 1) * 0.5f : 0;
        const float vy = halfH != 0 ? (l.y / halfH + 1) * 0.5f : 0;
        const Vector2 o =
            mapping->ToOutput({pixels.x + vx * pixels.width, pixels.y + vy * pixels.height});
        return {o.x, o.y};
    }
};

namespace {

// Picture sizes follow the widget's size on the output, in steps of a quarter octave, so a
// widget that grows or shrinks in a tween reuses a few pictures instead of making new ones.
float Bucket(float pxPerUnit) {
    // Written as a negation so that NaN ends here too. The callers take 0 as "draw nothing".
    if (!(pxPerUnit > 0)) return 0;
    // For example 1.15 has a log2 of about 0.2, times 4 is 0.8, rounded 1, so the answer is
    // 2^(1/4), about 1.19. The four steps of an octave multiply up to 2.
    const float steps = std::round(std::log2(pxPerUnit) * 4);
    return std::exp2(steps / 4);
}

// Without an overlap the answer is all zeros, so callers need to test just the width and height.
SDL_Rect Intersect(SDL_Rect a, SDL_Rect b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) return {0, 0, 0, 0};
    return r;
}

// Needs at least one point. Edges round to the nearest whole pixel, which keeps the pixels whose
// centres lie inside: 10.4 to 20.6 becomes x 10 and width 11, while a shape thinner than a pixel
// may get width 0.
SDL_Rect BoundsOf(const SDL_FPoint* p, int n) {
    float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
    }
    const int ix0 = static_cast<int>(std::floor(x0 + 0.5f)),
              iy0 = static_cast<int>(std::floor(y0 + 0.5f));
    const int ix1 = static_cast<int>(std::floor(x1 + 0.5f)),
              iy1 = static_cast<int>(std::floor(y1 + 0.5f));
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

// Adding a half rounds to the nearest step: 0.5 becomes 128, and 1 becomes 255 because the cast
// drops the fraction of 255.5.
uint8_t To8(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A widget without a panel sorts as if its panel had depth 0.
int PanelDepth(const engine::UIWidget& w) {
    const engine::UIPanel* p = w.panel();
    return p ? p->depth : 0;
}

// The unit square [0, 1] x [0, 1] (y up) cut to the part a filled sprite shows, as a fan of
// points around `centre` (radial fills) or as a rectangle.
struct FillShape {
    // When set, pts run along the rim and each neighbouring pair forms a triangle with `centre`.
    // When not set, `centre` has no meaning.
    bool fan = false;
    Vector2 centre{};
    // Empty when nothing shows. A rectangle has four points, counter-clockwise from the bottom
    // left, an order that the fixed indices in DrawSprite and the corner names in Submit count on.
    std::vector<Vector2> pts;
};

// Finds where a ray from `c`, a point in or on the square, leaves it: the nearest side the ray
// heads for wins. From (0.5, 0.5) at angle 0 the right side is reached at t = 0.5, giving (1,
// 0.5).
Vector2 RayToSquare(Vector2 c, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e9f;
    // A component within 1e-6 of zero counts as parallel to its sides. Otherwise a tiny negative
    // dy, left by rounding, would give t = 0 for a centre on the bottom edge and pull the point
    // back onto the centre.
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (0 - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (0 - c.y) / dy);
    // The clamp removes rounding overshoot, so texture coordinates made from the point stay within
    // the picture.
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

FillShape MakeFill(const engine::UISprite& s) {
    using D = engine::UISprite::FillDirection;
    FillShape f;
    const float a = std::clamp(s.fillAmount, 0.0f, 1.0f);
    // Sprites that are not of the filled type ignore fillAmount and show whole. A full one does
    // too, which spares it the radial work and lets Submit copy it as a rectangle.
    if (s.type != engine::UISprite::Type::Filled || a >= 1) {
        f.pts = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        return f;
    }
    // No points at all, which DrawSprite takes as nothing to draw.
    if (a <= 0) return f;
    if (s.fillDirection == D::Horizontal) {
        // An amount of 0.25 shows x from 0 to 0.25, or from 0.75 to 1 when inverted. The vertical
        // case below does the same from the bottom, or from the top when inverted.
        const float x0 = s.invert ? 1 - a : 0, x1 = s.invert ? 1 : a;
        f.pts = {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
        return f;
    }
    if (s.fillDirection == D::Vertical) {
        const float y0 = s.invert ? 1 - a : 0, y1 = s.invert ? 1 : a;
        f.pts = {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
        return f;
    }
    // Radial fills turn clockwise (counter-clockwise when inverted): a whole turn from the
    // top about the middle, half a turn from the left about the bottom middle, a quarter turn
    // from the left edge about the bottom-left corner.
    constexpr float kHalfPi = 1.5707963f;
    float start = kHalfPi, total = 4 * kHalfPi;
    f.centre = {0.5f, 0.5f};
    if (s.fillDirection == D::Radial180) {
        start = 2 * kHalfPi, total = 2 * kHalfPi, f.centre = {0.5f, 0};
    } else if (s.fillDirection == D::Radial90) {
        start = kHalfPi, total = kHalfPi, f.centre = {0, 0};
    }
    // Angles grow counter-clockwise here because y points up, so clockwise is the negative
    // direction.
    const float dir = s.invert ? 1.0f : -1.0f;
    // An inverted half or quarter turn begins at the right instead, so that turning
    // counter-clockwise covers the same half or quarter. Kept at its usual start it would turn
    // away from it.
    if (s.invert && s.fillDirection == D::Radial180) start = 0;
    if (s.invert && s.fillDirection == D::Radial90) start = 0;
    const float sweep = a * total;
    // Both ends of the sweep and every corner of the square passed on the way.
    std::vector<float> angles{0.0f, sweep};
    for (int k = 0; k < 8; ++k) {
        const float corner = 0.7853982f + static_cast<float>(k) * kHalfPi;  // 45 deg + k * 90
        const float rel = dir > 0 ? corner - start : start - corner;
        // The remainder of a negative number is negative, so a full turn is added and the
        // remainder taken again, which brings the distance into one turn. For a whole-turn fill at
        // 0.5 the start is 90 degrees and the sweep 180: the directions 45 and 315 lie 45 and 135
        // degrees on and are kept. The rim is then (0.5, 1), (1, 1), (1, 0), (0.5, 0), the right
        // half.
        const float wrapped = std::fmod(std::fmod(rel, 4 * kHalfPi) + 4 * kHalfPi, 4 * kHalfPi);
        if (wrapped > 0 && wrapped < sweep) angles.push_back(wrapped);
    }
    // The fan joins neighbours in this list, so the distances must rise along the sweep.
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    f.fan = true;
    for (float t : angles) f.pts.push_back(RayToSquare(f.centre, start + dir * t));
    return f;
}

// The text a label shows: the text input taking typed text now shows a caret after it.
std::string ShownText(const engine::UILabel& l) {
    // Both FrameSignature and LabelPicture take their text from here, so selecting or leaving an
    // input changes the signature and the picture's key together.
    const engine::UIInput* in = engine::UIInput::Selected();
    return in && in->label.get() == &l ? l.text + "|" : l.text;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontSet& fonts)
    : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info;
    // Stays false when the renderer cannot be queried. It decides whether Submit looks for turned
    // and resized copies of pictures.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SceneRenderer::~SceneRenderer() {
    // The cached textures belong to renderer_, which is held and not owned, so the renderer must
    // still exist at this point.
    ClearCache();
}

void SceneRenderer::ClearCache() {
    // The last frame's commands name textures that are going.
    Invalidate();
    cache_.Clear();
    asked_.clear();
    stats_.cachedBytes = 0;
    stats_.cachedPictures = 0;
}

namespace {

// What a frame shows, folded into 64 bits: every enabled widget's identity, picture or text,
// transform, size, pivot, colour, alpha and depth, the cameras' views and the output size.
struct Fold {
    // Running state of the hash; each word folded in depends on what came before, so order counts.
    // Two folds compare only if they add the same kinds of values in the same sequence.
    uint64_t h = 1469598103934665603ull;
    // Eight bytes at a time, each word mixed in by a multiply and a shift.
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, b, 8);
            Word(w);
        }
        if (n > 0) {
            uint64_t w = n;
            std::memcpy(&w, b, n);
            // The length of the tail goes into the top byte, so three bytes and the same three
            // followed by a zero byte fold differently.
            Word(w ^ (static_cast<uint64_t>(n) << 56));
        }
    }
    void Word(uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    template <class T>
    void Add(const T& v) {
        // Folds the raw bytes of the value. A pointer therefore counts by its address, and a type
        // with padding would bring in bytes that carry no value.
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        // The length goes first so that "ab" then "c" does not fold like "a" then "bc".
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    // A picture's name and, for a download, which picture it shows now.
    void AddPicture(const std::string& name) {
        Add(name);
        // The name stays the same when another picture arrives under it, so the generation is what
        // makes the frame count as changed.
        if (Vell::DownloadedPictures::IsDownloadName(name))
            Add(Vell::DownloadedPictures::Generation(name));
    }
};

// A downloaded picture scaled to w x h pixels.
SurfacePtr ScaledPicture(const Vell::Texture2D& picture, int w, int h) {
    if (picture.width() <= 0 || picture.height() <= 0) return nullptr;
    // The surface points into the picture's own pixels without copying them, so the picture must
    // live until the scaling is done. The cast is needed by SDL's signature; the pixels are only
    // read here.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture.pixels().data()), picture.width(), picture.height(), 32,
        picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!src) return nullptr;
    SurfacePtr from(src);
    SurfacePtr out = NewSurface(w, h);
    if (!out) return nullptr;
    // With blending on, the source would be mixed into the new surface by its alpha. Off, the
    // alpha is carried over as it is and blending waits until the picture is drawn.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(src, nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

}  // namespace

// Rebuilds the three lists of raw pointers that the signature and the drawing read, so it has to
// run in each Draw before either of them.
void SceneRenderer::Gather(engine::Runtime& rt) {
    allCams_.clear();
    allWidgets_.clear();
    clipPanels_.clear();
    for (engine::GameObject* go : rt.AllObjects()) {
        // Objects about to be destroyed or switched off in the hierarchy take no part. A
        // component's own enabled flag is looked at later, where the lists are used.
        if (go->IsDestroyPending() || !go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) {
            // What a component is, told once per class: most are none of the three, which a
            // cast would find only after searching the whole class tree.
            engine::Component* comp = c.get();
            // The key is the address of the class's type_info, taken from the object itself, so a
            // derived class gets an entry of its own. The static casts below rest on the dynamic
            // cast that filled the entry for that same class.
            auto [kind, fresh] = kinds_.try_emplace(&typeid(*comp), Kind::Other);
            if (fresh)
                kind->second = dynamic_cast<engine::UIWidget*>(comp)  ? Kind::Widget
                               : dynamic_cast<engine::Camera*>(comp)  ? Kind::Camera
                               : dynamic_cast<engine::UIPanel*>(comp) ? Kind::Panel
                                                                      : Kind::Other;
            switch (kind->second) {
                case Kind::Widget:
                    allWidgets_.push_back(static_cast<engine::UIWidget*>(comp));
                    break;
                case Kind::Camera:
                    allCams_.push_back(static_cast<engine::Camera*>(comp));
                    break;
                case Kind::Panel:
                    // Only soft-clipping panels are listed. When there are none, SetClip and
                    // FrameSignature skip walking up the parents altogether.
                    if (auto* p = static_cast<engine::UIPanel*>(comp);
                        p->clipping == engine::UIPanel::Clipping::SoftClip)
                        clipPanels_.push_back(p);
                    break;
                case Kind::Other:
                    break;
            }
        }
    }
}

// Matches by game object, since a transform and a panel on the same object are separate
// components. Null means that this level of the hierarchy does not clip.
const engine::UIPanel* SceneRenderer::ClipPanelOf(engine::Transform* t) const {
    for (const engine::UIPanel* p : clipPanels_)
        if (p->gameObject() == t->gameObject()) return p;
    return nullptr;
}

// Equal signatures let Draw leave the output as it is, so a newly added property that alters what
// is shown has to be folded here as well. Gather must have filled the lists first. Disabled
// cameras and widgets are left out, which makes switching one on or off a change in itself.
uint64_t SceneRenderer::FrameSignature(const engine::Runtime& rt, int outW, int outH) const {
    Fold f;
    f.Add(outW);
    f.Add(outH);
    f.Add(rt.screenWidth);
    f.Add(rt.screenHeight);
    f.Add(Language::IsJapanese(true));
    for (engine::Camera* c : allCams_) {
        if (!c->enabled()) continue;
        f.Add(c);
        f.Add(c->transform()->localToWorldMatrix());
        f.Add(c->orthographicSize);
        f.Add(c->depth);
        f.Add(c->pixelRect());
        f.Add(c->backgroundColor);
    }
    for (engine::UIWidget* w : allWidgets_) {
        if (!w->enabled()) continue;
        f.Add(w);
        f.Add(w->transform()->localToWorldMatrix());
        f.Add(w->width);
        f.Add(w->height);
        f.Add(w->depth);
        f.Add(w->pivot);
        f.Add(w->color);
        f.Add(w->finalAlpha());
        if (const engine::UIPanel* p = w->panel()) f.Add(p->depth);
        // A clipping ancestor can move or resize while the widget itself stands still, so each
        // one's matrix and clip region are folded too. The loop starts at null when nothing clips.
        for (engine::Transform* t = clipPanels_.empty() ? nullptr : w->transform(); t;
             t = t->parent())
            if (const engine::UIPanel* p = ClipPanelOf(t)) {
                f.Add(t->localToWorldMatrix());
                f.Add(p->clipCenter);
                f.Add(p->clipOffset);
                f.Add(p->clipSize);
            }
        if (auto* l = dynamic_cast<engine::UILabel*>(w)) {
            f.Add(ShownText(*l));
            f.Add(l->fontSize);
            f.Add(l->overflow);
            f.Add(l->alignment);
            f.Add(l->effectStyle);
            f.Add(l->effectColor);
            f.Add(l->spacingY);
            f.Add(l->maxLineCount);
        } else if (auto* s = dynamic_cast<engine::UISprite*>(w)) {
            f.AddPicture(s->spriteName);
            f.Add(s->type);
            f.Add(s->fillAmount);
            f.Add(s->fillDirection);
            f.Add(s->invert);
            f.Add(s->flipX);
        } else if (auto* t = dynamic_cast<engine::UITexture*>(w)) {
            f.AddPicture(t->textureName);
        }
    }
    // The dialog is drawn over the scene, so its id and button state count as part of the frame.
    if (const engine::DeviceDialog* d = ShownDialog(rt)) {
        f.Add(d->id);
        if (const DialogFocus* focus = rt.FindService<DialogFocus>()) {
            f.Add(focus->focused);
            f.Add(focus->pressed);
        }
    }
    return f.h | 1;  // never 0, which stands for "draw whatever it shows"
}

// Answers whether the output changed. False comes either from an equal signature, before anything
// is recorded, or after recording, when Issue found nothing to redraw.
bool SceneRenderer::Draw(engine::Runtime& rt, int outW, int outH) {
    // Pictures unused for a while go, also while nothing is drawn.
    const uint64_t tick = rt.frame();
    // Sweeps once in 30 game frames. The second test catches a frame count that has gone back,
    // from 9000 to 0 for instance, which would otherwise hold off sweeping until the count had
    // caught up.
    if (tick >= lastSweepTick_ + 30 || tick < lastSweepTick_) {
        lastSweepTick_ = tick;
        // frame_ still has the number of the last drawn frame here, so the pictures on screen
        // count as in use and survive the sweep.
        cache_.SetNow(frame_, tick);
        // Memory is handed back only after at least 1 MiB was freed, so small sweeps do not pay
        // for it.
        if (cache_.Sweep() >= (1u << 20)) ReleaseFreedMemory();
        stats_.cachedBytes = cache_.bytes();
        stats_.cachedPictures = cache_.size();
    }
    Gather(rt);
    if (skipUnchanged) {
        const uint64_t sig = FrameSignature(rt, outW, outH);
        if (sig == lastSignature_) {
            ++stats_.skipped;
            return false;
        }
        lastSignature_ = sig;
    }
    // Counts drawn frames and not calls: it stands still while frames are skipped, which keeps a
    // still scene's pictures marked as in use. It must rise before the first Find so that pictures
    // are stamped with this frame.
    ++frame_;
    cache_.SetNow(frame_, tick);
    commands_.clear();
    // The commands in last_ keep offsets into these pools that mean nothing from here on. That is
    // harmless because ChangedAreas reads just their hashes and bounds.
    vertexPool_.clear();
    indexPool_.clear();
    // Pictures whose names carry no language are lettered in the player's button language.
    language_ = Language::IsJapanese(true) ? 'j' : 'e';
    stats_.widgets = 0;
    stats_.painted = 0;
    drawnLabels_.clear();
    mapping_.box = Letterbox(outW, outH);
    // Twice the longer side of the output, held between 64 and 4096: 1280 x 720 gives 2560, while
    // 2560 x 1440 would give 5120 and gets 4096. DrawLabel derives its limit on letter size from
    // this.
    maxPicture_ = std::clamp(2 * std::max(outW, outH), 64, 4096);
    mapping_.screenW = std::max(1, rt.screenWidth);
    mapping_.screenH = std::max(1, rt.screenHeight);

    // Each widget is drawn by the camera of its root, as the pointer touches it.
    const std::vector<engine::Camera*> cams = engine::Camera::DrawingOrder(allCams_);
    engine::Camera* mainCam = engine::Camera::main();

    struct Item {
        engine::UIWidget* w;
        engine::Camera* cam;
        int panelDepth;
        size_t order;
    };
    std::vector<Item> items;
    size_t order = 0;
    for (engine::UIWidget* w : allWidgets_) {
        if (!w->enabled()) continue;
        engine::Camera* cam = engine::Camera::DrawerOf(w->transform()->root(), cams, mainCam);
        // A root that no camera draws leaves its widgets out of the frame.
        if (cam) items.push_back({w, cam, PanelDepth(*w), order++});
    }
    // Panel depth decides before widget depth. The sort is stable, so widgets equal in both keep
    // the order in which Gather met them; if they changed places from frame to frame, overlaps
    // would flicker and ChangedAreas would ask for the whole output.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        return a.w->depth < b.w->depth;
    });

    const SDL_Rect box{mapping_.box.x, mapping_.box.y, mapping_.box.w, mapping_.box.h};
    bool first = true;
    for (engine::Camera* cam : cams) {
        const engine::Rect pr = cam->pixelRect();
        // Camera rectangles have y pointing up and the output has it pointing down, so the top
        // left corner is the one at pr.y + pr.height.
        const Vector2 tl = mapping_.ToOutput({pr.x, pr.y + pr.height});
        const Vector2 br = mapping_.ToOutput({pr.x + pr.width, pr.y});
        View view;
        view.mapping = &mapping_;
        view.Set(cam);
        view.viewport = Intersect(
            box, {static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)),
                  static_cast<int>(std::lround(br.x - tl.x)),
                  static_cast<int>(std::lround(br.y - tl.y))});
        // Skipped before the background is considered, so a camera outside the letterbox does not
        // use up the one fill.
        if (view.viewport.w <= 0 || view.viewport.h <= 0) continue;
        // The first camera with a visible viewport paints its background. Later ones draw over
        // what is there, as a second fill would wipe out the earlier cameras' widgets.
        if (first) {
            const engine::Color bg = cam->backgroundColor;
            Command fill;
            fill.kind = Command::Kind::Fill;
            fill.color = {To8(bg.r), To8(bg.g), To8(bg.b), 255};
            fill.dst = {static_cast<float>(view.viewport.x), static_cast<float>(view.viewport.y),
                        static_cast<float>(view.viewport.w), static_cast<float>(view.viewport.h)};
            fill.clip = view.viewport;
            Record(fill);
            first = false;
        }
        for (const Item& it : items)
            if (it.cam == cam) DrawWidget(view, *it.w);
    }
    // Recorded last, so it lies above the widgets of all cameras.
    if (const engine::DeviceDialog* d = ShownDialog(rt)) DrawDialog(rt, *d);
    Issue(outW, outH);
    const bool changed = stats_.redrawnShare > 0;
    // The swap has to follow Issue, which compares the two lists. What was just drawn becomes the
    // reference for the next frame, and the old list's storage is reused.
    last_.swap(commands_);
    lastW_ = outW;
    lastH_ = outH;
    // Comes after Issue because the commands name cached textures. Those found or made in this
    // frame carry its number and are kept in any case.
    if (cache_.Sweep() >= (1u << 20)) ReleaseFreedMemory();
    // Derived pictures asked for long ago are forgotten.
    if (asked_.size() > 4096) asked_.clear();
    stats_.cachedBytes = cache_.bytes();
    stats_.cachedPictures = cache_.size();
    if (!changed) ++stats_.skipped;
    return changed;
}

// Paints the dialog as one picture the size of the letterbox and caches it by id, focus, pressed
// button and size. The dialog's text is not in the key, so a dialog keeps its painted look for as
// long as its id and state stay the same.
void SceneRenderer::DrawDialog(engine::Runtime& rt, const engine::DeviceDialog& dialog) {
    const DialogFocus& focus = FocusOn(rt, dialog);
    const PixelRect& box = mapping_.box;
    if (box.w <= 0 || box.h <= 0) return;
    const std::string key = "d|" + std::to_string(dialog.id) + '|' + std::to_string(focus.focused) +
                            '|' + std::to_string(focus.pressed) + '|' + std::to_string(box.w) +
                            'x' + std::to_string(box.h);
    const Picture* pic = cache_.Find(key);
    if (!pic)
        if (SurfacePtr s = PaintDialog(fonts_, dialog, focus, box.w, box.h))
            pic = Store(key, s.get(), 0, s->w, s->h);
    if (!pic) return;
    Command c;
    c.kind = Command::Kind::Copy;
    c.texture = pic->texture;
    c.blend = SDL_BLENDMODE_BLEND;
    c.src = {0, 0, pic->w, pic->h};
    c.dst = {static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
             static_cast<float>(box.h)};
    // The whole letterbox and not clip_, which still belongs to the last widget.
    c.clip = {box.x, box.y, box.w, box.h};
    Record(c);
}

// Cuts the camera's viewport by each clipping panel from the widget's own object up to the root,
// and leaves the result in clip_ for Visible and Submit. On false clip_ keeps its earlier value,
// so the caller must not draw.
bool SceneRenderer::SetClip(const View& view, engine::UIWidget& w) {
    SDL_Rect clip = view.viewport;
    for (engine::Transform* t = clipPanels_.empty() ? nullptr : w.transform(); t; t = t->parent()) {
        const engine::UIPanel* p = ClipPanelOf(t);
        if (!p) continue;
        const engine::Matrix4x4 m = t->localToWorldMatrix();
        const Vector2 c = p->clipCenter + p->clipOffset, h = p->clipSize * 0.5f;
        // The clip region is given in the panel's local space. If the panel is turned, the clip
        // becomes the upright box around its four corners, which is larger than the panel itself.
        const SDL_FPoint corners[4] = {
            view.ToOutput(m, {c.x - h.x, c.y - h.y}), view.ToOutput(m, {c.x + h.x, c.y - h.y}),
            view.ToOutput(m, {c.x + h.x, c.y + h.y}), view.ToOutput(m, {c.x - h.x, c.y + h.y})};
        clip = Intersect(clip, BoundsOf(corners, 4));
    }
    if (clip.w <= 0 || clip.h <= 0) return false;
    clip_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip);
    return true;
}

// Judges against clip_, so SetClip must have succeeded for this widget. The extra pixel on each
// side makes up for the rounding in BoundsOf: a sliver whose bounds have width 0 is still tested
// as 2 pixels wide, where SDL would find no overlap with an empty rectangle.
bool SceneRenderer::Visible(const SDL_FPoint* corners) const {
    const SDL_Rect b = BoundsOf(corners, 4);
    const SDL_Rect grown{b.x - 1, b.y - 1, b.w + 2, b.h + 2};
    return SDL_HasIntersection(&grown, &clip_) == SDL_TRUE;
}

void SceneRenderer::DrawWidget(const View& view, engine::UIWidget& w) {
    if (w.width <= 0 || w.height <= 0) {
        // Labels may size themselves; other widgets without area show nothing.
        if (!dynamic_cast<engine::UILabel*>(&w)) return;
    }
    // 0.002 * 255 is about 0.5, half a step of 8-bit alpha, so nothing visible is lost.
    if (w.finalAlpha() <= 0.002f) return;
    if (!SetClip(view, w)) return;
    if (auto* l = dynamic_cast<engine::UILabel*>(&w)) {
        DrawLabel(view, *l);
    } else if (auto* s = dynamic_cast<engine::UISprite*>(&w)) {
        if (!s->spriteName.empty()) DrawSprite(view, w, s->spriteName, s);
    } else if (auto* t = dynamic_cast<engine::UITexture*>(&w)) {
        if (!t->textureName.empty()) DrawSprite(view, w, t->textureName, nullptr);
    }
}

// Draws a named picture over the widget's box, cut to the fill when `sprite` is given. Null stands
// for a plain texture, shown whole and never mirrored.
void SceneRenderer::DrawSprite(const View& view, engine::UIWidget& w, const std::string& name,
                               const engine::UISprite* sprite) {
    const engine::Matrix4x4 m = w.transform()->localToWorldMatrix();
    const Vector2 off = w.pivotOffset();
    const float W = static_cast<float>(w.width), H = static_cast<float>(w.height);
    // Takes a point of the unit square to the widget's local space, with the pivot's offset as the
    // bottom left corner.
    auto local = [&](Vector2 u) { return Vector2{off.x + u.x * W, off.y + u.y * H}; };
    // Output pixels per local unit, measured along both sides of the widget.
    const SDL_FPoint o = view.ToOutput(m, local({0, 0}));
    const SDL_FPoint ox = view.ToOutput(m, local({1, 0}));
    const SDL_FPoint oy = view.ToOutput(m, local({0, 1}));
    // DrawWidget has turned away sprites without area, so neither division is by zero.
    const float sideX = std::hypot(ox.x - o.x, ox.y - o.y) / W;
    const float sideY = std::hypot(oy.x - o.x, oy.y - o.y) / H;
    // The larger side decides, so the picture is not too coarse along either. A widget 200 units
    // wide that covers 230 pixels has 1.15 pixels per unit, which goes to the step 1.19 and asks
    // for a picture 238 pixels wide.
    const float scale = Bucket(std::max(sideX, sideY));
    if (scale <= 0) return;
    const SDL_FPoint corner[4] = {o, ox, view.ToOutput(m, local({1, 1})), oy};
    // Tested before the picture is asked for, so that widgets out of sight are not painted.
    if (!Visible(corner)) return;
    const int pw = std::clamp(static_cast<int>(std::lround(W * scale)), 1, maxPicture_);
    const int ph = std::clamp(static_cast<int>(std::lround(H * scale)), 1, maxPicture_);
    const render::Picture* pic = SpritePicture(name, pw, ph);
    if (!pic) return;

    FillShape fill;
    if (sprite) {
        fill = MakeFill(*sprite);
    } else {
        fill.pts = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    }
    // A fan needs two rim points besides its centre to make a triangle, a rectangle its corners.
    // An empty fill ends here.
    if (fill.pts.size() < (fill.fan ? 2u : 3u)) return;
    const bool flip = sprite && sprite->flipX;
    const float alpha = w.finalAlpha();
    const SDL_Color col{To8(w.color.r), To8(w.color.g), To8(w.color.b), To8(alpha)};
    auto vertex = [&](Vector2 u) {
        SDL_Vertex v;
        v.position = view.ToOutput(m, local(u));
        v.color = col;
        // v runs down the picture while u.y points up, hence the 1 - y. Mirroring turns only the
        // texture coordinate, so the shape of the fill stays where it is.
        v.tex_coord = {flip ? 1 - u.x : u.x, 1 - u.y};
        return v;
    };
    verts_.clear();
    indices_.clear();
    if (fill.fan) {
        verts_.push_back(vertex(fill.centre));
        for (Vector2 p : fill.pts) verts_.push_back(vertex(p));
        // Vertex 0 is the centre and the rim follows: four rim points give the triangles (0, 1,
        // 2), (0, 2, 3) and (0, 3, 4).
        for (int i = 1; i + 1 < static_cast<int>(verts_.size()); ++i) {
            indices_.push_back(0);
            indices_.push_back(i);
            indices_.push_back(i + 1);
        }
    } else {
        for (Vector2 p : fill.pts) verts_.push_back(vertex(p));
        indices_ = {0, 1, 2, 0, 2, 3};
    }
    Submit(*pic);
}

// Places a painted text picture so that its letters, without the outline around them, sit where
// the pivot and the overflow mode put them. Positions are worked out in the label's local units
// and turned into output pixels at the end.
void SceneRenderer::DrawLabel(const View& view, engine::UILabel& l) {
    const engine::Matrix4x4 m = l.transform()->localToWorldMatrix();
    const SDL_FPoint o = view.ToOutput(m, {0, 0});
    const SDL_FPoint oy = view.ToOutput(m, {0, 1});
    // Measures how many output pixels one local unit takes along the label's y axis, then rounds
    // to a step so that a small change of scale reuses the same letters.
    const float scale = Bucket(std::hypot(oy.x - o.x, oy.y - o.y));
    if (scale <= 0) return;
    // Letters beyond a few hundred pixels are a zoom, not a size to draw them at.
    if (static_cast<float>(l.fontSize) * scale > static_cast<float>(maxPicture_) / 4) return;
    // A freely sized label has no box to test: its extent is known only once the picture exists.
    if (l.overflow != engine::UILabel::Overflow::ResizeFreely) {
        const Vector2 off = l.pivotOffset();
        const float W = static_cast<float>(l.width), H = static_cast<float>(l.height);
        const SDL_FPoint corner[4] = {view.ToOutput(m, off), view.ToOutput(m, {off.x + W, off.y}),
                                      view.ToOutput(m, {off.x + W, off.y + H}),
                                      view.ToOutput(m, {off.x, off.y + H})};
        if (!Visible(corner)) return;
    }
    const render::Picture* pic = LabelPicture(l, scale);
    if (!pic) return;

    // Where the letters go, in the label's local units. A label that sizes itself keeps its
    // pivot at its origin; the others write into their own box.
    using O = engine::UILabel::Overflow;
    // Pivots count in rows of three from the top left: 0 is top left, 4 the middle and 8 bottom
    // right. The remainder gives the column and the quotient the row.
    const int pv = static_cast<int>(l.pivot);
    const float fx = static_cast<float>(pv % 3) * 0.5f;         // 0 left .. 1 right
    const float fy = 1.0f - static_cast<float>(pv / 3) * 0.5f;  // 1 top .. 0 bottom
    // The picture was painted at `scale`, so dividing by it gives sizes in local units whatever
    // step was chosen.
    const float tw = static_cast<float>(pic->textW) / scale,
                th = static_cast<float>(pic->textH) / scale;
    const float pad = static_cast<float>(pic->pad) / scale;
    const Vector2 off = l.pivotOffset();
    const float boxH = l.overflow == O::ResizeFreely || l.overflow == O::ResizeHeight
                           ? th
                           : static_cast<float>(l.height);
    // A right pivot gives -tw, which puts the right edge of the text at the origin; a centred one
    // gives half of that.
    float left = l.overflow == O::ResizeFreely ? -tw * fx : off.x;
    const float boxBottom =
        l.overflow == O::ResizeFreely || l.overflow == O::ResizeHeight ? -boxH * fy : off.y;
    // Vertically the text block sits at the top, middle or bottom of the box by the pivot.
    const float top = boxBottom + boxH - (boxH - th) * (1 - fy);
    // The picture reaches `pad` beyond the letters on each side. Moving it out by that much leaves
    // the letters themselves in place.
    left -= pad;
    const float x0 = left, x1 = left + static_cast<float>(pic->w) / scale;
    const float y1 = top + pad, y0 = y1 - static_cast<float>(pic->h) / scale;

    // The letters already have their colour in the picture, so the vertices stay white. Alpha is
    // applied here instead, which lets a fading label reuse one picture.
    const SDL_Color col{255, 255, 255, To8(l.finalAlpha())};
    auto vertex = [&](float x, float y, float u, float v) {
        SDL_Vertex vx;
        vx.position = view.ToOutput(m, {x, y});
        vx.color = col;
        vx.tex_coord = {u, v};
        return vx;
    };
    // Counter-clockwise from the bottom left, as for sprites, with v = 1 at the bottom because
    // rows run down the picture.
    verts_ = {vertex(x0, y0, 0, 1), vertex(x1, y0, 1, 1), vertex(x1, y1, 1, 0),
              vertex(x0, y1, 0, 0)};
    indices_ = {0, 1, 2, 0, 2, 3};
    // The letters alone (without their outline), for checks of where text went.
    const SDL_FPoint a = view.ToOutput(m, {x0 + pad, y0 + pad}),
                     b = view.ToOutput(m, {x1 - pad, y1 - pad});
    // The minimum and maximum put the corners in order when the y axis is reversed or the label is
    // mirrored.
    drawnLabels_.push_back({&l, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                            std::max(a.y, b.y), pic->cut});
    Submit(*pic);
}

// Turns the corners in verts_ and indices_ into one command. Four corners that form a rectangle
// become a copy, the rest triangles; clip_ must be the one set for this widget.
void SceneRenderer::Submit(const render::Picture& pic) {
    ++stats_.widgets;
    // An opaque picture drawn upright at full alpha needs no blending (grounds, cards).
    const bool upright =
        verts_.size() == 4 && std::fabs(verts_[0].position.y - verts_[1].position.y) < 0.01f;
    Command cmd;
    cmd.texture = pic.texture;
    cmd.clip = clip_;
    // Blending is left out only if the picture covers all its pixels, the widget has full alpha
    // and the bottom edge is level. A tilted one has partly covered edges that need it.
    cmd.blend = pic.opaque && upright && verts_[0].color.a == 255 ? SDL_BLENDMODE_NONE
                                                                  : SDL_BLENDMODE_BLEND;
    // A rectangle on the output (upright or turned, maybe mirrored) is a copy of the picture,
    // which renderers do faster than triangles; other shapes are triangles. SDL's software
    // renderer turns a picture for each copy, which costs more than its triangles do.
    if (verts_.size() == 4 && indices_.size() == 6) {
        // a, b, c, d go around the shape: e is the side from a to b, f the side from a to d, and c
        // must lie opposite a.
        const SDL_Vertex &a = verts_[0], &b = verts_[1], &c = verts_[2], &d = verts_[3];
        const float ex = b.position.x - a.position.x, ey = b.position.y - a.position.y;
        const float fx = d.position.x - a.position.x, fy = d.position.y - a.position.y;
        const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
        auto same = [](float p, float q) { return std::fabs(p - q) < 0.01f; };
        // The sides must be longer than half a pixel and close to perpendicular, with a cosine
        // under 0.01, and c must complete the parallelogram to within 0.01 pixel.
        const bool rectangle =
            w > 0.5f && h > 0.5f && std::fabs(ex * fx + ey * fy) < 0.01f * w * h &&
            same(c.position.x, b.position.x + fx) && same(c.position.y, b.position.y + fy);
        // u must run along one side and v along the other. A quarter of a radial fill can also
        // arrive as four points in a rectangle, but from its centre to the top it is v that
        // changes, so it stays with the triangles.
        const bool straight =
            same(a.tex_coord.y, b.tex_coord.y) && same(a.tex_coord.x, d.tex_coord.x);
        if (rectangle && straight) {
            const float u0 = std::min(a.tex_coord.x, b.tex_coord.x),
                        u1 = std::max(a.tex_coord.x, b.tex_coord.x);
            const float v0 = std::min(a.tex_coord.y, d.tex_coord.y),
                        v1 = std::max(a.tex_coord.y, d.tex_coord.y);
            // The part of the picture in its own pixels: u from 0 to 0.25 of a picture 200 wide is
            // x 0 and width 50. A part that rounds to nothing is not drawn.
            cmd.src = {static_cast<int>(std::lround(u0 * pic.w)),
                       static_cast<int>(std::lround(v0 * pic.h)),
                       static_cast<int>(std::lround((u1 - u0) * pic.w)),
                       static_cast<int>(std::lround((v1 - v0) * pic.h))};
            if (cmd.src.w <= 0 || cmd.src.h <= 0) return;
            // The rectangle's x runs from a to b; its top is `up` from there.
            const float cx = (a.position.x + c.position.x) * 0.5f,
                        cy = (a.position.y + c.position.y) * 0.5f;
            // This is the rectangle before turning, about the same middle, since the copy is
            // turned around the middle of its destination.
            cmd.dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
            // The unit vector pointing up from the bottom side. For an upright widget ey is 0 and
            // this is (0, -1), as y grows downwards on the output.
            const float upX = ey / w, upY = -ex / w;
            if (b.tex_coord.x < a.tex_coord.x) cmd.flip |= SDL_FLIP_HORIZONTAL;
            // Normally d lies above a and has the smaller v, so both factors are positive. If just
            // one of them changes sign, the picture is upside down against its rectangle and has
            // to be flipped.
            if ((fx * upX + fy * upY) * (a.tex_coord.y - d.tex_coord.y) < 0)
                cmd.flip |= SDL_FLIP_VERTICAL;
            // Radians to degrees. With y pointing down a positive angle is clockwise, which is how
            // SDL counts it.
            cmd.angle = std::atan2(ey, ex) * 57.29577951308232;
            // Rounding residue would otherwise keep an upright picture off the unturned path.
            if (std::fabs(cmd.angle) < 0.01) cmd.angle = 0;
            cmd.kind = Command::Kind::Copy;
            cmd.color = a.color;
            if (software_ && std::fabs(ey) >= 0.01f) {
                // A still picture turned by SDL's software renderer is turned once into a
                // picture of its own, then copied; a moving one is drawn as triangles.
                SDL_Rect at;
                const render::Picture* turned = Turned(pic, cmd, &at);
                if (!turned) return SubmitTriangles(cmd);
                // Turn, mirroring and source part are already in the baked picture, so they are
                // reset here. Colour and alpha are not, and stay in the command. Blending is
                // needed for the clear corners around the turned picture.
                cmd.texture = turned->texture;
                cmd.blend = SDL_BLENDMODE_BLEND;
                cmd.src = {0, 0, at.w, at.h};
                cmd.dst = {static_cast<float>(at.x), static_cast<float>(at.y),
                           static_cast<float>(at.w), static_cast<float>(at.h)};
                cmd.angle = 0;
                cmd.flip = SDL_FLIP_NONE;
                Record(cmd);
                return;
            }
            // A still picture drawn at another size than its own is copied from one made at
            // that size: a copy without scaling is cheaper, and any part of it drawn again
            // looks as the whole did.
            const bool whole =
                cmd.src.x == 0 && cmd.src.y == 0 && cmd.src.w == pic.w && cmd.src.h == pic.h;
            // Cut to whole pixels just as the test in ChangedAreas does. After the exchange the
            // source and destination sizes agree there, and the command no longer forces its whole
            // area to be redrawn.
            const int dw = static_cast<int>(cmd.dst.w), dh = static_cast<int>(cmd.dst.h);
            if (software_ && whole && cmd.angle == 0 && cmd.flip == SDL_FLIP_NONE &&
                (dw != pic.w || dh != pic.h))
                if (const render::Picture* exact = Resized(pic, dw, dh)) {
                    cmd.texture = exact->texture;
                    cmd.src = {0, 0, dw, dh};
                }
            Record(cmd);
            return;
        }
    }
    SubmitTriangles(cmd);
}

// Copies the scratch corners to the end of the frame's pools, because verts_ and indices_ are
// refilled by the next widget. Offsets are kept and not pointers, since the pools may move as they
// grow. The indices still count from the command's own first vertex.
void SceneRenderer::SubmitTriangles(Command cmd) {
    cmd.kind = Command::Kind::Geometry;
    cmd.firstVertex = static_cast<int>(vertexPool_.size());
    cmd.vertices = static_cast<int>(verts_.size());
    cmd.firstIndex = static_cast<int>(indexPool_.size());
    cmd.indices = static_cast<int>(indices_.size());
    vertexPool_.insert(vertexPool_.end(), verts_.begin(), verts_.end());
    indexPool_.insert(indexPool_.end(), indices_.begin(), indices_.end());
    Record(cmd);
}

namespace {

SDL_Rect Grow(SDL_Rect r, int by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

// The output pixels a float rectangle turned by `angle` degrees about its middle touches.
SDL_Rect TurnedBounds(const SDL_FRect& d, double angle) {
    // Half the extents of the turned box are the projections of both sides: 100 x 50 turned by 90
    // degrees has half extents 25 and 50. Rounding goes outwards so that partly touched pixels are
    // included.
    const float cx = d.x + d.w * 0.5f, cy = d.y + d.h * 0.5f;
    const float rad = static_cast<float>(angle * 0.017453292519943295);
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    const float hw = (d.w * c + d.h * s) * 0.5f, hh = (d.w * s + d.h * c) * 0.5f;
    const int x0 = static_cast<int>(std::floor(cx - hw)),
              y0 = static_cast<int>(std::floor(cy - hh));
    const int x1 = static_cast<int>(std::ceil(cx + hw)), y1 = static_cast<int>(std::ceil(cy + hh));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Gives a command its hash and its bounds, the two things by which ChangedAreas compares frames,
// and adds it to the list. What alters the look of a command must go into the hash, or the change
// would not be redrawn.
void SceneRenderer::Record(Command c) {
    Fold f;
    f.Add(c.kind);
    f.Add(c.texture);
    f.Add(c.blend);
    f.Add(c.color);
    f.Add(c.clip);
    if (c.kind == Command::Kind::Geometry) {
        // The vertices themselves are folded and not their offsets, so a shape keeps its hash when
        // something earlier in the frame moves it along the pool.
        f.Bytes(vertexPool_.data() + c.firstVertex, sizeof(SDL_Vertex) * c.vertices);
        f.Bytes(indexPool_.data() + c.firstIndex, sizeof(int) * c.indices);
        const SDL_Vertex* v = vertexPool_.data() + c.firstVertex;
        // Room for the points of common shapes. Anything with more than 64 vertices takes its
        // whole clip as its bounds, which is larger but misses nothing.
        SDL_FPoint p[64];
        const int n = std::min(c.vertices, 64);
        for (int i = 0; i < n; ++i) p[i] = v[i].position;
        c.bounds = n > 0 ? Grow(BoundsOf(p, n), 2) : SDL_Rect{0, 0, 0, 0};
        if (c.vertices > 64) c.bounds = c.clip;
    } else {
        f.Add(c.src);
        f.Add(c.dst);
        f.Add(c.angle);
        f.Add(c.flip);
        // Two pixels of margin allow for filtering and rounding at the edges. A fill has
        // whole-pixel edges and gets none.
        c.bounds = Grow(TurnedBounds(c.dst, c.angle), c.kind == Command::Kind::Fill ? 0 : 2);
    }
    c.bounds = Intersect(c.bounds, c.clip);
    c.hash = f.h;
    // A command that its clip hides completely is dropped, so it neither draws nor counts as a
    // change.
    if (c.bounds.w > 0 && c.bounds.h > 0) commands_.push_back(c);
}

// Collects the areas that differ between the last frame and this one. True with no areas means
// that nothing changed; false means that the whole output must be drawn and that the contents of
// `areas` are of no use.
bool SceneRenderer::ChangedAreas(std::vector<SDL_Rect>& areas) const {
    // Commands of this frame and the last with the same hash are the same drawing; those
    // without a partner changed. Kept ones must keep their order, or the whole is drawn.
    std::vector<std::pair<uint64_t, int>> now(commands_.size()), before(last_.size());
    for (size_t i = 0; i < commands_.size(); ++i) now[i] = {commands_[i].hash, static_cast<int>(i)};
    for (size_t i = 0; i < last_.size(); ++i) before[i] = {last_[i].hash, static_cast<int>(i)};
    // Sorted by hash and then by index, so the loop below can walk both lists side by side, and
    // commands with equal hashes are paired in drawing order.
    std::sort(now.begin(), now.end());
    std::sort(before.begin(), before.end());
    std::vector<std::pair<int, int>> kept;  // (index now, index before)
    size_t i = 0, j = 0;
    while (i < now.size() || j < before.size()) {
        if (j == before.size() || (i < now.size() && now[i].first < before[j].first)) {
            // Something new needs its own area drawn; something gone, in the next branch, needs
            // the area it used to cover. A widget that moves therefore adds both its new and its
            // old place.
            areas.push_back(commands_[static_cast<size_t>(now[i++].second)].bounds);
        } else if (i == now.size() || before[j].first < now[i].first) {
            areas.push_back(last_[static_cast<size_t>(before[j++].second)].bounds);
        } else {
            kept.emplace_back(now[i++].second, before[j++].second);
        }
    }
    // Ordered by this frame's index, the earlier indices must rise too. The pairs (0, 1) and (1,
    // 0) mean that two commands changed places, which may alter what covers what although neither
    // has changed.
    std::sort(kept.begin(), kept.end());
    for (size_t k = 1; k < kept.size(); ++k)
        if (kept[k].second < kept[k - 1].second) return false;
    // A picture copied at another size than its own is resampled from the part of it that is
    // drawn (the software renderer cuts its source to the clip, rounded to whole pixels of the
    // picture): an area that cuts one takes all of it, so that it is drawn as when the whole
    // output is drawn. Overlapping areas become one, so that no pixel is drawn twice.
    // (The renderer copies to whole pixels: a picture of the copy's size cut to whole pixels
    // is copied as it is.)
    auto resampled = [](const Command& c) {
        return c.kind == Command::Kind::Copy &&
               (static_cast<int>(c.dst.w) != c.src.w || static_cast<int>(c.dst.h) != c.src.h);
    };
    // Repeats until nothing grows: an enlarged or merged area may cut into another resampled copy.
    // It comes to an end because areas grow only by taking in the bounds of commands, of which
    // there is a fixed number.
    for (bool changed = true; changed;) {
        changed = false;
        for (const Command& c : commands_) {
            if (!resampled(c)) continue;
            for (SDL_Rect& a : areas)
                if (SDL_HasIntersection(&a, &c.bounds)) {
                    const SDL_Rect grown = Union(a, c.bounds);
                    if (!SDL_RectEquals(&grown, &a)) a = grown, changed = true;
                }
        }
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t a = 0; a < areas.size() && !merged; ++a)
                for (size_t b = a + 1; b < areas.size(); ++b)
                    if (SDL_HasIntersection(&areas[a], &areas[b])) {
                        // The search starts over after each merge, since erasing shifts the
                        // indices and the union may reach areas already passed.
                        areas[a] = Union(areas[a], areas[b]);
                        areas.erase(areas.begin() + static_cast<long>(b));
                        merged = true;
                        break;
                    }
        }
    }
    // Beyond 24 areas, going through the command list once per area is given up for a single pass.
    return areas.size() <= 24;
}

// Draws the recorded commands, in full or just within the changed areas. A partial pass relies on
// the output still holding the last frame's pixels, so it needs an unchanged size and a last frame
// to compare with.
void SceneRenderer::Issue(int outW, int outH) {
    const SDL_Rect whole{0, 0, outW, outH};
    std::vector<SDL_Rect> areas;
    bool partial =
        partialRedraw && lastW_ == outW && lastH_ == outH && !last_.empty() && ChangedAreas(areas);
    if (!partial) areas = {whole};
    long long pixels = 0;
    for (SDL_Rect& r : areas) {
        r = Intersect(r, whole);
        pixels += static_cast<long long>(r.w) * r.h;
    }
    // Nearly everything changed: one pass over the whole is cheaper than many pieces.
    if (partial && pixels > static_cast<long long>(outW) * outH * 3 / 4) {
        areas = {whole};
        pixels = static_cast<long long>(outW) * outH;
        partial = false;
    }
    if (partial && pixels > 0) ++stats_.partial;
    // Draw reads this to tell whether anything changed: no areas give 0 pixels and a share of 0.
    stats_.redrawnShare =
        outW > 0 && outH > 0 ? static_cast<double>(pixels) / (static_cast<double>(outW) * outH) : 0;
    for (const SDL_Rect& area : areas) {
        if (area.w <= 0 || area.h <= 0) continue;
        // What no camera covers is black.
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &area);
        // Unchanged commands that reach into the area are drawn again as well, because the area
        // was just cleared. Keeping the recorded order makes the blending come out as in a full
        // pass.
        for (const Command& c : commands_)
            if (SDL_HasIntersection(&c.bounds, &area)) IssueOne(c, area);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::IssueOne(const Command& c, const SDL_Rect& area) {
    // Cut to both the widget's clip and the area, so pixels outside the area, which are not
    // cleared, are not blended a second time.
    const SDL_Rect clip = Intersect(c.clip, area);
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &clip);
    switch (c.kind) {
        case Command::Kind::Fill: {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer_, &c.dst);
            break;
        }
        case Command::Kind::Copy:
            // Blend mode and modulation stay with the texture, and several commands may share one
            // cached texture, so they are set before each use.
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            // The null centre means the middle of the destination, as Submit and TurnedBounds
            // assume.
            SDL_RenderCopyExF(renderer_, c.texture, &c.src, &c.dst, c.angle, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
            break;
        case Command::Kind::Geometry:
            SDL_SetTextureBlendMode(c.texture, c.blend);
            // Colour and alpha come with the vertices, so the texture's own modulation is set to
            // neutral.
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            SDL_RenderGeometry(renderer_, c.texture, vertexPool_.data() + c.firstVertex, c.vertices,
                               indexPool_.data() + c.firstIndex, c.indices);
            break;
    }
}

// Tells whether `key` was also asked for in the drawn frame before, or earlier in this one. First
// asked in frame 10 it answers false, in frame 11 true, and if the next time is frame 13, false
// again. This keeps moving pictures, whose keys change from frame to frame, from being baked each
// time.
bool SceneRenderer::Steady(const std::string& key) {
    auto [it, fresh] = asked_.try_emplace(key, frame_);
    const bool steady = !fresh && it->second + 1 >= frame_;
    it->second = frame_;
    return steady;
}

// Creates a texture of w x h, lets `draw` fill it from `pic`, and stores it under `key`; the cache
// then owns it. Null when the texture cannot be made, and the callers then draw the source picture
// directly.
const render::Picture* SceneRenderer::Bake(std::string key, const render::Picture& pic, int w,
                                           int h, bool opaque, const std::function<void()>& draw) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The source may still carry the blend mode and tint of its last use. Both are neutralised so
    // that the baked copy holds the plain pixels with their alpha.
    SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(pic.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pic.texture, 255);
    draw();
    // The earlier target comes back before anything else is drawn, or later commands would land in
    // the baked picture.
    SDL_SetRenderTarget(renderer_, before);
    render::Picture p;
    p.texture = t;
    p.w = w;
    p.h = h;
    p.opaque = opaque;
    p.bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    return cache_.Put(std::move(key), p);
}

const render::Picture* SceneRenderer::Resized(const render::Picture& pic, int w, int h) {
    // Without a key of its own the source gives nothing to name the copy by. Null lets Submit
    // scale the original instead.
    if (!pic.key || w <= 0 || h <= 0 || w > maxPicture_ || h > maxPicture_) return nullptr;
    std::string key = "x|" + std::to_string(w) + 'x' + std::to_string(h) + '|' + *pic.key;
    // Looked up before Steady, so a copy that exists is used at once, even after a pause.
    if (const render::Picture* p = cache_.Find(key)) return p;
    if (!Steady(key)) return nullptr;
    // The copy covers the whole target with blending off, so no clearing is needed and the result
    // is as opaque as its source.
    return Bake(std::move(key), pic, w, h, pic.opaque,
                [&] { SDL_RenderCopy(renderer_, pic.texture, nullptr, nullptr); });
}

// Finds or bakes the picture as `copy` shows it, turned, mirrored and cut to its source part. `at`
// receives the whole-pixel place on the output; it means something only when the answer is not
// null.
const render::Picture* SceneRenderer::Turned(const render::Picture& pic, const Command& copy,
                                             SDL_Rect* at) {
    if (!pic.key) return nullptr;
    const SDL_Rect box = TurnedBounds(copy.dst, copy.angle);
    const int w = box.w + 1, h = box.h + 1;
    if (w <= 0 || h <= 0 || w > maxPicture_ || h > maxPicture_) return nullptr;
    // The copy in the turned picture's own pixels: only where it lies within a pixel tells
    // one turned picture from another.
    const SDL_FRect local{copy.dst.x - static_cast<float>(box.x),
                          copy.dst.y - static_cast<float>(box.y), copy.dst.w, copy.dst.h};
    std::string key = "t|";
    // Appends the raw bytes of a value, zeros included, which std::string can hold. Exact bytes
    // mean that the smallest change of angle or position within a pixel makes another key, while a
    // shift by whole pixels keeps it.
    auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(local);
    put(copy.angle);
    put(copy.flip);
    put(copy.src);
    key += '|' + *pic.key;
    *at = {box.x, box.y, w, h};
    if (const render::Picture* p = cache_.Find(key)) return p;
    if (!Steady(key)) return nullptr;
    // The corners outside the turned picture stay clear.
    return Bake(std::move(key), pic, w, h, false, [&] {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        // A new target texture has undefined contents, so it is cleared to transparent before the
        // turned copy goes in.
        SDL_RenderClear(renderer_);
        SDL_RenderCopyExF(renderer_, pic.texture, &copy.src, &local, copy.angle, nullptr,
                          static_cast<SDL_RendererFlip>(copy.flip));
    });
}

// Uploads a painted surface and keeps it in the cache. The surface remains the caller's. `pad`,
// `textW` and `textH` serve DrawLabel; for other pictures they are 0 and the full size.
const render::Picture* SceneRenderer::Store(std::string key, SDL_Surface* s, int pad, int textW,
                                            int textH, bool cut) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t) return nullptr;
    // Sized and turned smoothly by every renderer alike.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    render::Picture c;
    c.texture = t;
    c.w = s->w;
    c.h = s->h;
    c.pad = pad;
    c.textW = textW;
    c.textH = textH;
    c.cut = cut;
    // Opacity is judged only for this format, with pixels that can be read without locking; other
    // surfaces count as not opaque and are blended. One pixel with alpha below 255 settles it and
    // ends the scan.
    c.opaque = s->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_MUSTLOCK(s) == 0;
    for (int y = 0; c.opaque && y < s->h; ++y) {
        // The pitch is in bytes and may exceed the width times 4, so rows are found by byte offset
        // before the cast to pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                c.opaque = false;
                break;
            }
    }
    c.bytes = static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
    ++stats_.painted;
    return cache_.Put(std::move(key), c);
}

// Finds or paints the picture of a sprite name at the given size and language. The first use at a
// new size paints it, which is why DrawSprite rounds its scale to steps.
const render::Picture* SceneRenderer::SpritePicture(const std::string& name, int w, int h) {
    std::string key =
        "s|" + name + '|' + std::to_string(w) + 'x' + std::to_string(h) + '|' + language_;
    // A downloaded picture is drawn as it came; without one its name shows the generic badge.
    std::shared_ptr<const Vell::Texture2D> download;
    if (Vell::DownloadedPictures::IsDownloadName(name)) {
        download = Vell::DownloadedPictures::Find(name);
        // With the generation in the key, a newer download misses the cache and is scaled afresh.
        // The entry without one is the badge shown until the download is there.
        if (download) key += "|" + std::to_string(Vell::DownloadedPictures::Generation(name));
    }
    if (const render::Picture* p = cache_.Find(key)) return p;
    if (download)
        if (SurfacePtr s = ScaledPicture(*download, w, h))
            return Store(std::move(key), s.get(), 0, s->w, s->h);
    const SpriteArt art = DescribeSprite(name, language_);
    // Collects the names for which no art is known; the picture is still painted from the
    // description.
    if (art.kind == ArtKind::Unknown) placeholders_.insert(name);
    SurfacePtr s = PaintSprite(art, w, h, fonts_);
    if (!s) return nullptr;
    return Store(std::move(key), s.get(), 0, s->w, s->h);
}

// Translates a label into a text style in output pixels and finds or paints its picture. Lengths
// are multiplied by `scale`, and DrawLabel divides by the same value to get back to local units.
const render::Picture* SceneRenderer::LabelPicture(const engine::UILabel& l, float scale) {
    using O = engine::UILabel::Overflow;
    TextStyle st;
    st.text = ShownText(l);
    st.colorTags = l.supportEncoding;
    // At least one pixel, so that a tiny scale does not round the font size to 0.
    st.fontPx = std::max(1, static_cast<int>(std::lround(static_cast<float>(l.fontSize) * scale)));
    // Alpha is fixed at 255 because DrawLabel applies the label's alpha when drawing; otherwise
    // each step of a fade would need a picture of its own.
    st.color = {To8(l.color.r), To8(l.color.g), To8(l.color.b), 255};
    st.effect = l.effectStyle == engine::UILabel::Effect::Outline  ? TextStyle::Effect::Outline
                : l.effectStyle == engine::UILabel::Effect::Shadow ? TextStyle::Effect::Shadow
                                                                   : TextStyle::Effect::None;
    st.effectColor = {To8(l.effectColor.r), To8(l.effectColor.g), To8(l.effectColor.b),
                      To8(l.effectColor.a)};
    st.effectPx = std::max(1, static_cast<int>(std::lround(scale)));
    const int pv = static_cast<int>(l.pivot) % 3;
    switch (l.alignment) {
        case engine::UILabel::Alignment::Left:
            st.align = TextStyle::Align::Left;
            break;
        case engine::UILabel::Alignment::Right:
            st.align = TextStyle::Align::Right;
            break;
        case engine::UILabel::Alignment::Center:
            st.align = TextStyle::Align::Center;
            break;
        case engine::UILabel::Alignment::Automatic:
            // Automatic alignment follows the column of the pivot: 0 is left, 2 is right and the
            // rest is centred.
            st.align = pv == 0   ? TextStyle::Align::Left
                       : pv == 2 ? TextStyle::Align::Right
                                 : TextStyle::Align::Center;
            break;
    }
    switch (l.overflow) {
        case O::ShrinkContent:
            st.overflow = TextStyle::Overflow::Shrink;
            break;
        case O::ClampContent:
            st.overflow = TextStyle::Overflow::Clamp;
            break;
        case O::ResizeFreely:
            st.overflow = TextStyle::Overflow::ResizeFreely;
            break;
        case O::ResizeHeight:
            st.overflow = TextStyle::Overflow::ResizeHeight;
            break;
    }
    // A freely sized label has no width to keep to, so boxW stays at its default. The height below
    // is a limit only for labels that shrink or clamp their content.
    if (l.overflow != O::ResizeFreely) st.boxW = static_cast<int>(std::lround(l.width * scale));
    if (l.overflow == O::ShrinkContent || l.overflow == O::ClampContent)
        st.boxH = static_cast<int>(std::lround(l.height * scale));
    st.spacingY = static_cast<int>(std::lround(static_cast<float>(l.spacingY) * scale));
    st.maxLines = l.maxLineCount;

    // The key has to hold each style value that alters the painted result. One left out would let
    // two different labels share a picture.
    std::string key =
        "l|" + st.text + '|' + std::to_string(st.fontPx) + '|' + std::to_string(st.boxW) + 'x' +
        std::to_string(st.boxH) + '|' + std::to_string(static_cast<int>(st.effect)) + '|' +
        std::to_string(static_cast<int>(st.align)) + '|' +
        std::to_string(static_cast<int>(st.overflow)) + '|' + std::to_string(st.spacingY) + '|' +
        std::to_string(st.maxLines) + '|' + std::to_string(st.colorTags) + '|';
    for (Rgba c : {st.color, st.effectColor})
        key += std::to_string((c.r << 24) | (c.g << 16) | (c.b << 8) | c.a) + ',';
    if (const render::Picture* p = cache_.Find(key)) return p;
    TextImage img = RenderText(fonts_, st);
    if (!img.surface) return nullptr;
    // The size of the text without its outline, which DrawLabel uses for alignment, while the
    // whole surface is what gets drawn.
    const int tw = img.surface->w - 2 * img.pad, th = img.surface->h - 2 * img.pad;
    return Store(std::move(key), img.surface.get(), img.pad, tw, th, img.cut);
}

}  // namespace render
