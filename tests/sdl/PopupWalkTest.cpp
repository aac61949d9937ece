// Every pop-up a new player meets holds the screen while it is up, walked by mouse and keys
// handed to the window's input layer, in both languages, with the local server and without.
// The title: the server's news, the login bonus, the roulette and its prize over it, the gifts
// (GET clicked twice), the buy-lives window, the settings, and without lives the out-of-lives
// window with the answer of its tweet over it. The calendar: the briefing (or the
// network error), and with the server a mission to its end: the box that tells its end and the
// answer of its share over the last result. The stage map: the ready window, the story over
// it, the answer of the clear's share over its result, the unlock announcement over the next
// ready window, the shops, the worlds, the buy-lives window. While each is up every button of
// the screen underneath drawn in view is clicked (where the pop-up has no button of its own):
// nothing underneath answers, the scene stays and the pop-up stays. Then the back key closes
// the pop-up alone; the story and a turning roulette stay, and over the calendar it leads home
// as it does from the calendar. With DAIFUGO_SHOTS=DIR each pop-up is kept as
// DIR/walk-popup-*.png.
#include <SDL.h>
#include <engine/Camera.h>
#include <engine/Random.h>
#include <engine/Scene.h>
#include <engine/Tween.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/render/Offscreen.h"
#include "app/sdl/InputBridge.h"
#include "modes/DM_ModeManager.h"
#include "modes/DailyMissionManager.h"
#include "shell/SceneManager2.h"
#include "shop/GiftWindow.h"
#include "shop/RouletteManager.h"
#include "stagemap/Dog.h"
#include "stagemap/StageSelectManager.h"
#include "stagemap/TalkEvent.h"
#include "support/HumanSeatDriver.h"
#include "tests/sdl/WalkSupport.h"
#include "tests/sdl/WindowClicks.h"
#include "ui/MessageWindow.h"
#include "ui/TouchMessage.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using sdltest::Walk;

class PopupWalkTest : public sdltest::StageClickWalk, public ::testing::WithParamInterface<Walk> {
protected:
    void SetUp() override {
        NetTest::SetUp();
        PutWalker(GetParam());
        OpenBridge();
    }

    void Shot(const std::string& name) { KeepShot("popup", GetParam(), name); }

    // Frames until `pred` holds; false after `seconds` of real time (the local server answers
    // in real time), a bound generous enough for a loaded machine, not a measure.
    template <class P>
    ::testing::AssertionResult Until(const std::string& what, P pred, int seconds = 180) {
        return sdltest::UntilInRealTime(what, pred, seconds, [this] {
            Frames(1);
            return true;
        });
    }
    void Click(const std::string& name, const std::string& under = {}) {
        GameObject* go = sdltest::Widget(name, under);
        ASSERT_NE(go, nullptr) << name << " under " << under << " in " << ActiveScene();
        StageClickWalk::Click(go);
    }
    using StageClickWalk::Click;
    // ---- what the screen shows -------------------------------------------------------

