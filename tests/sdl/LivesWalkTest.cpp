// A player who has spent the last life, walked through the window in Japanese and in English,
// with the local server and without any: a free match and a stage are lost with the last life,
// and every road that needs a life (the result's replay, the result's plus, the header's plus,
// the title's and the house rules' PLAY, the mission briefing's START, the ready window's PLAY
// on the map) opens the buy-lives window over everything else on the screen: its buttons take
// the taps where they are drawn, and nothing is drawn over its frame. With DAIFUGO_SHOTS=DIR
// each of these screens is kept as a PNG.
#include <engine/Tween.h>

#include <string>

#include "modes/DailyMissionManager.h"
#include "modes/NoLifeWindow.h"
#include "modes/StageModeManager.h"
#include "stagemap/Dog.h"
#include "stagemap/PyramidStage.h"
#include "stagemap/StageSelectManager.h"
#include "stagemap/TalkEvent.h"
#include "tests/sdl/WindowWalk.h"

namespace {

using engine::GameObject;
using sdltest::Walk;

class LivesWalkTest : public sdltest::WindowWalk, public ::testing::WithParamInterface<Walk> {
protected:
    // The last life, and no life comes back by the clock while the walk plays.
    void LastLife() {
        Record().chancePoint = 1;
        Record().addChanceTimer = 3000;
    }

    // The buy-lives window is open after `road` and lies over everything on the screen: its
    // buttons are what a tap at them meets, and no widget of the screen is drawn over its
    // frame. Its NO button closes it again.
    void BuyWindowOnTop(const std::string& road) {
        SCOPED_TRACE(road);
        // A screen may hold more than one (the map's stage unlock has its own).
        MessageWindow* buy = nullptr;
        ASSERT_TRUE(Until("the buy-lives window after " + road, [&] {
            for (MessageWindow* w : rt->FindObjectsOfType<MessageWindow>())
                if (w->gameObject()->name() == "BuyDiamondWindow" && Shown(w)) buy = w;
            return buy != nullptr;
        }));
        GameObject* panel = buy->window.get();
        for (const char* name : {"YesButton", "NoButton"}) {
            GameObject* button = Widget(name, "BuyDiamondWindow");
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(rt->ui().Raycast(ScreenOf(button)), button)
                << name << " of the buy-lives window lies under another widget";
        }
        auto* frame =
            panel->transform()->Find("Frame")->gameObject()->GetComponent<engine::UISprite>();
        const int depth = panel->GetComponent<engine::UIPanel>()->depth;
        for (engine::UIWidget* w : rt->FindObjectsOfType<engine::UIWidget>()) {
            if (!w->gameObject()->activeInHierarchy() || !looktest::Shown(*w)) continue;
            bool inside = false;
            for (engine::Transform* t = w->transform(); t && !inside; t = t->parent())
                inside = t->gameObject() == buy->gameObject();
            if (inside || !looktest::Overlap(*w, *frame)) continue;
            const engine::UIPanel* p = w->panel();
            EXPECT_LT(p ? p->depth : 0, depth)
                << looktest::Name(*w) << " is drawn over the buy-lives window";
        }
        Shot("lives-buy-window-" + road);
        Tap("NoButton", "BuyDiamondWindow");
        ASSERT_TRUE(Until("the buy-lives window to close after " + road,
                          [&] { return !buy->openFlag() && !buy->InTransition(); }));
    }

    // The result of a lost match with no life left: its replay and both plus buttons open the
    // buy-lives window on top.
    void EveryRoadFromTheResult(const std::string& match) {
        EXPECT_EQ(Record().chancePoint, 0);
        Shot("lives-" + match + "-lost");
        Tap("ResultButton");
        ASSERT_NO_FATAL_FAILURE(BuyWindowOnTop(match + "-replay"));
        Tap("LifePointBuyButton2");
        ASSERT_NO_FATAL_FAILURE(BuyWindowOnTop(match + "-result-plus"));
        Tap("LifePointBuyButton");
        ASSERT_NO_FATAL_FAILURE(BuyWindowOnTop(match + "-header-plus"));
    }

    // A screen reached without lives may offer the out-of-lives window (once a run): it is
    // looked at and closed.
    void CloseOutOfLivesWindow(const std::string& screen) {
        MessageWindow* offer = WindowNamed("NoLifeWindow");
        if (!offer || !offer->openFlag()) return;
        ASSERT_TRUE(
            Until("the out-of-lives window on " + screen, [] { return Open("NoLifeWindow"); }));
        Shot("lives-" + screen + "-out-of-lives");
        Tap("CloseButton", "NoLifeWindow");
        ASSERT_TRUE(
            Until("the out-of-lives window to close", [] { return Closed("NoLifeWindow"); }));
    }

    // A story told on the stage: the OK of its last bubble once that stands still.
    void TapStory() {
        auto* talk = engine::FindObjectOfType<TalkEvent>();
        TalkEventIndex* last =
            talk && !talk->indexList.empty() ? talk->indexList.back().get() : nullptr;
        if (last && last->okButton && last->okButton->gameObject()->activeInHierarchy() &&
            !engine::Tween::IsRunning(last->gameObject()))
            Tap(last->okButton->gameObject());
    }

