#pragma once
// The walk of the game in its offscreen window, as a player meets it: started the way
// scripts/play.sh starts it and driven only by SDL events (taps where a widget is drawn, the
// back key), with waits on what the screen shows, matches played by taps and the kept
// pictures of each screen, checked as the render tests check theirs.
#include <SDL.h>
#include <engine/Camera.h>
#include <engine/Device.h>
#include <engine/Widgets.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/render/Offscreen.h"
#include "app/start/Startup.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "modes/DailyMissionManager.h"
#include "modes/StageModeManager.h"
#include "render/LookChecks.h"
#include "render/TestEnv.h"
#include "shop/RouletteManager.h"
#include "support/HumanSeatDriver.h"
#include "tests/sdl/WalkSupport.h"
#include "tests/sdl/WindowClicks.h"
#include "ui/MessageWindow.h"

namespace sdltest {

using engine::GameObject;

class WindowWalk : public sdltest::OffscreenWalk {
protected:
    void Start(const Walk& walk) {
        // A player's build, as play.sh runs it.
        PlayerOnPhone(walk.japanese ? "JP" : "US");
        if (!walk.server) sdltest::NameNoServer();
        OpenWindow();
        if (!window) return;
        // Where the program starts: the permission step, which goes on to "Start".
        ASSERT_TRUE(engine::SceneManager::LoadScene(app::FirstScene()));
    }

    // ---- the window's side -------------------------------------------------------------

    // Frames until `pred` holds; false after `seconds` of real time, a bound for a loaded
    // machine (where a drawn frame may take a tenth of a second), not a measure: it passes as
    // soon as the condition holds. While a request is out, a short real pause lets the local
    // server answer.
    template <class P>
    ::testing::AssertionResult Until(const std::string& what, P pred, int seconds = 180) {
        return sdltest::UntilInRealTime(what, pred, seconds, [this] { return StepOnce(); });
    }

    static engine::Vector2 ScreenAt(GameObject* go, engine::Vector3 world) {
        return sdltest::ScreenAt(go, world);
    }
    static engine::Vector2 ScreenOf(GameObject* go) { return sdltest::ScreenOf(go); }
    // The colour a kept picture (the whole screen at 450 x 800) shows at a screen point.
    render::Rgba ShotPixel(engine::Vector2 screen) const {
        const float scale = 800.0f / static_cast<float>(rt->screenHeight);
        return canvas->Pixel(
            static_cast<int>(screen.x * scale),
            static_cast<int>((static_cast<float>(rt->screenHeight) - screen.y) * scale));
    }
    // The active object of this name with a collider (under an object named `under`); of
    // several, the one highest on the screen.
    static GameObject* Widget(const std::string& name, const std::string& under = {}) {
        return sdltest::Widget(name, under);
    }
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        Click(PixelOf(go));
    }
    void Tap(const std::string& name, const std::string& under = {}) {
        GameObject* go = Widget(name, under);
        ASSERT_NE(go, nullptr) << "no button " << name << " under " << under << " in "
                               << ActiveScene();
        Click(PixelOf(go));
    }
    // A key held for `frames` frames.
    void HeldKey(SDL_Keycode sym, int frames) {
        Push(KeyEvent(SDL_KEYDOWN, sym));
        for (int i = 0; i < frames; ++i) Step();
        Push(KeyEvent(SDL_KEYUP, sym));
        Step();
    }

    void Shot(const std::string& name) {
        // Every screen the walk reaches is checked as the render tests check theirs: labels on
        // labels, buttons over cards or icons, windows without words or past their frame,
        // inputs that cannot be read.
        {
            SCOPED_TRACE("walk screen " + name);
            render::OffscreenCanvas look(rendertest::SharedFonts());
            ASSERT_TRUE(look.ok()) << look.error();
            look.Draw(*rt);
            looktest::ExpectTidyPicture(*rt, look);
        }
        if (!canvas || !canvas->ok()) return;
        canvas->Draw(*rt);
        // walk-<test>-<step>-<screen>.png
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string run = test->name();
        if (const size_t slash = run.rfind('/'); slash != std::string::npos)
            run = run.substr(slash + 1);
        char file[96];
        std::snprintf(file, sizeof file, "walk-%s-%02d-", run.c_str(), ++shotCount);
        std::string err;
        EXPECT_TRUE(render::WritePng(shots + "/" + file + name + ".png", canvas->surface(), &err))
            << err;
    }

