#pragma once
// Pointer (mouse or one finger) and key input. Backends and tests inject events; the runtime
// applies them in the input step of the next frame and delivers press, click and drag events
// to box colliders through the cameras (see Widgets.h).
#include <engine/Math.h>

#include <string>

namespace engine {

enum class KeyCode { None, Escape, Menu, Home, Return, Space, Backspace, F1, F2, F3 };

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
    static int touchCount();

    // Event injection (applied at the next frame's input step, in order).
    static void PointerDown(Vector2 screen);
    static void PointerMove(Vector2 screen);
    static void PointerUp(Vector2 screen);
    static void Wheel(Vector2 screen, float amount);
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
