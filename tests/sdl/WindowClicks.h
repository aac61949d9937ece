#pragma once
// Where an object lies in the window, and the SDL events of a click there: the window tests
// tap widgets only through the events the window layer reads.
#include <SDL.h>
#include <engine/Camera.h>
#include <engine/Object.h>
#include <engine/Runtime.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

namespace sdltest {

// The screen point of a world point of `go`, through the camera that draws it.
inline engine::Vector2 ScreenAt(engine::GameObject* go, engine::Vector3 world) {
    engine::Camera* cam = engine::Camera::DrawerOf(*go);
    if (!cam) return {};
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// The screen point of the middle of an object's collider (of the object itself without one).
inline engine::Vector2 ScreenOf(engine::GameObject* go) {
    auto* box = go->GetComponent<engine::BoxCollider>();
    return ScreenAt(go, go->transform()->TransformPoint(box ? box->center : engine::Vector3{}));
}

// The active object of this name with an enabled collider (under an object named `under`);
// of several, the one highest on the screen.
inline engine::GameObject* Widget(const std::string& name, const std::string& under = {}) {
    engine::GameObject* found = nullptr;
    for (engine::GameObject* go : engine::Runtime::Current().AllObjects()) {
        if (go->name() != name || go->IsDestroyPending() || !go->activeInHierarchy()) continue;
        auto* box = go->GetComponent<engine::BoxCollider>();
        if (!box || !box->enabled()) continue;
        bool inside = under.empty();
        for (engine::Transform* t = go->transform()->parent(); t && !inside; t = t->parent())
            inside = t->gameObject()->name() == under;
        if (inside && (!found || ScreenOf(go).y > ScreenOf(found).y)) found = go;
    }
    return found;
}

// The pointer coming to a window pixel.
inline SDL_Event MotionEvent(engine::Vector2 px) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = static_cast<int>(px.x);
    move.motion.y = static_cast<int>(px.y);
    return move;
}

// The left button going down (SDL_MOUSEBUTTONDOWN) or up at a window pixel.
inline SDL_Event ButtonEvent(Uint32 type, engine::Vector2 px) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(px.x);
    e.button.y = static_cast<int>(px.y);
    return e;
}

// A left click at a window pixel: the pointer comes, the button goes down and up.
inline std::vector<SDL_Event> ClickEvents(engine::Vector2 px) {
    return {MotionEvent(px), ButtonEvent(SDL_MOUSEBUTTONDOWN, px),
            ButtonEvent(SDL_MOUSEBUTTONUP, px)};
}

// Notches of the mouse wheel with the pointer at a window pixel: positive away from the user.
inline SDL_Event WheelEvent(engine::Vector2 px, int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = static_cast<int>(px.x);
    e.wheel.mouseY = static_cast<int>(px.y);
    return e;
}

}  // namespace sdltest
