#pragma once
// Orthographic cameras: screen <-> world conversion and a normalised viewport.
#include <engine/Object.h>

#include <vector>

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

    // One rule for what is drawn and what is touched. The cameras that draw are the enabled
    // ones of `cams` (the cameras of the active objects), by depth, lowest first, those of
    // equal depth in the order given; what a later one draws lies over what an earlier one
    // drew.
    static std::vector<Camera*> DrawingOrder(std::vector<Camera*> cams);
    // The camera that draws the widgets and colliders under `root`: the first of `drawing`
    // (as DrawingOrder gives them) that sits under that same root, else `fallback`. The
    // renderer draws a widget only with it and the pointer hits a collider only through it.
    static Camera* DrawerOf(const Transform* root, const std::vector<Camera*>& drawing,
                            Camera* fallback);
    // The camera that draws `go` now (else the main camera).
    static Camera* DrawerOf(GameObject& go);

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
