#pragma once
// What the walks through the window share: the walk's language and server, the walker's phone,
// the offscreen window a walk opens (or the bare input layer a map walk drives), the canvas of
// the kept pictures, and a stage match played by clicks to its clear.
#include <SDL.h>
#include <engine/Headless.h>
#include <engine/Http.h>
#include <engine/Scene.h>
#include <engine/SimulatedPhone.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/render/Offscreen.h"
#include "app/sdl/GameWindow.h"
#include "app/sdl/InputBridge.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "modes/StageModeManager.h"
#include "render/TestEnv.h"
#include "stagemap/PyramidStage.h"
#include "tests/net/NetTestSupport.h"
#include "tests/sdl/WindowClicks.h"

namespace sdltest {

// A walk: in Japanese or in English, with the local server or without any.
struct Walk {
    bool japanese;
    bool server;
};

inline std::string WalkName(const ::testing::TestParamInfo<Walk>& info) {
    return std::string(info.param.japanese ? "Japanese" : "English") +
           (info.param.server ? "WithServer" : "Offline");
}

// The walker's phone: a desktop of this country ("JP", "US"), which the save data asks too.
inline void InstallWalkerPhone(const std::string& country) {
    engine::PhoneProfile phone = engine::DesktopProfile();
    phone.deviceId = "walker";
    phone.countryCode = country;
    engine::InstallSimulatedPhone(phone);
    SaveData::hooks.countryCode = [country] { return country; };
}

// No server named: every request fails at once, as play.sh's DAIFUGO_NO_SERVER.
inline void NameNoServer() {
    ::unsetenv("DAIFUGO_SERVER");
    net::ServerHosts::Reload();
}

// The screen point of a card of the hand where no other card covers it (its left or right
// part, else its middle).
inline engine::Vector2 UncoveredCardPoint(engine::GameObject* go) {
    auto* box = go->GetComponent<engine::BoxCollider>();
    if (!box) return ScreenOf(go);
    for (float f : {-0.4f, 0.4f, -0.25f, 0.25f, 0.0f}) {
        const engine::Vector3 local{box->center.x + box->size.x * f, box->center.y, 0};
        const engine::Vector3 world = go->transform()->TransformPoint(local);
        bool covered = false;
        for (engine::BoxCollider* other :
             engine::Runtime::Current().FindObjectsOfType<engine::BoxCollider>())
            if (other != box && other->enabled() && other->gameObject()->GetComponent<Card>() &&
                other->ContainsWorld(world))
                covered = true;
        if (!covered) return ScreenAt(go, world);
    }
    return ScreenOf(go);
}

// Runs `step` (one frame; false when the game quit) until `pred` holds; fails after `seconds`
// of real time. While a request is out, a short real pause lets the local server answer.
template <class P, class Step>
::testing::AssertionResult UntilInRealTime(const std::string& what, P pred, int seconds,
                                           Step step) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!pred()) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (std::chrono::steady_clock::now() > until)
            return ::testing::AssertionFailure()
                   << "waited " << seconds << " s for " << what << ", in vain (scene "
                   << (scene ? scene->name : "") << ")";
        if (!step())
            return ::testing::AssertionFailure() << "the game quit while waiting for " << what;
        if (engine::HttpClient::Current().inFlight() != 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return ::testing::AssertionSuccess();
}

// The result window of a match screen has unfolded (its logo's fade over).
template <class S>
bool ResultUnfolded(const engine::Ref<S>& screen) {
    ResultWindow* w = screen ? screen->resultWindow.get() : nullptr;
    Window* panel = w ? w->window.get() : nullptr;
    return panel && !w->resultLogoFade && panel->openFlag && panel->tweenFinish;
}