    // The message window of this name, the one shown of several.
    static MessageWindow* WindowNamed(const std::string& name) {
        MessageWindow* found = nullptr;
        for (GameObject* go : engine::Runtime::Current().AllObjects())
            if (go->name() == name && !go->IsDestroyPending())
                if (auto* w = go->GetComponent<MessageWindow>(); w && (!found || w->openFlag()))
                    found = w;
        return found;
    }
    static bool Shown(MessageWindow* w) {
        return w && w->openFlag() && !w->InTransition() && w->window &&
               w->window->activeInHierarchy();
    }
    static bool Closed(MessageWindow* w) {
        return !w || (!w->openFlag() && !w->InTransition() &&
                      !(w->window && w->window->activeInHierarchy()));
    }
    static bool Inside(const GameObject* go, const GameObject* popup) {
        for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == popup) return true;
        return false;
    }
    static RouletteManager* Roulette() { return engine::FindObjectOfType<RouletteManager>(); }
    static StageSelectManager* Map() { return engine::FindObjectOfType<StageSelectManager>(); }
    static bool InView(Vector2 s) {
        const auto& rt = engine::Runtime::Current();
        return s.x > 1 && s.y > 1 && s.x < static_cast<float>(rt.screenWidth) - 1 &&
               s.y < static_cast<float>(rt.screenHeight) - 1;
    }
    // Whether a button of `popup` covers the screen point (a click there is the pop-up's).
    static bool PopupButtonAt(GameObject* popup, Vector2 screen) {
        for (engine::BoxCollider* c : engine::FindObjectsOfType<engine::BoxCollider>()) {
            if (!c->enabled() || !Inside(c->gameObject(), popup)) continue;
            if (!c->gameObject()->GetComponent<TouchMessage>()) continue;
            engine::Camera* cam = engine::Camera::DrawerOf(*c->gameObject());
            if (cam && c->ContainsWorld(cam->ScreenToWorldPoint({screen.x, screen.y, 0})))
                return true;
        }
        return false;
    }
    // Every button of the screen under `popup`: the active colliders outside it whose middle is
    // drawn in view, where the pop-up has no collider of its own.
    static std::vector<engine::Ref<GameObject>> ButtonsUnder(GameObject* popup) {
        std::vector<engine::Ref<GameObject>> out;
        for (engine::BoxCollider* c : engine::FindObjectsOfType<engine::BoxCollider>()) {
            GameObject* go = c->gameObject();
            if (!c->enabled() || Inside(go, popup)) continue;
            const Vector2 at = sdltest::ScreenOf(go);
            if (InView(at) && !PopupButtonAt(popup, at)) out.emplace_back(go);
        }
        return out;
    }

    // What the back key does over a pop-up: it closes the pop-up and nothing else, leaves it
    // as it is, or (over the calendar's) leads home as it does from the calendar.
    enum class Back { Closes, Stays, GoesHome };

    // While `popup` is up, every button underneath is clicked: none answers (the click reaches
    // nothing outside the pop-up), the scene stays and the pop-up stays. Then the back key.
    template <class Up>
    void HoldsTheScreen(const std::string& what, GameObject* popup, Up up,
                        Back back = Back::Closes) {
        SCOPED_TRACE(what);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Until(what + " up", [&] { return up() && !engine::Tween::IsRunning(popup); }));
        Shot(what);
        const std::string scene = ActiveScene();
        const auto buttons = ButtonsUnder(popup);
        EXPECT_FALSE(buttons.empty()) << "nothing to click under " << what;
        for (const auto& button : buttons) {
            if (!button || !button->activeInHierarchy()) continue;
            const std::string name = button->name();
            StageClickWalk::Click(button.get());
            Frames(2);
            GameObject* hit = rt->ui().hoveredObject();
            EXPECT_TRUE(!hit || Inside(hit, popup))
                << "a click on " << name << " under " << what << " reached " << hit->name();
            ASSERT_EQ(ActiveScene(), scene) << "a click on " << name << " left the scene";
            auto* loader = SceneManager2::instance();
            ASSERT_TRUE(!loader || loader->nextSceneName.empty())
                << "a click on " << name << " under " << what << " asked for "
                << loader->nextSceneName;
            ASSERT_TRUE(up()) << "a click on " << name << " put " << what << " away";
        }
        Escape();
        switch (back) {
            case Back::GoesHome:
                ASSERT_TRUE(Until("the back key on " + what + " to lead home",
                                  [] { return SceneSettled("Title"); }));
                return;
            case Back::Closes:
                ASSERT_TRUE(Until("the back key to close " + what,
                                  [&] { return !up() && !popup->activeInHierarchy(); }));
                break;
            case Back::Stays:
                Frames(8);
                EXPECT_TRUE(up()) << "the back key put " << what << " away";
                break;
        }
        Frames(64);
        EXPECT_EQ(ActiveScene(), scene) << "the back key on " << what << " left the scene";
    }
    // A message window's pop-up: up while it is shown.
    void WindowHolds(const std::string& name, Back back = Back::Closes) {
        MessageWindow* w = WindowNamed(name);
        ASSERT_NE(w, nullptr) << name;
        HoldsTheScreen(
            name, w->window.get(), [w] { return Shown(w) || w->InTransition(); }, back);
        if (back == Back::Closes) {
            EXPECT_TRUE(Closed(w));
        }
    }
    // Opens `window` by a click on `button` and walks it.
    void OpensAndHolds(const std::string& button, const std::string& window,
                       const std::string& under = {}) {
        Click(button, under);
        ASSERT_TRUE(Until(window + " on " + button, [&] { return Shown(WindowNamed(window)); }));
        WindowHolds(window);
    }

    // ---- the title -------------------------------------------------------------------

    void TheTitle(const Walk& walk) {
        ASSERT_TRUE(Until(
            "the title", [] { return SceneSettled("Title"); }, 30));
        if (walk.server) {
            ASSERT_TRUE(
                Until("the server's news", [] { return Shown(WindowNamed("InformationDialog")); }));
            WindowHolds("InformationDialog");
            ASSERT_TRUE(
                Until("the login bonus", [] { return Shown(WindowNamed("LoginBonusDialog")); }));
            WindowHolds("LoginBonusDialog");
            TheRoulette();
            if (HasFatalFailure()) return;
        }
        // Gifts: GET clicked twice in a row at one place; the second click reaches nothing
        // behind the window.
        Click("PresentButton");
        MessageWindow* gifts = WindowNamed("GiftWindow");
        ASSERT_TRUE(Until("the gifts", [&] { return Shown(gifts); }));
        if (walk.server) {
            // The present of a higher life limit, whose GET pays and then leaves the row.
            GameObject* get = nullptr;
            ASSERT_TRUE(Until("the presents", [&] {
                for (GiftIndex* row : engine::FindObjectsOfType<GiftIndex>()) {
                    const std::string text = row->textLabel ? row->textLabel->text : "";
                    GameObject* b = row->getButton.get();
                    if (b && b->activeInHierarchy() &&
                        (text.find("ライフ上限") != std::string::npos ||
                         text.find("life limit") != std::string::npos))
                        get = b;
                }
                return get != nullptr;
            }));
            const Vector2 at = sdltest::ScreenOf(get);
            ClickAt(at);
            ClickAt(at);
            Frames(64);
            EXPECT_TRUE(SceneSettled("Title")) << "the second click on GET left the title";
            EXPECT_TRUE(Shown(gifts));
        }
        WindowHolds("GiftWindow");
        OpensAndHolds("LifePointBuyButton", "BuyDiamondWindow");
        OpensAndHolds("AndroidMoreButton", "SettingWindow");
    }

    // Back on the title from the modes without lives: the out-of-lives window, and over it the
    // box that tells of the life its tweet paid.
    void OutOfLives() {
        Record().chancePoint = 0;
        Escape();
        ASSERT_TRUE(Until("the title again", [] { return SceneSettled("Title"); }));
        ASSERT_TRUE(
            Until("the out-of-lives window", [] { return Shown(WindowNamed("NoLifeWindow")); }));
        Click("NoLifeTweetButton");
        ASSERT_TRUE(
            Until("the tweet's life", [] { return Shown(WindowNamed("ShareErrorWindow")); }));
        EXPECT_EQ(Record().chancePoint, 1);
        WindowHolds("ShareErrorWindow");
        WindowHolds("NoLifeWindow");
        Record().chancePoint = 5;
    }

    // The roulette, its prize over it, and the roulette again once the prize is put away.
    void TheRoulette() {
        ASSERT_TRUE(Until("the roulette's button",
                          [] { return sdltest::Widget("RouletteButton") != nullptr; }));
        Click("RouletteButton");
        RouletteManager* r = Roulette();
        ASSERT_NE(r, nullptr);
        GameObject* panel = r->activeFalseObject.get();
        ASSERT_TRUE(Until("the roulette to take a tap",
                          [] { return sdltest::Widget("Board", "Roulette") != nullptr; }));
        Click("Board", "Roulette");
        // Turning: it holds the screen, and the back key waits for the stop.
        ASSERT_TRUE(r->rouletteFlag());
        Escape();
        Frames(4);
        EXPECT_TRUE(panel->activeInHierarchy()) << "the back key threw the turning roulette away";
        MessageWindow* prize = WindowNamed("RouletteGetItem");
        ASSERT_TRUE(Until("the roulette's prize", [&] { return Shown(prize); }));
        WindowHolds("RouletteGetItem");
        HoldsTheScreen("Roulette", panel, [panel] { return panel->activeInHierarchy(); });
    }

    // ---- the calendar ----------------------------------------------------------------

    void TheCalendar(const Walk& walk) {
        Click("DailyMissionButton");
        ASSERT_TRUE(Until("the calendar", [] { return SceneSettled("DailyMission"); }));
        auto* calendar = engine::FindObjectOfType<DailyMissionManager>();
        ASSERT_NE(calendar, nullptr);
        if (!walk.server) {
            ASSERT_TRUE(Until("the network error",
                              [] { return Shown(WindowNamed("NetWorkErrorWindow")); }));
            WindowHolds("NetWorkErrorWindow", Back::GoesHome);
        } else {
            ASSERT_TRUE(Until("the calendar to take taps", [&] {
                return !calendar->animationFlag && !calendar->loadObj->activeSelf();
            }));
            GameObject* mission = nullptr;
            for (const char* name : {"Mission1", "Mission2", "Mission3"})
                if (!mission) mission = sdltest::Widget(name);
            ASSERT_NE(mission, nullptr) << "today has missions";
            StageClickWalk::Click(mission);
            ASSERT_TRUE(Until("the briefing", [] { return Shown(WindowNamed("RuleWindow")); }));
            WindowHolds("RuleWindow", Back::GoesHome);
        }
    }

    // A mission of today from the calendar to its end, its games played by clicks: the box
    // that tells the end over the last result, then the answer of the result's share.
    void AMissionToItsEnd() {
        using DMM = DailyMissionManager;
        Click("DailyMissionButton");
        ASSERT_TRUE(Until("the calendar", [] { return SceneSettled("DailyMission"); }));
        auto* calendar = engine::FindObjectOfType<DMM>();
        ASSERT_TRUE(Until("the calendar to take taps", [&] {
            return !calendar->animationFlag && !calendar->loadObj->activeSelf();
        }));
        // Today's mission of the shortest series.
        const std::optional<Mst_Mission>* missions[] = {&DMM::mission1, &DMM::mission2,
                                                        &DMM::mission3};
        int num = 0;
        for (int k = 0; k < 3; ++k)
            if (*missions[k] && (!num || (*missions[k])->game < (*missions[num - 1])->game))
                num = k + 1;
        ASSERT_GT(num, 0) << "today has missions";
        Click("Mission" + std::to_string(num));
        ASSERT_TRUE(Until("the briefing", [] { return Shown(WindowNamed("RuleWindow")); }));
        Click("StartButton", "RuleWindow");
        ASSERT_TRUE(Until("the mission's game", [] { return SceneSettled("DailyMissionGame"); }));
        testsupport::HumanSeatDriver seat{.prompts = true};
        seat.touch = [this](Card* card) {
            ClickAt(sdltest::UncoveredCardPoint(card->gameObject()));
        };
        seat.press = [this](GamePlayer* human, bool right) {
            engine::UISprite* b = right ? human->rightButton.get() : human->leftButton.get();
            if (b && b->gameObject()->activeInHierarchy()) StageClickWalk::Click(b->gameObject());
        };
        for (int game = 1;; ++game) {
            SCOPED_TRACE("game " + std::to_string(game));
            ASSERT_LE(game, 10) << "the series never ends";
            engine::Ref<DM_ModeManager> screen(engine::FindObjectOfType<DM_ModeManager>());
            ASSERT_TRUE(screen);
            ASSERT_TRUE(Until(
                "the game to end",
                [&] {
                    seat.Step();
                    return !screen || screen->clearFlag;
                },
                120));
            ASSERT_TRUE(
                Until("the result to unfold", [&] { return sdltest::ResultUnfolded(screen); }));
            const bool over = screen->missionClearFlag || screen->missionFailedFlag;
            if (over) {
                ASSERT_TRUE(Until("the mission's end box",
                                  [] { return Shown(WindowNamed("MissionWindow")); }));
                WindowHolds("MissionWindow");
                Click("ResultTweetButton");
                ASSERT_TRUE(Until("the share's answer",
                                  [] { return Shown(WindowNamed("ResultShareErrorWindow")); }));
                WindowHolds("ResultShareErrorWindow");
            }
            Click("ResultButton");
            const std::string next = over ? "DailyMission" : "DailyMissionGame";
            ASSERT_TRUE(
                Until(next + " after the result", [&] { return !screen && SceneSettled(next); }));
            if (over) break;
        }
        Escape();
        ASSERT_TRUE(Until("the title", [] { return SceneSettled("Title"); }));
    }

    // ---- the stage map ---------------------------------------------------------------

    void ToTheMap() {
        Click("ModeSelectButton");
        ASSERT_TRUE(WaitScene("ModeSelect"));
        ASSERT_TRUE(Until("the modes", [] { return Shown(WindowNamed("ModeSelectWindow")); }));
        Click("StageButton");
        ASSERT_TRUE(WaitScene("StageSelect000"));
        ASSERT_TRUE(
            Until("the stage icons", [] { return GameObject::Find(Dog::IconName(1)) != nullptr; }));
        Frames(64);
    }
    // Stage 1's ready window, then its story over it: the story holds the screen and stays on
    // the back key; its OK buttons tell it to its end.
    void TheStory() {
        Click(Dog::IconName(1));
        MessageWindow* ready = Map()->readyWindow.get();
        ASSERT_TRUE(Until("stage 1's ready window", [&] { return Shown(ready); }));
        WindowHolds("ReadyWindow");
        Click(Dog::IconName(1));
        ASSERT_TRUE(Until("stage 1's ready window again", [&] { return Shown(ready); }));
        StageClickWalk::Click(Map()->playButton.get());
        TalkEvent* talk = nullptr;
        ASSERT_TRUE(
            Until("the story", [&] { return (talk = engine::FindObjectOfType<TalkEvent>()); }));
        engine::Ref<TalkEvent> ref(talk);
        GameObject* story = talk->gameObject();
        HoldsTheScreen(
            "story", story, [story] { return story->activeInHierarchy(); }, Back::Stays);
        if (HasFatalFailure()) return;
        for (int line = 0; ref && story->activeInHierarchy(); ++line) {
            ASSERT_LT(line, 20);
            TalkEventIndex* bubble = ref->indexList.back().get();
            ASSERT_TRUE(Until("the bubble to rest",
                              [&] { return !engine::Tween::IsRunning(bubble->gameObject()); }));
            StageClickWalk::Click(bubble->okButton->gameObject());
        }
    }
    // After a clear: the unlock announcement over stage 2's ready window, then that window.
    void TheUnlock() {
        MessageWindow* unlock = WindowNamed("UnlockWindow");
        MessageWindow* ready = Map()->readyWindow.get();
        ASSERT_TRUE(Until(
            "stage 2's ready window", [&] { return Shown(ready); }, 40));
        ASSERT_TRUE(Until(
            "the unlock announcement", [&] { return Shown(unlock); }, 40));
        WindowHolds("UnlockWindow");
        EXPECT_TRUE(Shown(ready)) << "the ready window under the announcement stays";
        WindowHolds("ReadyWindow");
    }
};