    // The calendar's first mission of today, its briefing's START without lives, and back to
    // the title.
    void MissionStartWithoutLives() {
        using DMM = DailyMissionManager;
        DMM* calendar = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenCalendar(calendar));
        ASSERT_TRUE(DMM::mission1.has_value()) << "today has missions";
        Tap("Mission1");
        ASSERT_TRUE(Until("the mission's briefing",
                          [&] { return Shown(calendar->ruleWindow->window.get()); }));
        Tap("StartButton", "RuleWindow");
        ASSERT_NO_FATAL_FAILURE(BuyWindowOnTop("mission-start"));
        EXPECT_TRUE(Settled("DailyMission"));
        Tap("CloseButton", "RuleWindow");
        ASSERT_TRUE(Until("the briefing to close",
                          [&] { return !calendar->ruleWindow->window->openFlag(); }));
        QuickKey(SDLK_ESCAPE);
        ASSERT_TRUE(Until("the title after the calendar", [] { return Settled("Title"); }));
    }

    // The map's stage 1 by its icon, and its ready window.
    StageSelectManager* ReadyWindowOfStageOne() {
        StageSelectManager* map = nullptr;
        EXPECT_TRUE(Until("the map's stage 1", [&] {
            map = engine::FindObjectOfType<StageSelectManager>();
            return Settled("StageSelect000") && map && Widget(Dog::IconName(1));
        }));
        if (!map) return nullptr;
        CloseOutOfLivesWindow("map");
        Tap(Dog::IconName(1));
        EXPECT_TRUE(Until("stage 1's ready window", [&] { return Shown(map->readyWindow.get()); }));
        return map;
    }
};

TEST_P(LivesWalkTest, EveryRoadToALifeOpensTheBuyWindowOnTop) {
    const Walk walk = GetParam();
    engine::Random::InitState(7);
    Start(walk);
    if (!window) return;
    FirstStart(walk);
    if (HasFatalFailure()) return;

    // A free match lost with the last life.
    LastLife();
    Tap("PlayButton");
    ASSERT_TRUE(Until("the free match", [] { return Settled("Stage"); }));
    engine::Ref<StageModeManager> match(engine::FindObjectOfType<StageModeManager>());
    ASSERT_TRUE(match);
    PlayByTaps(match, true);
    if (HasFatalFailure()) return;
    ASSERT_NE(match->gameManager->player->rank, 1) << "the passing seat won the free match";
    EveryRoadFromTheResult("free-match");
    if (HasFatalFailure()) return;

    // Back on the title without lives: its PLAY opens the window as well.
    Tap("ResultBackButton");
    ASSERT_TRUE(Until("the title after the match", [] { return Settled("Title"); }));
    Step();
    CloseOutOfLivesWindow("title");
    Tap("PlayButton");
    ASSERT_NO_FATAL_FAILURE(BuyWindowOnTop("title-play"));
    // The house rules' PLAY, and back.
    Tap("RuleSettingButton");
    ASSERT_TRUE(Until("the house rules", [] { return Settled("RuleSetting"); }));
    Tap("PlayButton");
    ASSERT_NO_FATAL_FAILURE(BuyWindowOnTop("rules-play"));
    EXPECT_TRUE(Settled("RuleSetting"));
    Tap("BackButton");
    ASSERT_TRUE(Until("the title after the house rules", [] { return Settled("Title"); }));
    if (walk.server) {
        // A mission of today, started from its briefing.
        ASSERT_NO_FATAL_FAILURE(MissionStartWithoutLives());
    }

    // A stage lost with the last life: stage 1 from its icon (its story tapped through) and,
    // should the passing seat still come third, the next stage from the ready window the map
    // opens after a first clear.
    Tap("ModeSelectButton");
    ASSERT_TRUE(
        Until("the mode select", [] { return Settled("ModeSelect") && Open("ModeSelectWindow"); }));
    Tap("StageButton");
    StageSelectManager* map = ReadyWindowOfStageOne();
    ASSERT_NE(map, nullptr);
    for (int round = 0;; ++round) {
        ASSERT_LT(round, 6) << "no stage lost in six";
        LastLife();
        Tap(map->playButton.get());
        ASSERT_TRUE(Until("the stage", [&] {
            TapStory();
            return Settled("PyramidStage");
        }));
        engine::Ref<PyramidStage> stage(engine::FindObjectOfType<PyramidStage>());
        ASSERT_TRUE(stage);
        PlayByTaps(stage, true, [&] { TapStory(); });
        if (HasFatalFailure()) return;
        if (stage->stars == 0) break;
        Tap("ResultButton");
        ASSERT_TRUE(Until(
            "the next stage's ready window",
            [&] {
                map = engine::FindObjectOfType<StageSelectManager>();
                return Settled("StageSelect000") && map && Shown(map->readyWindow.get());
            },
            60));
        // A stage that unlocks a game announces it over its ready window, and the
        // announcement holds the screen until its OK closes it.
        if (MessageWindow* unlock = WindowNamed("UnlockWindow"); unlock && unlock->openFlag()) {
            ASSERT_TRUE(Until("the announcement", [&] { return Shown(unlock); }));
            Tap("OkButton", "UnlockWindow");
            ASSERT_TRUE(Until("the announcement to close", [] { return Closed("UnlockWindow"); }));
        }
    }
    EveryRoadFromTheResult("stage");
    if (HasFatalFailure()) return;

    // Back on the map without lives: the ready window's PLAY opens the window too.
    Tap("ResultBackButton");
    map = ReadyWindowOfStageOne();
    ASSERT_NE(map, nullptr);
    Tap(map->playButton.get());
    ASSERT_NO_FATAL_FAILURE(BuyWindowOnTop("map-play"));
    EXPECT_TRUE(Settled("StageSelect000"));
}

INSTANTIATE_TEST_SUITE_P(Walks, LivesWalkTest,
                         ::testing::Values(Walk{true, true}, Walk{false, true}, Walk{true, false},
                                           Walk{false, false}),
                         sdltest::WalkName);

}  // namespace