    // ---- what the screen shows ---------------------------------------------------------

    static bool Settled(const std::string& name) { return SceneSettled(name); }
    static bool Shown(MessageWindow* w) {
        return w && w->openFlag() && !w->InTransition() && w->window &&
               w->window->activeInHierarchy();
    }
    static MessageWindow* WindowNamed(const std::string& name) {
        for (GameObject* go : engine::Runtime::Current().AllObjects())
            if (go->name() == name && !go->IsDestroyPending())
                if (auto* w = go->GetComponent<MessageWindow>()) return w;
        return nullptr;
    }
    static bool Open(const std::string& name) { return Shown(WindowNamed(name)); }
    static bool Closed(const std::string& name) {
        MessageWindow* w = WindowNamed(name);
        return !w || (!w->openFlag() && !w->InTransition());
    }
    static bool QuitQuestionShown() {
        for (const auto& d : engine::Device::Current().openDialogs())
            if (d.kind.find("AlertDialog") != std::string::npos || !d.buttons.empty())
                return d.title == "確認" || d.title == "Check";
        return false;
    }
    static RouletteManager* Roulette() { return engine::FindObjectOfType<RouletteManager>(); }
    static bool RouletteOpen() {
        RouletteManager* r = Roulette();
        return r && r->activeFalseObject && r->activeFalseObject->activeInHierarchy();
    }

    // The human seat played by taps: a card at a place of it no other card covers, the play
    // and pass buttons where they are drawn.
    testsupport::HumanSeatDriver TappingSeat() {
        testsupport::HumanSeatDriver driver{.prompts = true};
        driver.touch = [this](Card* card) {
            GameObject* go = card->gameObject();
            if (!go->GetComponent<engine::BoxCollider>()) return;
            Click(window->input().mapping().ToOutput(sdltest::UncoveredCardPoint(go)));
        };
        driver.press = [this](GamePlayer* human, bool right) {
            engine::UISprite* button = right ? human->rightButton.get() : human->leftButton.get();
            if (button && button->gameObject()->activeInHierarchy()) Tap(button->gameObject());
        };
        return driver;
    }
    // Plays the game of a match screen to its end by taps, until its result has unfolded; a
    // `passing` seat passes whenever it may, and so loses. `meanwhile` runs in every frame of
    // the wait for the result (a story told before it is tapped through).
    template <class S>
    void PlayByTaps(const engine::Ref<S>& screen, bool passing = false,
                    const std::function<void()>& meanwhile = {}) {
        testsupport::HumanSeatDriver driver = TappingSeat();
        driver.passing = passing;
        ASSERT_TRUE(Until(
            "the game to end",
            [&] {
                driver.Step();
                return !screen || screen->clearFlag;
            },
            120));
        ASSERT_TRUE(Until("the result window to unfold", [&] {
            if (meanwhile) meanwhile();
            return sdltest::ResultUnfolded(screen);
        }));
    }

    // Taps `button` on the title, waits for `scene`, keeps its picture, and goes back with a
    // quick back key.
    void ThereAndBack(const std::string& button, const std::string& scene) {
        SCOPED_TRACE(button);
        Tap(button);
        ASSERT_TRUE(Until(scene + " after " + button, [&] { return Settled(scene); }));
        Shot(scene);
        QuickKey(SDLK_ESCAPE);
        ASSERT_TRUE(
            Until("the title after the back key on " + scene, [] { return Settled("Title"); }));
    }

