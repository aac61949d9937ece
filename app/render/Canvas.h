#pragma once
// Small anti-aliased drawing on 32-bit ARGB surfaces, for the pictures made from sprite names:
// rounded boxes, gradients, circles, polygons, the four card suits and alpha blits.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace render {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Rgba() = default;
    constexpr Rgba(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Rgba Hex(uint32_t rgb, uint8_t a = 255) {
        return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                static_cast<uint8_t>(rgb), a};
    }
    // The colour moved towards black (f < 1) or white (f > 1).
    Rgba Shade(float f) const;
    bool operator==(const Rgba&) const = default;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A transparent ARGB8888 surface of w x h pixels (at least 1 x 1).
SurfacePtr NewSurface(int w, int h);
// The pixel at (x, y) of a 32-bit surface.
Rgba PixelAt(const SDL_Surface* s, int x, int y);

struct PointF {
    float x = 0, y = 0;
};

// Draws on a 32-bit ARGB surface; coordinates are pixels, origin top-left, y down. Shapes are
// sampled 4 x 4 times per pixel on their edges (2 x 2 on large surfaces) and composited over
// what is there.
class Canvas {
public:
    explicit Canvas(SDL_Surface* s);
    int width() const { return w_; }
    int height() const { return h_; }

    void Clear(Rgba c);
    void FillRoundRect(float x, float y, float w, float h, float radius, Rgba c);
    // Vertical gradient from `top` to `bottom`.
    void FillRoundRectGradient(float x, float y, float w, float h, float radius, Rgba top,
                               Rgba bottom);
    void StrokeRoundRect(float x, float y, float w, float h, float radius, float thickness, Rgba c);
    void FillCircle(float cx, float cy, float r, Rgba c);
    void StrokeCircle(float cx, float cy, float r, float thickness, Rgba c);
    void FillPolygon(const std::vector<PointF>& pts, Rgba c);
    // A card suit ('s', 'h', 'd', 'k') centred at (cx, cy), `size` pixels tall.
    void FillSuit(char suit, float cx, float cy, float size, Rgba c);
    // A five-pointed star.
    void FillStar(float cx, float cy, float outer, float inner, Rgba c);
    // Composites `src` with its top-left corner at (x, y).
    void Blit(const SDL_Surface* src, int x, int y);
    // Composites `src` turned by half a turn (for the second corner index of a card).
    void BlitRotated180(const SDL_Surface* src, int x, int y);

    // Fills where inside(px, py) holds within the box [x0, x1) x [y0, y1), colouring each
    // covered sample by shade(px, py).
    template <class Inside, class Shade>
    void FillWith(float x0, float y0, float x1, float y1, Inside inside, Shade shade);

private:
    void BlendPixel(int x, int y, Rgba c, float coverage);
    void BlitImpl(const SDL_Surface* src, int x, int y, bool turned);
    SDL_Surface* s_;
    int w_, h_;
};

template <class Inside, class Shade>
void Canvas::FillWith(float x0, float y0, float x1, float y1, Inside inside, Shade shade) {
    int ix0 = static_cast<int>(x0), iy0 = static_cast<int>(y0);
    int ix1 = static_cast<int>(x1 + 1), iy1 = static_cast<int>(y1 + 1);
    if (ix0 < 0) ix0 = 0;
    if (iy0 < 0) iy0 = 0;
    if (ix1 > w_) ix1 = w_;
    if (iy1 > h_) iy1 = h_;
    // Large pictures (grounds) need fewer samples for smooth edges than small ones.
    const int n = w_ * h_ > 150000 ? 2 : 4;
    for (int y = iy0; y < iy1; ++y) {
        const float fy = static_cast<float>(y);
        for (int x = ix0; x < ix1; ++x) {
            const float fx = static_cast<float>(x);
            // Corners and middle agree for every pixel but those on an edge (shapes have no
            // part thinner than half a pixel), which alone are sampled finely.
            const bool c = inside(fx + 0.5f, fy + 0.5f);
            float coverage = c ? 1.0f : 0.0f;
            if (inside(fx, fy) != c || inside(fx + 1, fy) != c || inside(fx, fy + 1) != c ||
                inside(fx + 1, fy + 1) != c) {
                int hits = 0;
                for (int sy = 0; sy < n; ++sy)
                    for (int sx = 0; sx < n; ++sx)
                        if (inside(fx + (static_cast<float>(sx) + 0.5f) / static_cast<float>(n),
                                   fy + (static_cast<float>(sy) + 0.5f) / static_cast<float>(n)))
                            ++hits;
                coverage = static_cast<float>(hits) / static_cast<float>(n * n);
            }
            if (coverage > 0) BlendPixel(x, y, shade(fx + 0.5f, fy + 0.5f), coverage);
        }
    }
}

}  // namespace render
