/*
 * Draws shapes in software, straight into the pixels of an SDL surface. Most shapes go to FillWith
 * as a bounding box, a test for whether a point lies inside and a function giving the colour at a
 * point, while blits walk the source picture and blend it pixel by pixel. Clear and the
 * full-ground gradient overwrite the target instead of blending. The blending and gradient code
 * packs pixels as 32-bit ARGB with straight alpha, so a canvas needs a surface in the format that
 * NewSurface creates.
 */
#include "app/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace render {

namespace {

// Clamping comes before the added half, so the largest value is 255.5, which truncates to 255 and
// cannot wrap to 0.
uint8_t Clamp8(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Inside a rounded box (corner radius r).
bool InRoundRect(float px, float py, float x, float y, float w, float h, float r) {
    // Left and top edges belong to the box, right and bottom ones do not, so boxes side by side
    // never both claim a point. A box of zero or negative size contains nothing, which
    // StrokeRoundRect relies on.
    if (px < x || py < y || px >= x + w || py >= y + h) return false;
    // A radius above half the shorter side would put the lower bound of the clamps below above the
    // upper one, which is undefined for std::clamp.
    r = std::min(r, std::min(w, h) * 0.5f);
    // Takes the nearest point of the box shrunk by r and measures the distance to it. In a 20 x 10
    // box at the origin with r = 4, the point (1, 1) is nearest to (4, 4); 9 + 9 = 18 exceeds 16,
    // so it is outside the corner.
    const float cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
    const float dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= r * r;
}

// Even-odd rule: each edge crossed to the right of the point flips the answer, so doubly covered
// areas of a self-crossing outline count as outside.
bool InPolygon(const std::vector<PointF>& pts, float px, float py) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const PointF& a = pts[i];
        const PointF& b = pts[j];
        // The first test skips horizontal edges, which keeps the division from being by zero, and
        // its one-sided comparison stops a vertex shared by two edges from being counted twice.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool InCircle(float px, float py, float cx, float cy, float r) {
    const float dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= r * r;
}

// Suit shapes in unit space: centre (0, 0), about -0.5 .. 0.5 each way, y down.
bool InSuit(char suit, float x, float y) {
    // A point is outside when it lies on different sides of the three edges. Points on an edge
    // count as inside, and the corners may be given in either winding order.
    auto tri = [](float px, float py, PointF a, PointF b, PointF c) {
        auto side = [](PointF p, PointF q, float sx, float sy) {
            return (q.x - p.x) * (sy - p.y) - (q.y - p.y) * (sx - p.x);
        };
        const float d1 = side(a, b, px, py), d2 = side(b, c, px, py), d3 = side(c, a, px, py);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        return !(neg && pos);
    };
    switch (suit) {
        case 'd':
            return std::fabs(x) / 0.38f + std::fabs(y) / 0.5f <= 1.0f;
        case 'h':
            return InCircle(x, y, -0.22f, -0.2f, 0.25f) || InCircle(x, y, 0.22f, -0.2f, 0.25f) ||
                   tri(x, y, {-0.465f, -0.12f}, {0.465f, -0.12f}, {0, 0.48f});
        case 's':
            return InCircle(x, y, -0.215f, 0.1f, 0.23f) || InCircle(x, y, 0.215f, 0.1f, 0.23f) ||
                   tri(x, y, {-0.44f, 0.16f}, {0.44f, 0.16f}, {0, -0.5f}) ||
                   tri(x, y, {0, 0.05f}, {-0.17f, 0.5f}, {0.17f, 0.5f});
        case 'k':
            // Three leaves, a small circle closing the gap between them, and a triangular stem.
            return InCircle(x, y, 0, -0.25f, 0.21f) || InCircle(x, y, -0.24f, 0.09f, 0.21f) ||
                   InCircle(x, y, 0.24f, 0.09f, 0.21f) || InCircle(x, y, 0, 0.02f, 0.12f) ||
                   tri(x, y, {0, -0.05f}, {-0.16f, 0.5f}, {0.16f, 0.5f});
        default:
            return false;
    }
}

}  // namespace

