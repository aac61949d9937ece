#pragma once
// Integer points and conversions between points, vectors and rectangles.
#include <engine/Math.h>

#include <string>

namespace Vellora::Basic {

struct Point {
    int x = 0, y = 0;
    static Point One() { return {1, 1}; }
    void Set(Point p) { *this = p; }
    void Set(int x_, int y_) { x = x_, y = y_; }
    // Each truncated toward zero.
    void Set(float x_, float y_) { x = static_cast<int>(x_), y = static_cast<int>(y_); }
    // "(3, -1)".
    std::string ToString() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    bool operator==(const Point&) const = default;
    bool Equals(const Point& o) const { return *this == o; }
    // (x + y) XOR (x - y), wrapping at 32 bits.
    int GetHashCode() const {
        uint32_t a = static_cast<uint32_t>(x), b = static_cast<uint32_t>(y);
        return static_cast<int>((a + b) ^ (a - b));
    }
};

struct Vector {
    static engine::Vector3 Clone(engine::Vector3 v) { return v; }
    static engine::Vector2 ToVector2(const engine::Rect& r) { return {r.x, r.y}; }
    static engine::Vector3 ToVector3(Point p) {
        return {static_cast<float>(p.x), static_cast<float>(p.y), 0};
    }
    // The width becomes the third component.
    static engine::Vector3 ToVector3(const engine::Rect& r) { return {r.x, r.y, r.width}; }
    static Point ToPoint(engine::Vector2 v) {
        Point p;
        p.Set(v.x, v.y);
        return p;
    }
    // Width = the third component, height 0.
    static engine::Rect ToRect(engine::Vector3 v) { return {v.x, v.y, v.z, 0}; }
    static engine::Rect ToRect(engine::Vector2 v) { return {v.x, v.y, 0, 0}; }
};

}  // namespace Vellora::Basic