    // From the title to the calendar, once the server's date is in, and until it takes taps.
    void OpenCalendar(DailyMissionManager*& calendar) {
        using DMM = DailyMissionManager;
        ASSERT_TRUE(Until("today's date from the server", [] { return DMM::todayDateNum != 0; }));
        Tap("DailyMissionButton");
        ASSERT_TRUE(Until("the calendar", [] { return Settled("DailyMission"); }));
        calendar = engine::FindObjectOfType<DMM>();
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(Until("the calendar to take taps", [&] {
            return !calendar->animationFlag && !calendar->loadObj->activeSelf();
        }));
    }

    // The first start: the server's dialog, the login bonus and the roulette, by taps.
    void FirstStart(const Walk& walk) {
        ASSERT_TRUE(Until("the title", [] { return Settled("Title"); }));
        if (walk.server) {
            ASSERT_TRUE(
                Until("the server's news dialog", [] { return Open("InformationDialog"); }));
            Shot("title-news");
            const int jewels = Record().diamondPoint;
            Tap("OK", "InformationDialog");
            ASSERT_TRUE(
                Until("the news dialog to close", [] { return Closed("InformationDialog"); }));
            EXPECT_EQ(Record().diamondPoint, jewels + 3) << "OK pays the dialog's 3 jewels";
            ASSERT_TRUE(Until("the login bonus", [] { return Open("LoginBonusDialog"); }));
            Shot("login-bonus");
            Tap("CloseButton", "LoginBonus");
            ASSERT_TRUE(
                Until("the login bonus to close", [] { return Closed("LoginBonusDialog"); }));
        }
        Shot("title");
        GameObject* rouletteButton = Widget("RouletteButton");
        if (!walk.server) {
            EXPECT_TRUE(Closed("InformationDialog"));
            EXPECT_TRUE(Closed("LoginBonusDialog"));
            return;
        }
        ASSERT_NE(rouletteButton, nullptr) << "the day's roulette is offered";
        Tap(rouletteButton);
        ASSERT_TRUE(Until("the roulette", [] { return RouletteOpen(); }));
        ASSERT_TRUE(Until("the roulette's board to take a tap",
                          [] { return Widget("Board", "Roulette") != nullptr; }));
        Shot("roulette");
        // The balloon under the board says "Tap!": a tap on it spins the wheel, as a tap on
        // the board does.
        ASSERT_NE(Widget("Baloon", "Roulette"), nullptr) << "the balloon takes a tap";
        Tap("Baloon", "Roulette");
        EXPECT_TRUE(Roulette()->RouletteFlag) << "a tap on the balloon spins the wheel";
        // The back key does not throw the turning roulette away, nor ask to quit.
        QuickKey(SDLK_ESCAPE);
        Step();
        EXPECT_TRUE(RouletteOpen());
        EXPECT_FALSE(QuitQuestionShown());
        ASSERT_TRUE(Until("the roulette's prize", [] { return Open("RouletteGetItem"); }));
        Shot("roulette-prize");
        Tap("OK", "RouletteGetItem");
        ASSERT_TRUE(Until("the prize window to close", [] { return Closed("RouletteGetItem"); }));
        // The close button is drawn where it is tapped: not the ground of the panel.
        GameObject* close = Widget("CloseButton", "Roulette");
        ASSERT_NE(close, nullptr);
        if (canvas) {
            Shot("roulette-after-prize");
            const engine::Vector2 at = ScreenOf(close);
            const render::Rgba button = ShotPixel(at);
            const render::Rgba ground = ShotPixel({at.x - 0.3f * rt->screenWidth, at.y});
            EXPECT_FALSE(button.r == ground.r && button.g == ground.g && button.b == ground.b)
                << "the roulette's close button is hidden under its ground";
        }
        QuickKey(SDLK_ESCAPE);
        ASSERT_TRUE(Until("the back key to close the roulette", [] { return !RouletteOpen(); }));
        EXPECT_FALSE(QuitQuestionShown()) << "the back key closed the roulette only";
    }
};

}  // namespace sdltest