// Up to 1 the factor scales towards black; above 1 it moves towards white, reached at 2. A channel
// of 100 at 1.5 becomes 100 + 155 * 0.5 = 177.5, stored as 178. Alpha is kept.
Rgba Rgba::Shade(float f) const {
    if (f <= 1) return {Clamp8(r * f), Clamp8(g * f), Clamp8(b * f), a};
    const float t = std::min(f - 1, 1.0f);
    return {Clamp8(r + (255 - r) * t), Clamp8(g + (255 - g) * t), Clamp8(b + (255 - b) * t), a};
}

SurfacePtr NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    // Starts fully transparent, so the first colour drawn on a pixel is stored unmixed by
    // BlendPixel.
    if (s) SDL_FillRect(s, nullptr, 0);
    return SurfacePtr(s);
}

Rgba PixelAt(const SDL_Surface* s, int x, int y) {
    // A missing surface or a position outside it reads as transparent, so callers need no bounds
    // check of their own.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    uint32_t v = 0;
    // Copies four bytes whatever the format, so the surface must have 32-bit pixels.
    std::memcpy(&v, row + x * 4, 4);
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888)
        return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 24)};
    Rgba c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

Canvas::Canvas(SDL_Surface* s) : s_(s), w_(s ? s->w : 0), h_(s ? s->h : 0) {}

void Canvas::Clear(Rgba c) {
    SDL_FillRect(s_, nullptr, SDL_MapRGBA(s_->format, c.r, c.g, c.b, c.a));
}

// Source-over blending of one pixel, with coverage scaling the colour's alpha. There is no bounds
// check here: the caller must keep x and y inside the surface, as BlitImpl does.
void Canvas::BlendPixel(int x, int y, Rgba c, float coverage) {
    auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s_->pixels) + y * s_->pitch) + x;
    const float sa = c.a / 255.0f * coverage;
    if (sa <= 0) return;
    const uint32_t d = *p;
    if (sa >= 1 || (d >> 24) == 0) {
        // Covering, or over nothing: the colour as it is.
        *p = (static_cast<uint32_t>(Clamp8(sa * 255)) << 24) | (static_cast<uint32_t>(c.r) << 16) |
             (static_cast<uint32_t>(c.g) << 8) | c.b;
        return;
    }
    const float da = ((d >> 24) & 0xff) / 255.0f;
    const float oa = sa + da * (1 - sa);
    // Weights both colours by their alpha and divides by the resulting alpha to get back to
    // straight colour. 200 at half alpha over 100 at half alpha gives (100 + 25) / 0.75, stored as
    // 167.
    auto mix = [&](float sc, uint32_t shift) {
        const float dc = static_cast<float>((d >> shift) & 0xff);
        return Clamp8((sc * sa + dc * da * (1 - sa)) / oa);
    };
    const uint8_t r = mix(c.r, 16), g = mix(c.g, 8), b = mix(c.b, 0);
    *p = (static_cast<uint32_t>(Clamp8(oa * 255)) << 24) | (static_cast<uint32_t>(r) << 16) |
         (static_cast<uint32_t>(g) << 8) | b;
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float r, Rgba c) {
    FillWith(
        x, y, x + w, y + h, [&](float px, float py) { return InRoundRect(px, py, x, y, w, h, r); },
        [&](float, float) { return c; });
}

void Canvas::FillRoundRectGradient(float x, float y, float w, float h, float r, Rgba top,
                                   Rgba bottom) {
    // Only an opaque, square-cornered box covering the whole canvas may take this path, since it
    // overwrites pixels without testing the shape or reading what was there.
    if (r <= 0 && top.a == 255 && bottom.a == 255 && x <= 0 && y <= 0 && x + w >= w_ &&
        y + h >= h_) {
        // A ground over the whole picture: one colour per row.
        for (int row = 0; row < h_; ++row) {
            // Samples at the middle of the row and measures from y, so a box that starts above the
            // canvas shows the right part of its gradient.
            const float t =
                h > 0 ? std::clamp((static_cast<float>(row) + 0.5f - y) / h, 0.0f, 1.0f) : 0;
            auto lerp = [t](uint8_t a, uint8_t b) { return Clamp8(a + (b - a) * t); };
            const uint32_t v = 0xff000000u | (static_cast<uint32_t>(lerp(top.r, bottom.r)) << 16) |
                               (static_cast<uint32_t>(lerp(top.g, bottom.g)) << 8) |
                               lerp(top.b, bottom.b);
            auto* p =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s_->pixels) + row * s_->pitch);
            std::fill(p, p + w_, v);
        }
        return;
    }
    FillWith(
        x, y, x + w, y + h, [&](float px, float py) { return InRoundRect(px, py, x, y, w, h, r); },
        [&](float, float py) {
            const float t = h > 0 ? std::clamp((py - y) / h, 0.0f, 1.0f) : 0;
            auto lerp = [t](uint8_t a, uint8_t b) { return Clamp8(a + (b - a) * t); };
            return Rgba{lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b),
                        lerp(top.a, bottom.a)};
        });
}