TEST_P(PopupWalkTest, EveryPopupAloneTakesClicksAndTheBackKeyUntilItHasClosed) {
    const Walk walk = GetParam();
    engine::Random::InitState(11);
    LoadStart();
    TheTitle(walk);
    if (HasFatalFailure()) return;
    Record().chancePoint = 5;
    TheCalendar(walk);
    if (HasFatalFailure()) return;
    if (walk.server) {
        AMissionToItsEnd();
        if (HasFatalFailure()) return;
    }
    ToTheMap();
    if (HasFatalFailure()) return;
    TheStory();
    if (HasFatalFailure()) return;
    // The clear's result: its share answers in a box over it (MAP under the box).
    ClearTheStage([this] {
        Click("ResultTweetButton");
        ASSERT_TRUE(Until("the share's answer",
                          [] { return Shown(WindowNamed("ResultShareErrorWindow")); }));
        WindowHolds("ResultShareErrorWindow");
    });
    if (HasFatalFailure()) return;
    TheUnlock();
    if (HasFatalFailure()) return;
    OpensAndHolds("ShopButton", "ShopWindow", "Header");
    OpensAndHolds("CoinButton", "CoinShopWindow", "Header");
    OpensAndHolds("WorldsButton", "WorldWindow", "BottomBar");
    OpensAndHolds("LifeBuyButton", "BuyDiamondWindow", "Header");
    // With every pop-up put away the back key is the map's again: it leaves for the modes.
    Escape();
    ASSERT_TRUE(WaitScene("ModeSelect"));
    if (walk.server) OutOfLives();
}

INSTANTIATE_TEST_SUITE_P(Walks, PopupWalkTest,
                         ::testing::Values(Walk{true, true}, Walk{false, true}, Walk{true, false},
                                           Walk{false, false}),
                         sdltest::WalkName);

}  // namespace
