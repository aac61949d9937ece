#pragma once
// Orthographic cameras: screen <-> world conversion and a normalised viewport.
#include <engine/Object.h>

namespace engine {

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 1;  // half the view height in world units
    float nearClipPlane = -10;
    float farClipPlane = 10;
    float depth = 0;
    // Normalised viewport on the screen (x, y, width, height in 0..1).
    Rect rect{0, 0, 1, 1};
    Color backgroundColor{0, 0, 0, 1};
    // Cameras that deliver pointer events to colliders.
    bool uiEvents = true;

    // The camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    Rect pixelRect() const;
    float aspect() const;
    // Screen pixels (origin bottom-left) to world; z of the result is the camera's z + p.z.
    Vector3 ScreenToWorldPoint(Vector3 p) const;
    Vector3 WorldToScreenPoint(Vector3 w) const;
    Vector3 ScreenToViewportPoint(Vector3 p) const;
    Vector3 ViewportToScreenPoint(Vector3 v) const;
    Vector3 WorldToViewportPoint(Vector3 w) const;
    Vector3 ViewportToWorldPoint(Vector3 v) const;
};

}  // namespace engine
