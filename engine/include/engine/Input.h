#pragma once
// Pointer (mouse or one finger) and key input. Backends and tests inject events; the runtime
// applies them in the input step of the next frame and delivers press, click and drag events
// to box colliders through the cameras (see Widgets.h).
#include <engine/Math.h>

#include <string>

namespace engine {

enum class KeyCode { None, Escape, Menu, Home, Return, Space, Backspace, F1, F2, F3 };

enum class TouchPhase { Began, Moved, Stationary };

// One finger on the screen. The pointer (mouse or first finger) is finger 0; further fingers
// of a touch screen have ids from 1. A lifted finger is no longer counted.
struct Touch {
    int fingerId = 0;
    Vector3 position{};  // screen pixels, origin bottom left
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Screen coordinates in pixels, origin at the bottom left.
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    // Fingers held down now: the pointer first, then the other fingers by id.
    static int touchCount();
    static Touch GetTouch(int index);
    // What the desktop gives instead of a two-finger pinch (Ctrl + wheel, + and - keys): the
    // change of the distance between two fingers this frame, in pixels (positive: spreading).
    static float pinchDelta();

    // Event injection (applied at the next frame's input step, in order).
    static void PointerDown(Vector2 screen);
    static void PointerMove(Vector2 screen);
    static void PointerUp(Vector2 screen);
    static void Wheel(Vector2 screen, float amount);
    // A further finger (id 1 or more) going down, moving and lifting; it reaches no collider.
    static void FingerDown(int id, Vector2 screen);
    static void FingerMove(int id, Vector2 screen);
    static void FingerUp(int id);
    static void Pinch(float pixels);
    static void KeyDown(KeyCode k);
    static void KeyUp(KeyCode k);
    // Text typed into the selected text input, and the word an input method is composing.
    static void TypeText(const std::string& utf8);
    static void Compose(const std::string& utf8);
    // Whether a text input takes typed text now (the window then turns text input on).
    static bool textInputActive();
};

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int w, int h);
    static float sleepTimeout();
    static void SetSleepTimeout(float t);
};

}  // namespace engine
