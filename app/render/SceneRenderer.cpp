#include "app/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/render/Art.h"
#include "app/render/Text.h"
#include "lib/Vell/DownloadedPictures.h"
#include "ui/ShellLink.h"

namespace render {

using engine::Vector2;
using engine::Vector3;

struct SceneRenderer::View {
    engine::Camera* camera = nullptr;
    SDL_Rect viewport{};  // output pixels
    const ScreenMapping* mapping = nullptr;
    // The camera's projection. As with any game engine's camera, only its position and
    // rotation place the view; its scale (a camera under a scaled UI root) plays no part.
    Vector3 position{};
    engine::Quaternion inverseRotation{};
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
    if (!(pxPerUnit > 0)) return 0;
    const float steps = std::round(std::log2(pxPerUnit) * 4);
    return std::exp2(steps / 4);
}

SDL_Rect Intersect(SDL_Rect a, SDL_Rect b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) return {0, 0, 0, 0};
    return r;
}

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

uint8_t To8(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

int PanelDepth(const engine::UIWidget& w) {
    const engine::UIPanel* p = w.panel();
    return p ? p->depth : 0;
}

// The unit square [0, 1] x [0, 1] (y up) cut to the part a filled sprite shows, as a fan of
// points around `centre` (radial fills) or as a rectangle.
struct FillShape {
    bool fan = false;
    Vector2 centre{};
    std::vector<Vector2> pts;
};

Vector2 RayToSquare(Vector2 c, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (0 - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (0 - c.y) / dy);
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

FillShape MakeFill(const engine::UISprite& s) {
    using D = engine::UISprite::FillDirection;
    FillShape f;
    const float a = std::clamp(s.fillAmount, 0.0f, 1.0f);
    if (s.type != engine::UISprite::Type::Filled || a >= 1) {
        f.pts = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        return f;
    }
    if (a <= 0) return f;
    if (s.fillDirection == D::Horizontal) {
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
    const float dir = s.invert ? 1.0f : -1.0f;
    if (s.invert && s.fillDirection == D::Radial180) start = 0;
    if (s.invert && s.fillDirection == D::Radial90) start = 0;
    const float sweep = a * total;
    // Both ends of the sweep and every corner of the square passed on the way.
    std::vector<float> angles{0.0f, sweep};
    for (int k = 0; k < 8; ++k) {
        const float corner = 0.7853982f + static_cast<float>(k) * kHalfPi;  // 45 deg + k * 90
        const float rel = dir > 0 ? corner - start : start - corner;
        const float wrapped = std::fmod(std::fmod(rel, 4 * kHalfPi) + 4 * kHalfPi, 4 * kHalfPi);
        if (wrapped > 0 && wrapped < sweep) angles.push_back(wrapped);
    }
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    f.fan = true;
    for (float t : angles) f.pts.push_back(RayToSquare(f.centre, start + dir * t));
    return f;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontSet& fonts)
    : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SceneRenderer::~SceneRenderer() {
    ClearCache();
}

void SceneRenderer::ClearCache() {
    for (auto& [k, c] : cache_) SDL_DestroyTexture(c.texture);
    cache_.clear();
    stats_.cachedBytes = 0;
    stats_.cachedPictures = 0;
}

namespace {

// What a frame shows, folded into 64 bits: every enabled widget's identity, picture or text,
// transform, size, pivot, colour, alpha and depth, the cameras' views and the output size.
struct Fold {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    // A picture's name and, for a download, which picture it shows now.
    void AddPicture(const std::string& name) {
        Add(name);
        if (Vell::DownloadedPictures::IsDownloadName(name))
            Add(Vell::DownloadedPictures::Generation(name));
    }
};

// A downloaded picture scaled to w x h pixels.
SurfacePtr ScaledPicture(const Vell::Texture2D& picture, int w, int h) {
    if (picture.width() <= 0 || picture.height() <= 0) return nullptr;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture.pixels().data()), picture.width(), picture.height(), 32,
        picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!src) return nullptr;
    SurfacePtr from(src);
    SurfacePtr out = NewSurface(w, h);
    if (!out) return nullptr;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(src, nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

uint64_t FrameSignature(engine::Runtime& rt, int outW, int outH) {
    Fold f;
    f.Add(outW);
    f.Add(outH);
    f.Add(rt.screenWidth);
    f.Add(rt.screenHeight);
    f.Add(Language::IsJapanese(true));
    for (engine::Camera* c : rt.FindObjectsOfType<engine::Camera>()) {
        if (!c->enabled()) continue;
        f.Add(c);
        f.Add(c->transform()->localToWorldMatrix());
        f.Add(c->orthographicSize);
        f.Add(c->depth);
        f.Add(c->pixelRect());
        f.Add(c->backgroundColor);
    }
    for (engine::UIWidget* w : rt.FindObjectsOfType<engine::UIWidget>()) {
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
        for (engine::Transform* t = w->transform(); t; t = t->parent())
            if (auto* p = t->gameObject()->GetComponent<engine::UIPanel>();
                p && p->clipping == engine::UIPanel::Clipping::SoftClip) {
                f.Add(t->localToWorldMatrix());
                f.Add(p->clipCenter);
                f.Add(p->clipOffset);
                f.Add(p->clipSize);
            }
        if (auto* l = dynamic_cast<engine::UILabel*>(w)) {
            f.Add(l->text);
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
    return f.h | 1;  // never 0, which stands for "draw whatever it shows"
}

}  // namespace

bool SceneRenderer::Draw(engine::Runtime& rt, int outW, int outH) {
    if (skipUnchanged) {
        const uint64_t sig = FrameSignature(rt, outW, outH);
        if (sig == lastSignature_) {
            ++stats_.skipped;
            return false;
        }
        lastSignature_ = sig;
    }
    ++frame_;
    // Pictures whose names carry no language are lettered in the player's button language.
    language_ = Language::IsJapanese(true) ? 'j' : 'e';
    stats_.widgets = 0;
    stats_.painted = 0;
    drawnLabels_.clear();
    mapping_.box = Letterbox(outW, outH);
    maxPicture_ = std::clamp(2 * std::max(outW, outH), 64, 4096);
    mapping_.screenW = std::max(1, rt.screenWidth);
    mapping_.screenH = std::max(1, rt.screenHeight);

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    std::vector<engine::Camera*> cams;
    for (engine::Camera* c : rt.FindObjectsOfType<engine::Camera>())
        if (c->enabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(),
                     [](engine::Camera* a, engine::Camera* b) { return a->depth < b->depth; });
    if (cams.empty()) return true;
    engine::Camera* mainCam = engine::Camera::main();

    struct Item {
        engine::UIWidget* w;
        engine::Camera* cam;
        int panelDepth;
        size_t order;
    };
    std::vector<Item> items;
    size_t order = 0;
    for (engine::UIWidget* w : rt.FindObjectsOfType<engine::UIWidget>()) {
        if (!w->enabled()) continue;
        engine::Transform* root = w->transform()->root();
        engine::Camera* cam = nullptr;
        for (engine::Camera* c : cams)
            if (c->transform()->root() == root) {
                cam = c;
                break;
            }
        if (!cam) cam = mainCam;
        if (cam) items.push_back({w, cam, PanelDepth(*w), order++});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        return a.w->depth < b.w->depth;
    });

    const SDL_Rect box{mapping_.box.x, mapping_.box.y, mapping_.box.w, mapping_.box.h};
    bool first = true;
    for (engine::Camera* cam : cams) {
        const engine::Rect pr = cam->pixelRect();
        const Vector2 tl = mapping_.ToOutput({pr.x, pr.y + pr.height});
        const Vector2 br = mapping_.ToOutput({pr.x + pr.width, pr.y});
        View view;
        view.mapping = &mapping_;
        view.Set(cam);
        view.viewport = Intersect(
            box, {static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)),
                  static_cast<int>(std::lround(br.x - tl.x)),
                  static_cast<int>(std::lround(br.y - tl.y))});
        if (view.viewport.w <= 0 || view.viewport.h <= 0) continue;
        if (first) {
            const engine::Color bg = cam->backgroundColor;
            SDL_SetRenderDrawColor(renderer_, To8(bg.r), To8(bg.g), To8(bg.b), 255);
            SDL_RenderFillRect(renderer_, &view.viewport);
            first = false;
        }
        for (const Item& it : items)
            if (it.cam == cam) DrawWidget(view, *it.w);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    Evict();
    stats_.cachedPictures = cache_.size();
    return true;
}

bool SceneRenderer::SetClip(const View& view, engine::UIWidget& w) {
    SDL_Rect clip = view.viewport;
    for (engine::Transform* t = w.transform(); t; t = t->parent()) {
        auto* p = t->gameObject()->GetComponent<engine::UIPanel>();
        if (!p || p->clipping != engine::UIPanel::Clipping::SoftClip) continue;
        const engine::Matrix4x4 m = t->localToWorldMatrix();
        const Vector2 c = p->clipCenter + p->clipOffset, h = p->clipSize * 0.5f;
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

void SceneRenderer::DrawSprite(const View& view, engine::UIWidget& w, const std::string& name,
                               const engine::UISprite* sprite) {
    const engine::Matrix4x4 m = w.transform()->localToWorldMatrix();
    const Vector2 off = w.pivotOffset();
    const float W = static_cast<float>(w.width), H = static_cast<float>(w.height);
    auto local = [&](Vector2 u) { return Vector2{off.x + u.x * W, off.y + u.y * H}; };
    // Output pixels per local unit, measured along both sides of the widget.
    const SDL_FPoint o = view.ToOutput(m, local({0, 0}));
    const SDL_FPoint ox = view.ToOutput(m, local({1, 0}));
    const SDL_FPoint oy = view.ToOutput(m, local({0, 1}));
    const float sideX = std::hypot(ox.x - o.x, ox.y - o.y) / W;
    const float sideY = std::hypot(oy.x - o.x, oy.y - o.y) / H;
    const float scale = Bucket(std::max(sideX, sideY));
    if (scale <= 0) return;
    const SDL_FPoint corner[4] = {o, ox, view.ToOutput(m, local({1, 1})), oy};
    if (!Visible(corner)) return;
    const int pw = std::clamp(static_cast<int>(std::lround(W * scale)), 1, maxPicture_);
    const int ph = std::clamp(static_cast<int>(std::lround(H * scale)), 1, maxPicture_);
    const Cached* pic = Picture(name, pw, ph);
    if (!pic) return;

    FillShape fill;
    if (sprite) {
        fill = MakeFill(*sprite);
    } else {
        fill.pts = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    }
    if (fill.pts.size() < (fill.fan ? 2u : 3u)) return;
    const bool flip = sprite && sprite->flipX;
    const float alpha = w.finalAlpha();
    const SDL_Color col{To8(w.color.r), To8(w.color.g), To8(w.color.b), To8(alpha)};
    auto vertex = [&](Vector2 u) {
        SDL_Vertex v;
        v.position = view.ToOutput(m, local(u));
        v.color = col;
        v.tex_coord = {flip ? 1 - u.x : u.x, 1 - u.y};
        return v;
    };
    verts_.clear();
    indices_.clear();
    if (fill.fan) {
        verts_.push_back(vertex(fill.centre));
        for (Vector2 p : fill.pts) verts_.push_back(vertex(p));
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

void SceneRenderer::DrawLabel(const View& view, engine::UILabel& l) {
    const engine::Matrix4x4 m = l.transform()->localToWorldMatrix();
    const SDL_FPoint o = view.ToOutput(m, {0, 0});
    const SDL_FPoint oy = view.ToOutput(m, {0, 1});
    const float scale = Bucket(std::hypot(oy.x - o.x, oy.y - o.y));
    if (scale <= 0) return;
    // Letters beyond a few hundred pixels are a zoom, not a size to draw them at.
    if (static_cast<float>(l.fontSize) * scale > static_cast<float>(maxPicture_) / 4) return;
    if (l.overflow != engine::UILabel::Overflow::ResizeFreely) {
        const Vector2 off = l.pivotOffset();
        const float W = static_cast<float>(l.width), H = static_cast<float>(l.height);
        const SDL_FPoint corner[4] = {view.ToOutput(m, off), view.ToOutput(m, {off.x + W, off.y}),
                                      view.ToOutput(m, {off.x + W, off.y + H}),
                                      view.ToOutput(m, {off.x, off.y + H})};
        if (!Visible(corner)) return;
    }
    const Cached* pic = LabelPicture(l, scale);
    if (!pic) return;

    // Where the letters go, in the label's local units. A label that sizes itself keeps its
    // pivot at its origin; the others write into their own box.
    using O = engine::UILabel::Overflow;
    const int pv = static_cast<int>(l.pivot);
    const float fx = static_cast<float>(pv % 3) * 0.5f;         // 0 left .. 1 right
    const float fy = 1.0f - static_cast<float>(pv / 3) * 0.5f;  // 1 top .. 0 bottom
    const float tw = static_cast<float>(pic->textW) / scale,
                th = static_cast<float>(pic->textH) / scale;
    const float pad = static_cast<float>(pic->pad) / scale;
    const Vector2 off = l.pivotOffset();
    const float boxH = l.overflow == O::ResizeFreely || l.overflow == O::ResizeHeight
                           ? th
                           : static_cast<float>(l.height);
    float left = l.overflow == O::ResizeFreely ? -tw * fx : off.x;
    const float boxBottom =
        l.overflow == O::ResizeFreely || l.overflow == O::ResizeHeight ? -boxH * fy : off.y;
    // Vertically the text block sits at the top, middle or bottom of the box by the pivot.
    const float top = boxBottom + boxH - (boxH - th) * (1 - fy);
    left -= pad;
    const float x0 = left, x1 = left + static_cast<float>(pic->w) / scale;
    const float y1 = top + pad, y0 = y1 - static_cast<float>(pic->h) / scale;

    const SDL_Color col{255, 255, 255, To8(l.finalAlpha())};
    auto vertex = [&](float x, float y, float u, float v) {
        SDL_Vertex vx;
        vx.position = view.ToOutput(m, {x, y});
        vx.color = col;
        vx.tex_coord = {u, v};
        return vx;
    };
    verts_ = {vertex(x0, y0, 0, 1), vertex(x1, y0, 1, 1), vertex(x1, y1, 1, 0),
              vertex(x0, y1, 0, 0)};
    indices_ = {0, 1, 2, 0, 2, 3};
    // The letters alone (without their outline), for checks of where text went.
    const SDL_FPoint a = view.ToOutput(m, {x0 + pad, y0 + pad}),
                     b = view.ToOutput(m, {x1 - pad, y1 - pad});
    drawnLabels_.push_back({&l, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                            std::max(a.y, b.y), pic->cut});
    Submit(*pic);
}

void SceneRenderer::Submit(const Cached& pic) {
    ++stats_.widgets;
    // An opaque picture drawn upright at full alpha needs no blending (grounds, cards).
    const bool upright =
        verts_.size() == 4 && std::fabs(verts_[0].position.y - verts_[1].position.y) < 0.01f;
    SDL_SetTextureBlendMode(pic.texture, pic.opaque && upright && verts_[0].color.a == 255
                                             ? SDL_BLENDMODE_NONE
                                             : SDL_BLENDMODE_BLEND);
    // A rectangle on the output (upright or turned, maybe mirrored) is a copy of the picture,
    // which renderers do faster than triangles; other shapes are triangles. SDL's software
    // renderer turns a picture for each copy, which costs more than its triangles do.
    if (verts_.size() == 4 && indices_.size() == 6) {
        const SDL_Vertex &a = verts_[0], &b = verts_[1], &c = verts_[2], &d = verts_[3];
        const float ex = b.position.x - a.position.x, ey = b.position.y - a.position.y;
        const float fx = d.position.x - a.position.x, fy = d.position.y - a.position.y;
        const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
        auto same = [](float p, float q) { return std::fabs(p - q) < 0.01f; };
        const bool rectangle =
            w > 0.5f && h > 0.5f && std::fabs(ex * fx + ey * fy) < 0.01f * w * h &&
            same(c.position.x, b.position.x + fx) && same(c.position.y, b.position.y + fy);
        if (rectangle && same(a.tex_coord.y, b.tex_coord.y) && same(a.tex_coord.x, d.tex_coord.x) &&
            (!software_ || std::fabs(ey) < 0.01f)) {
            const float u0 = std::min(a.tex_coord.x, b.tex_coord.x),
                        u1 = std::max(a.tex_coord.x, b.tex_coord.x);
            const float v0 = std::min(a.tex_coord.y, d.tex_coord.y),
                        v1 = std::max(a.tex_coord.y, d.tex_coord.y);
            const SDL_Rect src{static_cast<int>(std::lround(u0 * pic.w)),
                               static_cast<int>(std::lround(v0 * pic.h)),
                               static_cast<int>(std::lround((u1 - u0) * pic.w)),
                               static_cast<int>(std::lround((v1 - v0) * pic.h))};
            if (src.w <= 0 || src.h <= 0) return;
            // The rectangle's x runs from a to b; its top is `up` from there.
            const float cx = (a.position.x + c.position.x) * 0.5f,
                        cy = (a.position.y + c.position.y) * 0.5f;
            const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
            const float upX = ey / w, upY = -ex / w;
            int flip = SDL_FLIP_NONE;
            if (b.tex_coord.x < a.tex_coord.x) flip |= SDL_FLIP_HORIZONTAL;
            if ((fx * upX + fy * upY) * (a.tex_coord.y - d.tex_coord.y) < 0)
                flip |= SDL_FLIP_VERTICAL;
            double angle = std::atan2(ey, ex) * 57.29577951308232;
            if (std::fabs(angle) < 0.01) angle = 0;
            SDL_SetTextureColorMod(pic.texture, a.color.r, a.color.g, a.color.b);
            SDL_SetTextureAlphaMod(pic.texture, a.color.a);
            SDL_RenderCopyExF(renderer_, pic.texture, &src, &dst, angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
            return;
        }
    }
    SDL_SetTextureColorMod(pic.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pic.texture, 255);
    SDL_RenderGeometry(renderer_, pic.texture, verts_.data(), static_cast<int>(verts_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

const SceneRenderer::Cached* SceneRenderer::Store(std::string key, SDL_Surface* s, int pad,
                                                  int textW, int textH, bool cut) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t) return nullptr;
    Cached c;
    c.texture = t;
    c.w = s->w;
    c.h = s->h;
    c.pad = pad;
    c.textW = textW;
    c.textH = textH;
    c.cut = cut;
    c.lastUse = frame_;
    c.opaque = s->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_MUSTLOCK(s) == 0;
    for (int y = 0; c.opaque && y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                c.opaque = false;
                break;
            }
    }
    c.bytes = static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
    stats_.cachedBytes += c.bytes;
    ++stats_.painted;
    auto [it, inserted] = cache_.insert_or_assign(std::move(key), c);
    return &it->second;
}

const SceneRenderer::Cached* SceneRenderer::Picture(const std::string& name, int w, int h) {
    std::string key =
        "s|" + name + '|' + std::to_string(w) + 'x' + std::to_string(h) + '|' + language_;
    // A downloaded picture is drawn as it came; without one its name shows the generic badge.
    std::shared_ptr<const Vell::Texture2D> download;
    if (Vell::DownloadedPictures::IsDownloadName(name)) {
        download = Vell::DownloadedPictures::Find(name);
        if (download) key += "|" + std::to_string(Vell::DownloadedPictures::Generation(name));
    }
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUse = frame_;
        return &it->second;
    }
    if (download)
        if (SurfacePtr s = ScaledPicture(*download, w, h))
            return Store(std::move(key), s.get(), 0, s->w, s->h);
    const SpriteArt art = DescribeSprite(name, language_);
    if (art.kind == ArtKind::Unknown) placeholders_.insert(name);
    SurfacePtr s = PaintSprite(art, w, h, fonts_);
    if (!s) return nullptr;
    return Store(std::move(key), s.get(), 0, s->w, s->h);
}

const SceneRenderer::Cached* SceneRenderer::LabelPicture(const engine::UILabel& l, float scale) {
    using O = engine::UILabel::Overflow;
    TextStyle st;
    st.text = l.text;
    st.colorTags = l.supportEncoding;
    st.fontPx = std::max(1, static_cast<int>(std::lround(static_cast<float>(l.fontSize) * scale)));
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
    if (l.overflow != O::ResizeFreely) st.boxW = static_cast<int>(std::lround(l.width * scale));
    if (l.overflow == O::ShrinkContent || l.overflow == O::ClampContent)
        st.boxH = static_cast<int>(std::lround(l.height * scale));
    st.spacingY = static_cast<int>(std::lround(static_cast<float>(l.spacingY) * scale));
    st.maxLines = l.maxLineCount;

    std::string key =
        "l|" + st.text + '|' + std::to_string(st.fontPx) + '|' + std::to_string(st.boxW) + 'x' +
        std::to_string(st.boxH) + '|' + std::to_string(static_cast<int>(st.effect)) + '|' +
        std::to_string(static_cast<int>(st.align)) + '|' +
        std::to_string(static_cast<int>(st.overflow)) + '|' + std::to_string(st.spacingY) + '|' +
        std::to_string(st.maxLines) + '|' + std::to_string(st.colorTags) + '|';
    for (Rgba c : {st.color, st.effectColor})
        key += std::to_string((c.r << 24) | (c.g << 16) | (c.b << 8) | c.a) + ',';
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUse = frame_;
        return &it->second;
    }
    TextImage img = RenderText(fonts_, st);
    if (!img.surface) return nullptr;
    const int tw = img.surface->w - 2 * img.pad, th = img.surface->h - 2 * img.pad;
    return Store(std::move(key), img.surface.get(), img.pad, tw, th, img.cut);
}

void SceneRenderer::Evict() {
    if (stats_.cachedBytes <= cacheLimitBytes) return;
    std::vector<std::pair<uint64_t, std::string>> byAge;
    for (auto& [k, c] : cache_)
        if (c.lastUse < frame_) byAge.emplace_back(c.lastUse, k);
    std::sort(byAge.begin(), byAge.end());
    for (auto& [use, k] : byAge) {
        if (stats_.cachedBytes <= cacheLimitBytes * 3 / 4) break;
        auto it = cache_.find(k);
        stats_.cachedBytes -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        cache_.erase(it);
    }
}

}  // namespace render
