#pragma once
// Drags its scene object after the finger with smoothing: on a touch the object hangs under a
// pivot ("Offset") placed at the finger, keeping its offset from it, and the pivot glides toward
// the finger at a rate set by `speed` (0 keeps it still). Once the finger is lifted and the
// pivot has arrived, the object is put back under its parent and the pivot goes.
#include <engine/Camera.h>
#include <engine/Object.h>

namespace Vellora::Components::Finger {

class Flick : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> offset;
    float speed = 0;
    engine::Vector3 oldPosition{};
    engine::Vector3 finishPosition{};

    void Update() override;
    // The touch step for one finger (the desktop has one: the pointer).
    void TouchFlick(int index);
    // The same with the left mouse button.
    void MouseFlick();

private:
    void MovePivot();
    void Grab(engine::Vector3 world);
    void Release();
    engine::Vector3 WorldOf(engine::Vector3 screen) const;
};

}  // namespace Vellora::Components::Finger