void Canvas::StrokeRoundRect(float x, float y, float w, float h, float r, float t, Rgba c) {
    FillWith(
        x, y, x + w, y + h,
        [&](float px, float py) {
            // The band lies wholly inside the box. Reducing the inner radius by t keeps its width
            // even round the corners, and once t reaches half the shorter side the inner box is
            // empty and the whole shape is filled.
            return InRoundRect(px, py, x, y, w, h, r) &&
                   !InRoundRect(px, py, x + t, y + t, w - 2 * t, h - 2 * t, std::max(r - t, 0.0f));
        },
        [&](float, float) { return c; });
}

void Canvas::FillCircle(float cx, float cy, float r, Rgba c) {
    FillWith(
        cx - r, cy - r, cx + r, cy + r,
        [&](float px, float py) { return InCircle(px, py, cx, cy, r); },
        [&](float, float) { return c; });
}

void Canvas::StrokeCircle(float cx, float cy, float r, float t, Rgba c) {
    FillWith(
        cx - r, cy - r, cx + r, cy + r,
        [&](float px, float py) {
            return InCircle(px, py, cx, cy, r) && !InCircle(px, py, cx, cy, r - t);
        },
        [&](float, float) { return c; });
}

void Canvas::FillPolygon(const std::vector<PointF>& pts, Rgba c) {
    // Fewer than three points enclose no area, and the return also protects the read of pts[0]
    // below.
    if (pts.size() < 3) return;
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const PointF& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    FillWith(
        x0, y0, x1, y1, [&](float px, float py) { return InPolygon(pts, px, py); },
        [&](float, float) { return c; });
}

void Canvas::FillSuit(char suit, float cx, float cy, float size, Rgba c) {
    const float half = size * 0.5f;
    // Dividing by size maps the pixel into the unit space of InSuit, so a suit keeps its
    // proportions at any size.
    FillWith(
        cx - half, cy - half, cx + half, cy + half,
        [&](float px, float py) { return InSuit(suit, (px - cx) / size, (py - cy) / size); },
        [&](float, float) { return c; });
}

void Canvas::FillStar(float cx, float cy, float outer, float inner, Rgba c) {
    std::vector<PointF> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 ? inner : outer;
        // Starts at -90 degrees, which is straight up because y points down, and steps 36 degrees,
        // alternating outer tips with inner notches.
        const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    FillPolygon(pts, c);
}

void Canvas::Blit(const SDL_Surface* src, int x, int y) {
    BlitImpl(src, x, y, false);
}

void Canvas::BlitRotated180(const SDL_Surface* src, int x, int y) {
    BlitImpl(src, x, y, true);
}

void Canvas::BlitImpl(const SDL_Surface* src, int x, int y, bool turned) {
    if (!src) return;
    const bool argb = src->format->format == SDL_PIXELFORMAT_ARGB8888;
    for (int sy = 0; sy < src->h; ++sy) {
        // Mirroring both rows and columns makes the half turn. With a source 10 high at y = 5, row
        // 0 lands on 14 when turned and on 5 otherwise.
        const int dy = turned ? y + src->h - 1 - sy : y + sy;
        // Clipping here and on dx lets a picture hang over any edge and meets BlendPixel's need
        // for valid positions.
        if (dy < 0 || dy >= h_) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = turned ? x + src->w - 1 - sx : x + sx;
            if (dx < 0 || dx >= w_) continue;
            // A quick way past clear pixels that works only where alpha is known to be the top
            // byte; other formats are decoded first and checked after PixelAt.
            if (argb && (row[sx] >> 24) == 0) continue;
            const Rgba c = PixelAt(src, sx, sy);
            if (c.a) BlendPixel(dx, dy, c, 1);
        }
    }
}

}  // namespace render