// With DAIFUGO_SHOTS=DIR, the canvas the kept pictures are drawn on at full size (450 x 800),
// and DIR in `shots`; without, none.
inline std::unique_ptr<render::OffscreenCanvas> ShotCanvas(std::string& shots) {
    const char* dir = std::getenv("DAIFUGO_SHOTS");
    if (!dir || !*dir) return nullptr;
    shots = dir;
    return std::make_unique<render::OffscreenCanvas>(rendertest::SharedFonts(), 450, 800);
}

// A walk in a window of SDL's offscreen video driver, which the test drives by SDL events.
class OffscreenWalk : public nettest::NetTest {
protected:
    // SDL's own drawing in memory: no display, no GL; no sound device.
    rendertest::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
    rendertest::ScopedEnv renderer{"SDL_RENDER_DRIVER", "software"};
    rendertest::ScopedEnv framebuffer{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    std::unique_ptr<backend::GameWindow> window;
    std::unique_ptr<render::OffscreenCanvas> canvas;
    std::string shots;
    int shotCount = 0;

    // A player's build on the walker's phone of `country`, no install referrer.
    void PlayerOnPhone(const std::string& country) {
        rt->developmentBuild = false;
        InstallWalkerPhone(country);
        SaveData::hooks.installReferrerUserId = [] { return std::string(); };
        Global::country = country;
    }
    // Opens the window (and the canvas of the kept pictures); where SDL cannot, the test is
    // skipped and `window` stays empty.
    void OpenWindow() {
        backend::WindowOptions opts;
        opts.sound = false;
        // A smaller window than the game's default: every frame is drawn into it, and the
        // clicks pass its scaling; the kept pictures are drawn at full size apart.
        opts.width = 270;
        opts.height = 480;
        window = std::make_unique<backend::GameWindow>(*rt, rendertest::SharedFonts(), opts);
        std::string why;
        if (!window->Open(&why)) {
            window.reset();
            GTEST_SKIP() << "SDL cannot open an offscreen window here: " << why;
        }
        canvas = ShotCanvas(shots);
    }
    void TearDown() override {
        window.reset();
        canvas.reset();
        NetTest::TearDown();
    }

    // One frame of the window; false when the game quit.
    bool StepOnce() { return window->Step(engine::HeadlessDriver::kFrameTime); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(StepOnce()) << "the game quit";
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // The window pixel where `go`'s collider has its middle, through the camera of its root.
    engine::Vector2 PixelOf(engine::GameObject* go) {
        return window->input().mapping().ToOutput(ScreenOf(go));
    }
    // A click shorter than a frame: the pointer comes, the button goes down and up.
    void Click(engine::Vector2 px) {
        for (const SDL_Event& e : ClickEvents(px)) Push(e);
        Step();
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        return e;
    }
    // A key pressed and let go before the next frame.
    void QuickKey(SDL_Keycode sym) {
        Push(KeyEvent(SDL_KEYDOWN, sym));
        Push(KeyEvent(SDL_KEYUP, sym));
        Step();
    }
};

// A walk of the stage worlds by clicks handed to the window's input layer, the picture filling
// the window.
class StageClickWalk : public nettest::NetTest {
protected:
    std::unique_ptr<backend::InputBridge> bridge;
    std::unique_ptr<render::OffscreenCanvas> canvas;
    std::string shots;
    int shotCount = 0;

    // The walker of `walk`: a phone of its country, and no server named for an offline walk.
    void PutWalker(const Walk& walk) {
        const std::string country = walk.japanese ? "JP" : "US";
        InstallWalkerPhone(country);
        Global::country = country;
        if (!walk.server) NameNoServer();
    }
    // The input layer, and the canvas of the kept pictures (with DAIFUGO_SHOTS).
    void OpenBridge() {
        bridge = std::make_unique<backend::InputBridge>(*rt);
        bridge->SetWindowSize(450, 800);  // the picture fills the window
        canvas = ShotCanvas(shots);
    }
    void TearDown() override {
        canvas.reset();
        bridge.reset();
        NetTest::TearDown();
    }
    // With DAIFUGO_SHOTS=DIR, keeps the screen as DIR/walk-<kind>-<ja|en>[-offline]-NN-<name>.png.
    void KeepShot(const std::string& kind, const Walk& walk, const std::string& name) {
        if (!canvas || !canvas->ok()) return;
        canvas->Draw(*rt);
        char file[128];
        std::snprintf(file, sizeof file, "walk-%s-%s%s-%02d-", kind.c_str(),
                      walk.japanese ? "ja" : "en", walk.server ? "" : "-offline", ++shotCount);
        std::string err;
        EXPECT_TRUE(render::WritePng(shots + "/" + file + name + ".png", canvas->surface(), &err))
            << err;
    }
    // The back key pressed and let go before the next frame.
    void Escape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_ESCAPE;
        bridge->Handle(e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        bridge->Handle(e);
        Frames(1);
    }

    // A left click of the window at a screen point (origin bottom left, as the engine counts).
    void ClickAt(engine::Vector2 screen) {
        for (const SDL_Event& e : ClickEvents(bridge->mapping().ToOutput(screen)))
            bridge->Handle(e);
        Frames(1);
    }
    // A left click of the window on the middle of an object.
    void Click(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        ClickAt(ScreenOf(go));
    }
    bool WaitScene(const std::string& name) {
        return RunUntil([&] { return SceneSettled(name); }, 64 * 30);
    }

    // The human seat played by clicks: the first playable card and the play button, or the
    // pass button when nothing is playable or the play was refused; a question is answered
    // with its right button.
    int cooldown = 0, tries = 0;
    void ClickTurn() {
        if (cooldown > 0 && cooldown--) return;
        auto* gm = engine::FindObjectOfType<GameManager>();
        GamePlayer* h = gm ? gm->player.get() : nullptr;
        if (!h || h->hand.empty() || gm->phase() != GameMode::Game || !h->IsOnTurn()) return;
        cooldown = 6;
        if (h->messageMode != GamePlayer::MessageMode::None) {
            Click(h->rightButton->gameObject());
            return;
        }
        if (h->selectCard.empty()) {
            tries = 0;
            for (auto& card : h->hand)
                if (card->activeFlag) {
                    Click(card->gameObject());
                    return;
                }
            Click(h->leftButton->gameObject());
            return;
        }
        Click((++tries <= 2 ? h->rightButton : h->leftButton)->gameObject());
    }

    // Plays the stage by clicks until it is cleared (a failed match retried); back to the map.
    // `atTheResult` runs on the clear's result window before its button is clicked.
    void ClearTheStage(const std::function<void()>& atTheResult = {}) {
        ASSERT_TRUE(WaitScene("PyramidStage"));
        for (int round = 0;; ++round) {
            ASSERT_LT(round, 6) << "no stage cleared in six matches";
            engine::Ref<PyramidStage> stage(engine::FindObjectOfType<PyramidStage>());
            ASSERT_TRUE(RunUntil(
                [&] {
                    ClickTurn();
                    return !stage || stage->clearFlag;
                },
                64 * 60 * 20));
            ASSERT_TRUE(RunUntil(
                [&] {
                    Window* w = stage->resultWindow->window.get();
                    return w->openFlag && w->tweenFinish;
                },
                64 * 10));
            const int stars = stage->stars;
            if (stars > 0 && atTheResult) {
                atTheResult();
                if (::testing::Test::HasFatalFailure()) return;
            }
            engine::GameObject* result = engine::GameObject::Find("ResultButton");
            ASSERT_NE(result, nullptr) << "ResultButton";
            Click(result);
            if (stars > 0) break;
            // Retry: the heart flies, then the stage again.
            ASSERT_TRUE(RunUntil([&] { return !stage; }, 600));
            ASSERT_TRUE(WaitScene("PyramidStage"));
        }
        ASSERT_TRUE(WaitScene("StageSelect000"));
    }
};

}  // namespace sdltest
