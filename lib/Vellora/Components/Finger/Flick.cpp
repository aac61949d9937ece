/*
 * Each frame the pivot moves a step toward finishPosition, then the input decides whether the
 * object is grabbed, followed or released. The state between frames is offset, set only while a
 * pivot exists, and finishPosition, the last finger position in the world.
 */
#include "lib/Vellora/Components/Finger/Flick.h"

#include <engine/Input.h>
#include <engine/Runtime.h>

#include <algorithm>

namespace Vellora::Components::Finger {

namespace {
constexpr float kArrived = 0.01f;
}

void Flick::Update() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    TouchFlick(0);
}

// Keeps the object's own z, so dragging never changes its depth. Without a camera the screen
// position is used as it is.
engine::Vector3 Flick::WorldOf(engine::Vector3 screen) const {
    engine::Vector3 w = mainCamera ? mainCamera->ScreenToWorldPoint(screen) : screen;
    return {w.x, w.y, transform()->position().z};
}

void Flick::MovePivot() {
    if (!offset) return;
    // The share of the remaining distance covered this frame: speed 5 at 0.02 s gives 0.1. The
    // clamp stops a long frame from overshooting.
    float t = std::clamp(engine::Time::deltaTime() * speed, 0.0f, 1.0f);
    auto* pivot = offset->transform();
    pivot->SetPosition(engine::Vector3::Lerp(pivot->position(), finishPosition, t));
}

void Flick::Grab(engine::Vector3 world) {
    if (!offset) {
        engine::GameObject* pivot = engine::GameObject::Create("Offset", transform()->parent());
        pivot->transform()->SetLocalPosition({0, 0, 0});
        pivot->transform()->SetLocalScale({1, 1, 1});
        offset = pivot;
    }
    auto* pivot = offset->transform();
    // The object leaves the pivot before the pivot jumps to the finger; otherwise a second grab
    // during the glide would drag it along.
    transform()->SetParent(pivot->parent(), true);
    pivot->SetPosition(world);
    transform()->SetParent(pivot, true);
}

void Flick::Release() {
    if (!offset) return;
    auto* pivot = offset->transform();
    if (engine::Vector3::Distance(pivot->position(), finishPosition) > kArrived) return;
    // Runs only within kArrived of the target, and moves the object out before its pivot is
    // destroyed.
    transform()->SetParent(pivot->parent(), true);
    engine::Object::Destroy(offset.get());
    offset.reset();
}

void Flick::TouchFlick(int index) {
    MovePivot();
    const bool down = engine::Input::touchCount() > index;
    if (!down) {
        Release();
        return;
    }
    engine::Vector3 world = WorldOf(engine::Input::mousePosition());
    if (engine::Input::GetMouseButtonDown(0)) {
        Grab(world);
        finishPosition = world;
    } else if (offset) {
        finishPosition = world;
    }
}

void Flick::MouseFlick() {
    engine::Vector3 world = WorldOf(engine::Input::mousePosition());
    if (engine::Input::GetMouseButtonDown(0)) Grab(world);
    if (engine::Input::GetMouseButton(0) && offset) finishPosition = world;
    MovePivot();
    if (!engine::Input::GetMouseButton(0)) Release();
}

}  // namespace Vellora::Components::Finger
