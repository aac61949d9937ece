#include "app/sdl/GameWindow.h"

#include <engine/Audio.h>
#include <engine/Log.h>

#include <algorithm>
#include <cstdio>

namespace backend {

std::string NoDisplayAdvice(const std::string& why) {
    return "daifugo: no display to open the game window on (" + why +
           ").\n"
           "  Run it headless instead:      daifugo --headless [--scene NAME] [--frames N]\n"
           "  or save a picture of a scene: daifugo --scene NAME --frames N --screenshot out.png\n";
}

GameWindow::GameWindow(engine::Runtime& rt, render::FontSet& fonts, WindowOptions options)
    : rt_(rt), fonts_(fonts), options_(std::move(options)), input_(rt) {
    input_.onClose = options_.onClose;
}

GameWindow::~GameWindow() {
    if (renderStep_) rt_.RemoveFrameStep(renderStep_);
    // The engine's output must not point at a device that is going away.
    if (audio_) engine::AudioOutput::Install(std::make_shared<engine::HeadlessAudio>());
    audio_.reset();
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::Open(std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // Asked before this process talks to the display (see RendererChoice.h).
    choice_ = ChooseRenderer(SDL_getenv("SDL_RENDER_DRIVER"), ProbeOpenGLRenderer);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
    videoStarted_ = true;
    // Without a display SDL falls back to drivers that show nothing; a window there is no
    // window for a person, unless that driver was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        !(asked && SDL_strcasecmp(asked, driver.c_str()) == 0))
        return fail("SDL found no display, only its " + driver + " video driver");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_RESIZABLE);
    if (!window_) return fail(SDL_GetError());
    renderer_ = CreateChosenRenderer(window_, choice_);
    if (!renderer_) return fail(SDL_GetError());
    scene_ = std::make_unique<render::SceneRenderer>(renderer_, fonts_);
    scene_->skipUnchanged = true;
    // A picture drawn in memory stays there between frames: only what changed is drawn again.
    scene_->partialRedraw = scene_->software();

    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    input_.SetWindowSize(w, h);

    if (options_.sound) {
        std::string why;
        audio_ = SdlAudioOutput::Open(options_.volume, &why);
        if (audio_)
            engine::AudioOutput::Install(audio_);
        else
            // Said once, on the terminal too: the game goes on without sound.
            std::fprintf(stderr, "daifugo: no sound (%s); the game plays silently\n", why.c_str());
    }
    renderStep_ = rt_.AddFrameStep(engine::FramePhase::Render, [this] { DrawFrame(); });
    return true;
}

void GameWindow::DrawFrame() {
    if (!renderer_ || input_.paused()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A frame that shows what the last one did is not drawn again: the window keeps it.
    if (!scene_->Draw(rt_, w, h)) return;
    SDL_RenderPresent(renderer_);
    ++drawn_;
}

bool GameWindow::Step(float dt) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Whatever happens to the window itself may have lost what it showed.
        if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
            e.type == SDL_RENDER_DEVICE_RESET)
            if (scene_) scene_->Invalidate();
        input_.Handle(e);
    }
    input_.SyncTextInput();
    if (rt_.quitRequested()) {
        rt_.DeliverQuit();
        return false;
    }
    if (input_.paused()) return true;
    rt_.Tick(dt);
    if (rt_.quitRequested()) {
        rt_.DeliverQuit();
        return false;
    }
    return true;
}

void GameWindow::Run() {
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        if (input_.paused()) {
            // Nothing runs while minimised: wait for the window to come back.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger) must not become one giant frame.
        const float dt = std::min(static_cast<float>((now - last) / freq), 0.1f);
        last = now;
        if (!Step(dt)) break;
        const int fps = rt_.targetFrameRate > 0 ? rt_.targetFrameRate : 60;
        const double spent = (SDL_GetPerformanceCounter() - now) / freq;
        const double left = 1.0 / fps - spent;
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
}

}  // namespace backend
