#pragma once
// Turns the window's events into the engine's: the left mouse button (and a finger, which SDL
// reports as the mouse) is the pointer with press, move and release at the matching screen
// point of the letterboxed picture; Escape (and the Android back key) is the back key;
// minimising and restoring the window pause and resume the application; closing it asks to
// quit through a hook that the game sets. A key pressed and let go between two frames still
// counts as one press: its release waits for the frame after the one that saw it go down.
//
// While the phone shows a native dialog (app/render/NativeDialog.h) the dialog takes the
// presses and keys first and nothing of them reaches the game: a click on a button answers
// with it, the arrow keys and Tab choose a button, Enter or Space answers with the chosen
// one, and Escape backs out of the dialog without an answer. A touch or key the game saw
// begin before the dialog came up still ends in the game.
#include <SDL.h>
#include <engine/Input.h>
#include <engine/Runtime.h>

#include <functional>
#include <vector>

#include "app/render/Letterbox.h"

namespace backend {

// The engine key of an SDL key, KeyCode::None for keys the game does not use.
engine::KeyCode KeyFor(SDL_Keycode key);

class InputBridge {
public:
    explicit InputBridge(engine::Runtime& rt);
    ~InputBridge();
    InputBridge(const InputBridge&) = delete;
    InputBridge& operator=(const InputBridge&) = delete;

    // The window is w x h pixels (as its events count them); the engine's screen becomes
    // its 9:16 area.
    void SetWindowSize(int w, int h);
    const render::ScreenMapping& mapping() const { return mapping_; }

    // Handles one event; true when it was the game's. Typed text and the input method's
    // composition go to the selected text input.
    bool Handle(const SDL_Event& e);
    // Turns the window's text input on while a text input is selected, off otherwise.
    void SyncTextInput();

    bool paused() const { return paused_; }
    bool pointerHeld() const { return held_; }

    // Closing the window. The game sets its quit path here; by default the runtime is asked
    // to quit (the game loop then ends after the frame).
    std::function<void()> onClose;
    // The window changed size (already applied to the screen).
    std::function<void(int, int)> onResize;

private:
    void Pause(bool paused);
    void Press(float x, float y);
    void Move(float x, float y);
    void Release(float x, float y);
    void Key(engine::KeyCode k, bool down);
    void AfterInputStep();
    // The shown dialog's share of an event; false when it is the game's.
    bool DialogHandle(const SDL_Event& e);

    engine::Runtime& rt_;
    render::ScreenMapping mapping_;
    bool paused_ = false;
    bool held_ = false;
    engine::Vector2 last_{};
    int inputStep_ = 0;
    // Keys gone down since the last frame's input step, and releases held back until a frame
    // has seen the press.
    std::vector<engine::KeyCode> unseenDowns_, lateUps_;
    // A press of the mouse on the dialog, and the keys that went down to it (their releases
    // are the dialog's too).
    bool dialogPress_ = false;
    std::vector<SDL_Keycode> dialogKeys_;
};

}  // namespace backend
