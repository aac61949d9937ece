/*
 * Chooses which camera draws and converts points between world, viewport and screen space for an
 * orthographic view. Viewport coordinates run from 0 to 1 across the camera's rectangle, and
 * conversions between screen and world pass through them. The screen size is read again on each
 * call, so a resize takes effect at once.
 */
#include <engine/Camera.h>
#include <engine/Runtime.h>

#include <algorithm>

namespace engine {

Camera* Camera::main() {
    auto cams = Runtime::Current().FindObjectsOfType<Camera>();
    for (Camera* c : cams)
        if (c->enabled() && c->gameObject()->tag() == "MainCamera") return c;
    // No enabled camera carries the tag: the first enabled one serves, and null is the answer when
    // there is none.
    for (Camera* c : cams)
        if (c->enabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::DrawingOrder(std::vector<Camera*> cams) {
    std::erase_if(cams, [](const Camera* c) { return !c->enabled(); });
    // Stable, so that cameras of equal depth keep the order they came in.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

Camera* Camera::DrawerOf(const Transform* root, const std::vector<Camera*>& drawing,
                         Camera* fallback) {
    // The list is expected in drawing order, so of several cameras under one root the lowest depth
    // wins.
    for (Camera* c : drawing)
        if (c->transform()->root() == root) return c;
    return fallback;
}

Camera* Camera::DrawerOf(GameObject& go) {
    return DrawerOf(go.transform()->root(),
                    DrawingOrder(Runtime::Current().FindObjectsOfType<Camera>()), main());
}

Rect Camera::pixelRect() const {
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    // rect holds fractions of the screen: a width of 0.5 on a screen 800 wide gives 400 pixels.
    return {rect.x * W, rect.y * H, rect.width * W, rect.height * H};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    // orthographicSize is half the view's height. With size 5 and aspect 2, viewport (1, 0.5)
    // becomes local (10, 0).
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    const Vector3 local{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, v.z};
    // A camera's view follows its position and rotation, never its scale.
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    // Takes off the position before the rotation, the reverse of ViewportToWorldPoint; z stays the
    // depth along the camera's own axis.
    const Vector3 local = transform()->rotation().Inverse() * (w - transform()->position());
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {(local.x / halfW + 1) * 0.5f, (local.y / halfH + 1) * 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    Rect r = pixelRect();
    // An empty rectangle gives 0 rather than a division by zero.
    return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0,
            p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(p));
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

}  // namespace engine
