#pragma once
// The game in a window: a resizable SDL window showing the letterboxed 9:16 picture, the
// frame loop at the runtime's target frame rate with the real frame time, input through
// InputBridge, drawing in the runtime's render step, and sound through SdlAudioOutput.
// While the window is minimised the game is paused and no frames run.
#include <SDL.h>
#include <engine/Runtime.h>

#include <functional>
#include <memory>
#include <string>

#include "app/render/Fonts.h"
#include "app/render/SceneRenderer.h"
#include "app/sdl/InputBridge.h"
#include "app/sdl/RendererChoice.h"
#include "app/sdl/SdlAudio.h"

namespace backend {

struct WindowOptions {
    int width = 450;  // the 9:16 picture at the design height
    int height = 800;
    std::string title = "Daifugō";
    bool sound = true;
    float volume = kDefaultMasterVolume;
    // The quit path taken when the window is closed; empty: the runtime quits.
    std::function<void()> onClose;
};

class GameWindow {
public:
    GameWindow(engine::Runtime& rt, render::FontSet& fonts, WindowOptions options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Starts SDL's video, opens the window and its renderer. False, with `error` telling
    // why, when there is no display.
    bool Open(std::string* error);

    // Handles the waiting events and, unless paused, runs one frame of `dt` seconds (the
    // runtime draws in its render step). False once the game has quit.
    bool Step(float dt);
    // Steps with the real frame time until the game quits.
    void Run();

    InputBridge& input() { return input_; }
    SDL_Window* window() const { return window_; }
    render::SceneRenderer* sceneRenderer() const { return scene_.get(); }
    SdlAudioOutput* audio() const { return audio_.get(); }
    uint64_t framesDrawn() const { return drawn_; }
    // The renderer chosen when the window opened, and why.
    const RendererChoice& rendererChoice() const { return choice_; }

private:
    void DrawFrame();

    engine::Runtime& rt_;
    render::FontSet& fonts_;
    WindowOptions options_;
    InputBridge input_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    RendererChoice choice_;
    std::unique_ptr<render::SceneRenderer> scene_;
    std::shared_ptr<SdlAudioOutput> audio_;
    bool videoStarted_ = false;
    int renderStep_ = 0;
    uint64_t drawn_ = 0;
};

// Says, for a person at a terminal, that there is no display and how to run without one.
std::string NoDisplayAdvice(const std::string& why);

}  // namespace backend
