// The stage-world mode as a player meets it, headless from the start scene: the way in from
// the title through the mode select, a stage played as a whole match with the human seat
// driven through its buttons, the result with its stars (a failed stage retried), the map
// again with the star award, the next stage's unlock motion and ready window, and the stars
// read back by a new process. Beside it: the results table, the computer levels, the time
// attack's clock, the stage counts of every world's map and the map's analytics hits at the
// local server's collector.
#include <engine/Http.h>
#include <engine/Resources.h>

#include <map>
#include <set>

#include "MapTestSupport.h"
#include "ads/BannerAds.h"
#include "app/server/LocalServer.h"
#include "modes/HelpManager.h"
#include "modes/ScreenWidgets.h"
#include "platform/android/Analytics.h"
#include "shop/DiamondShop.h"
#include "stagemap/Dog.h"
#include "stagemap/StarAward.h"
#include "stagemap/UnlockManager.h"
#include "stageworld/StageLevels.h"
#include "support/HumanSeatDriver.h"

namespace maptest {
namespace {

using Mode = WorldManager::Mode;

class StageRoadTest : public MapTest {
protected:
    static PyramidStage* Stage() { return engine::FindObjectOfType<PyramidStage>(); }
    // Plays the stage's match with the human seat driven until its result is known.
    ::testing::AssertionResult PlayStageMatch() {
        engine::Ref<PyramidStage> ref(Stage());
        if (!ref) return ::testing::AssertionFailure() << "no stage scene";
        return Until(
            "the stage's match to end",
            [&] {
                driver.Step();
                return !ref || ref->clearFlag;
            },
            64 * 60 * 20);
    }
    // From a ready window of the map, the play button and the story up to the stage scene.
    ::testing::AssertionResult PlayFromReadyWindow() {
        Tap("ReadyWindow/Window/PlayButton");
        if (auto r = ReadStory(); !r) return r;
        if (!WaitForScene("PyramidStage")) return ::testing::AssertionFailure() << "no stage";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(StageRoadTest, FromTheTitleThroughAStageToItsStarsAndTheNextStage) {
    engine::Random::InitState(7);
    ASSERT_EQ(ActiveScene(), "Title");
    Record().chancePoint = 5;
    // Two taps from the title: the mode select, then its stage map button.
    Tap("ModeSelectButton");
    ASSERT_TRUE(WaitForScene("ModeSelect"));
    auto* modes = engine::FindObjectOfType<ModeSelectManager>();
    ASSERT_TRUE(Until(
        "the mode window to open",
        [&] { return modes->window->openFlag() && !modes->window->InTransition(); }, 200));
    Tap("ModeSelectWindow/StageButton");
    ASSERT_TRUE(WaitForScene("StageSelect000"));
    ASSERT_TRUE(MapStarted());
    EXPECT_EQ(WorldManager::GetStageNumber(), 1);
    EXPECT_EQ(Record().chancePoint, 5);

    TapIcon(1);
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(Text(Screen()->stageNumLabel), "STAGE:1");
    // Stage 1 tells its story before it is played; the stage spends the life.
    ASSERT_TRUE(PlayFromReadyWindow());
    EXPECT_EQ(Stage()->stage, 1);
    EXPECT_EQ(Record().chancePoint, 4);
    auto* gm = engine::FindObjectOfType<PyramidGameManager>();
    ASSERT_NE(gm, nullptr);
    Frames(2);
    EXPECT_EQ(gm->cpu1->cpuLevel, 1);

    // A failed stage offers a retry (one more life) and the map; the road retries until the
    // human finishes in the first three places.
    int tries = 0;
    for (;; ++tries) {
        ASSERT_LT(tries, 6) << "no stage cleared in six matches";
        ASSERT_TRUE(PlayStageMatch());
        PyramidStage* stage = Stage();
        ASSERT_TRUE(ResultUnfolded(*stage));
        const int title = engine::FindObjectOfType<GameManager>()->player->rank;
        EXPECT_EQ(stage->stars, PyramidStage::StarsForTitle(title));
        if (stage->stars > 0) break;
        EXPECT_TRUE(Shown(stage->resultBackButton.get()));
        EXPECT_EQ(Text(stage->resultbuttonLabel), "Retry");
        EXPECT_EQ(Text(stage->starLabel), "Stage failed...");
        EXPECT_TRUE(Record().stageStars.empty());
        const int lives = Record().chancePoint;
        engine::Ref<PyramidStage> old(stage);
        Tap("ResultButton");
        // The heart flies, then the stage starts again.
        ASSERT_TRUE(RunUntil([&] { return !old; }, 600));
        ASSERT_TRUE(WaitForScene("PyramidStage"));
        EXPECT_EQ(Record().chancePoint, lives - 1);
    }
    PyramidStage* stage = Stage();
    const int won = stage->stars;
    EXPECT_FALSE(Shown(stage->resultBackButton.get()));
    EXPECT_EQ(Text(stage->resultbuttonLabel), "Map");
    EXPECT_EQ(Text(stage->starLabel),
              "You won " + std::to_string(won) + (won == 1 ? " star!" : " stars!"));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(stage->resultStars[k]->spriteName, k < won ? "result_star_1" : "result_star_2");
    EXPECT_EQ(Record().stageStars, std::vector<int>{won});
    EXPECT_EQ(WorldManager::GetStageNumber(), 2);

    // Back on the map: the award, then the unlock motion of stage 2 and its ready window.
    Tap("ResultButton");
    ASSERT_TRUE(WaitForScene("StageSelect000"));
    ASSERT_TRUE(MapStarted());
    StageSelectManager* s = Screen();
    ASSERT_TRUE(Shown(s->starAward.get()));
    EXPECT_TRUE(Shown(s->animeFilter.get()));
    EXPECT_EQ(Text(s->starAwardLabel), "STAGE 1 CLEAR!");
    ASSERT_EQ(s->starManager->newStars().size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s->starManager->newStars()[k]->newStar, k < won);
    ASSERT_TRUE(RunUntil([&] { return !Shown(s->starAward.get()); }, 64 * 12));
    EXPECT_EQ(Text(s->stageStarNum), std::to_string(won));
    // The lock of stage 2 turns away while the map waits.
    EXPECT_TRUE(Shown(s->animeFilter.get()));
    ASSERT_TRUE(RunUntil([&] { return ReadyOpen(); }, 64 * 5));
    EXPECT_EQ(s->stageIcon.get(), IconOf(2));
    EXPECT_EQ(Text(s->stageNumLabel), "STAGE:2");
    EXPECT_TRUE(IconOf(2)->unlockFlag);
    EXPECT_FALSE(Shown(s->animeFilter.get()));
    // Stage 2 announces what it opens.
    auto* unlock = s->unlockManager->GetComponent<UnlockManager>();
    EXPECT_TRUE(unlock->unlockWindow->openFlag());
    // The mascot walks to the new current stage.
    ASSERT_TRUE(Until(
        "the mascot to reach stage 2",
        [&] {
            Dog* d = Dog::instance().get();
            return d && d->currentStageIcon.get() == IconOf(2)->gameObject();
        },
        400));

    // The stars are in the database for the next run.
    rt->SendApplicationPause(true);
    Restart();
    ReachTitle();
    EXPECT_EQ(Record().stageStars, std::vector<int>{won});
}

TEST_F(StageRoadTest, TheFirstPlayLockWithTooFewStarsIsMetAndLiftedWithJewels) {
    // 34 stages of one star: 34 of the 51 stars the lock of stage 35 asks.
    SetStars(Stars(34, 1));
    Record().chancePoint = 2;
    Record().diamondPoint = 30;
    GoTo("ModeSelect");
    auto* modes = engine::FindObjectOfType<ModeSelectManager>();
    ASSERT_TRUE(Until(
        "the mode window to open",
        [&] { return modes->window->openFlag() && !modes->window->InTransition(); }, 200));
    Tap("ModeSelectWindow/StageButton");
    ASSERT_TRUE(WaitForScene("StageSelect000"));
    ASSERT_TRUE(MapStarted());
    ASSERT_EQ(WorldManager::GetStageNumber(), 35);
    TapIcon(35);
    ASSERT_TRUE(WaitReady());
    StageSelectManager* s = Screen();
    ASSERT_TRUE(Shown(s->playLock.get()));
    Tap("PlayLock/UnlockButton");
    ASSERT_TRUE(Until(
        "the unlock window to open",
        [&] { return s->playLockWindow->openFlag() && !s->playLockWindow->InTransition(); }, 200));
    EXPECT_EQ(Text(s->unlockStarLabel), "34/51");
    Tap("UnlockStar/Button");
    EXPECT_EQ(Record().playLockStage, 35);
    EXPECT_TRUE(s->playLockTextWindow->openFlag());
    EXPECT_EQ(Text(s->playLockTextWindow->textMesh), "Short of star");
    s->playLockTextWindow->Close();
    Tap("UnlockDiamond/Button");
    EXPECT_EQ(Record().playLockStage, 60);
    EXPECT_EQ(Record().diamondPoint, 30 - DiamondShop::StageUnlockDiamondNum());
    ASSERT_TRUE(RunUntil([&] { return !Shown(s->playLock.get()); }, 600));
    ASSERT_TRUE(PlayFromReadyWindow());
    EXPECT_EQ(Stage()->stage, 35);
    EXPECT_EQ(engine::FindObjectOfType<GameManager>()->cpu1->cpuLevel,
              PyramidGameManager::CpuLevelFor(Mode::Normal, 35));
}

TEST(StageResultTable, TitlesGiveStars) {
    const int stars[] = {0, 3, 2, 1, 0, 0};
    for (int title = -1; title <= 5; ++title)
        EXPECT_EQ(PyramidStage::StarsForTitle(title), title < 0 ? 0 : stars[title]) << title;
}

// The stage levels against the measured strength table (stageworld/tables/LevelStrength.cpp):
// along the stages of every world the level never gets weaker, every level of the ladder's
// reach is met, and the ladder starts where it should.
TEST(StageLevels, NoLaterStageOfAWorldHasAWeakerLevel) {
    using stage_levels::Strength;
    // The table: as many games for every level, and the reference seat even with itself.
    int games = 0;
    for (int level = 1; level <= stage_levels::kLevels; ++level) {
        const auto& t = stage_levels::kReferenceTitles[static_cast<size_t>(level - 1)];
        const int n = t[0] + t[1] + t[2] + t[3];
        if (level == 1) games = n;
        EXPECT_EQ(n, games) << "level " << level;
    }
    ASSERT_GT(games, 0);
    EXPECT_NEAR(Strength(stage_levels::kReferenceLevel), 2.5, 0.05);

    const std::array<int, stage_levels::kLevels> order = stage_levels::Order();
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LE(Strength(order[i - 1]), Strength(order[i]));
    for (int m = 0; m <= 8; ++m) {
        const auto world = static_cast<Mode>(m);
        const int total = WorldManager::GetStageTotal(world);
        ASSERT_GT(total, 0) << m;
        std::set<int> met;
        for (int stage = 1; stage <= total + 40; ++stage) {
            const int level = PyramidGameManager::CpuLevelFor(world, stage);
            const int before = PyramidGameManager::CpuLevelFor(world, std::max(stage - 1, 1));
            EXPECT_GE(Strength(level), Strength(before)) << "world " << m << " stage " << stage;
            met.insert(level);
        }
        const bool difficult = world == Mode::Difficult;
        // Four stages a step in the normal world, twelve in the difficult one.
        EXPECT_EQ(PyramidGameManager::CpuLevelFor(world, 1),
                  difficult ? stage_levels::kReferenceLevel : order.front())
            << m;
        EXPECT_EQ(PyramidGameManager::CpuLevelFor(world, difficult ? 13 : 5),
                  order[static_cast<size_t>(std::find(order.begin(), order.end(),
                                                      PyramidGameManager::CpuLevelFor(world, 1)) -
                                            order.begin() + 1)])
            << m;
        EXPECT_EQ(PyramidGameManager::CpuLevelFor(world, 1000), order.back()) << m;
        EXPECT_EQ(PyramidGameManager::CpuLevelFor(world, 0),
                  PyramidGameManager::CpuLevelFor(world, 1))
            << m;
    }
    // The normal world's fifty stages climb thirteen steps: levels of the thirteen lowest
    // places, each for four stages (two for the last).
    std::map<int, int> stagesOf;
    for (int stage = 1; stage <= 50; ++stage)
        ++stagesOf[PyramidGameManager::CpuLevelFor(Mode::Normal, stage)];
    EXPECT_EQ(stagesOf.size(), 13u);
    for (size_t i = 0; i < 13; ++i) EXPECT_EQ(stagesOf[order[i]], i < 12 ? 4 : 2) << order[i];
}

TEST_F(StageRoadTest, AResultKeepsTheBetterStarsAndAFailureKeepsNothing) {
    SetStars({2, 1});
    struct Case {
        int stage, stars;
        std::vector<int> after;
        int prev;
        bool first;
    };
    const Case cases[] = {
        {2, 3, {2, 3}, 1, false},    // better: kept
        {1, 1, {2, 3}, 2, false},    // worse: the held stars stay
        {3, 0, {2, 3}, 0, false},    // failed: nothing kept
        {3, 2, {2, 3, 2}, 0, true},  // a first clear
    };
    for (const Case& c : cases) {
        PyramidStage::Award a = PyramidStage::RecordResult(c.stage, c.stars);
        EXPECT_EQ(Record().stageStars, c.after) << c.stage;
        EXPECT_EQ(a.prevStars, c.prev) << c.stage;
        EXPECT_EQ(a.firstClear, c.first) << c.stage;
    }
    // Each kept result is a row of the stage table.
    Record().stageStars.clear();
    SaveData::instance->LoadStageStars();
    EXPECT_EQ(Record().stageStars, (std::vector<int>{0, 3, 2}));
}

// A first clear of a stage with a bonus item (every tenth stage) pays it after the award and
// announces it; a stage cleared again pays nothing.
TEST_F(StageRoadTest, AFirstClearOfATreasureStagePaysAndAnnouncesItsItem) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first);
        SetStars(Stars(10, 2));
        Record().diamondPoint = 5;
        WorldManager::SetStageNumber(first ? 11 : 10);
        PyramidStage::pendingAward() =
            PyramidStage::Award{Mode::Normal, 10, 2, first ? 0 : 1, first};
        if (first) StageMapManager::SetNextStageMotion();
        GoTo("StageSelect000");
        ASSERT_TRUE(MapStarted());
        StageSelectManager* s = Screen();
        ASSERT_TRUE(Shown(s->starAward.get()));
        ASSERT_TRUE(RunUntil([&] { return !Shown(s->starAward.get()); }, 64 * 12));
        auto* unlock = s->unlockManager->GetComponent<UnlockManager>();
        EXPECT_EQ(Record().diamondPoint, first ? 6 : 5);
        EXPECT_EQ(unlock->unlockWindow->openFlag(), first);
        if (first) {
            EXPECT_EQ(Text(unlock->unlockItemName), "Clear!");
            EXPECT_EQ(unlock->unlockItemSprite->spriteName, "diamond");
            ASSERT_TRUE(RunUntil([] { return ReadyOpen(); }, 64 * 5));
            EXPECT_EQ(Text(s->stageNumLabel), "STAGE:11");
        }
        EXPECT_FALSE(PyramidStage::pendingAward().has_value());
    }
}

TEST_F(StageRoadTest, AFailedStageOffersRetryAndMapAndKeepsNoStars) {
    SetStars(Stars(3, 2));
    Record().chancePoint = 3;
    WorldManager::SetStageNumber(4);
    GoTo("PyramidStage");
    PyramidStage* stage = Stage();
    Frames(2);
    // The human ends last.
    engine::Ref<PyramidStage> ref(stage);
    auto* gm = engine::FindObjectOfType<GameManager>();
    gm->player->rank = 4;
    stage->gameMode = GameMode::End;
    stage->EndClearAnimation();
    ASSERT_TRUE(ResultUnfolded(*stage));
    EXPECT_EQ(stage->stars, 0);
    EXPECT_EQ(Record().stageStars, Stars(3, 2));
    EXPECT_FALSE(PyramidStage::pendingAward().has_value());
    EXPECT_FALSE(StageMapManager::autoNextStageOpen());
    EXPECT_TRUE(Shown(stage->resultBackButton.get()));
    EXPECT_EQ(Text(stage->resultbuttonLabel), "Retry");
    // The map button.
    Tap("ResultBackButton");
    ASSERT_TRUE(WaitForScene("StageSelect000"));
    ASSERT_TRUE(MapStarted());
    EXPECT_FALSE(Shown(Screen()->starAward.get()));
    EXPECT_EQ(WorldManager::GetStageNumber(), 4);
}

// Stage 20's story after its clear is told in the stage scene before the result opens.
TEST_F(StageRoadTest, TheStoryAfterAClearComesBeforeTheResult) {
    SetStars(Stars(19, 2));
    Record().chancePoint = 3;
    WorldManager::SetStageNumber(20);
    GoTo("PyramidStage");
    PyramidStage* stage = Stage();
    Frames(2);
    engine::FindObjectOfType<GameManager>()->player->rank = 1;
    stage->gameMode = GameMode::End;
    stage->EndClearAnimation();
    Frames(2);
    TalkEvent* talk = Talk();
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(talk->eventData && talk->eventData->clearEventFlag);
    EXPECT_FALSE(stage->resultWindow->window->openFlag);
    ASSERT_TRUE(ReadStory());
    ASSERT_TRUE(ResultUnfolded(*stage));
    EXPECT_EQ(stage->stars, 3);
    EXPECT_EQ(Record().stageStars.size(), 20u);
    EXPECT_EQ(WorldManager::GetStageNumber(), 21);
}

TEST_F(StageRoadTest, TheTimeAttackCountsDownThenRunsAgainstTheClock) {
    Record().chancePoint = 2;
    OpenMap();
    StageSelectManager* s = Screen();
    s->gameObject()->SendMessage("PlayEndlessEvent");
    ASSERT_TRUE(WaitReady());
    Tap(s->playButton.get());
    ASSERT_TRUE(WaitForScene("PyramidStage"));
    PyramidStage* stage = Stage();
    EXPECT_TRUE(stage->timeAttack);
    EXPECT_EQ(stage->stage, 1);
    EXPECT_EQ(Text(stage->stageLabel), "TIME ATTACK");
    CountDown* count = stage->countDown.get();
    TimeGauge* clock = stage->timeGauge.get();
    ASSERT_TRUE(Shown(count->gameObject()));
    EXPECT_EQ(count->numberSprite->spriteName, "num_3");
    EXPECT_TRUE(clock->stop);
    // The count reaches 0 after three seconds; then the clock runs from its full time.
    ASSERT_TRUE(Until(
        "the count at 2", [&] { return count->numberSprite->spriteName == "num_2"; }, 64 * 2));
    const float two = engine::Time::time();
    EXPECT_TRUE(clock->stop);
    ASSERT_TRUE(Until(
        "the countdown to end", [&] { return !Shown(count->gameObject()); }, 64 * 3));
    EXPECT_NEAR(engine::Time::time() - two, 2.0f, 0.05f);
    EXPECT_FALSE(clock->stop);
    const float full = clock->maxTime;
    Frames(64);
    EXPECT_NEAR(clock->restTime, full - 1, 0.05f);
    EXPECT_EQ(Text(clock->restTimeLabel), std::to_string(static_cast<int>(full - 1)));
    // Time up before the human has finished: the stage fails and nothing is kept.
    clock->restTime = 0.01f;
    ASSERT_TRUE(Until(
        "the time to run out", [&] { return stage->clearFlag; }, 10));
    EXPECT_TRUE(stage->timeUp);
    ASSERT_TRUE(ResultUnfolded(*stage));
    EXPECT_EQ(stage->stars, 0);
    EXPECT_EQ(Text(stage->starLabel), "Time up! Stage failed");
    EXPECT_TRUE(Record().stageStars.empty());
    EXPECT_FALSE(PyramidStage::pendingAward().has_value());
}

TEST_F(StageRoadTest, TheTimeAttackClockHoldsWhileTheMatchMenuIsUp) {
    Record().chancePoint = 2;
    OpenMap();
    Screen()->gameObject()->SendMessage("PlayEndlessEvent");
    ASSERT_TRUE(WaitReady());
    Tap(Screen()->playButton.get());
    ASSERT_TRUE(WaitForScene("PyramidStage"));
    PyramidStage* stage = Stage();
    CountDown* count = stage->countDown.get();
    TimeGauge* clock = stage->timeGauge.get();
    MessageWindow* menu = stage->menuWindow.get();
    engine::GameObject* menuButton = engine::GameObject::Find("MenuButton");
    ASSERT_NE(menuButton, nullptr);
    auto menuUp = [&] { return menu->openFlag() && !menu->InTransition(); };
    auto menuGone = [&] { return !menu->openFlag() && !menu->InTransition(); };
    auto* closeButton = menu->window->transform()->Find("CloseButton")->gameObject();
    // The menu during the countdown: the count holds.
    Tap(menuButton);
    ASSERT_TRUE(Until("the menu over the countdown", menuUp, 64));
    const float fill = count->backSprite->fillAmount;
    const std::string number = count->numberSprite->spriteName;
    Frames(64 * 4);
    EXPECT_EQ(count->backSprite->fillAmount, fill);
    EXPECT_EQ(count->numberSprite->spriteName, number);
    EXPECT_TRUE(clock->stop);
    Tap(closeButton);
    ASSERT_TRUE(Until("the menu to close", menuGone, 64));
    ASSERT_TRUE(Until(
        "the countdown to end", [&] { return !clock->stop; }, 64 * 4));
    // The menu while the clock runs: the time left stays as it was, the label too.
    Frames(32);
    Tap(menuButton);
    ASSERT_TRUE(Until("the menu over the clock", menuUp, 64));
    const float rest = clock->restTime;
    const std::string shown = Text(clock->restTimeLabel);
    Frames(64 * 5);
    EXPECT_EQ(clock->restTime, rest) << "the clock ran on under the menu";
    EXPECT_EQ(Text(clock->restTimeLabel), shown);
    // Closed again, it runs on from there.
    Tap(closeButton);
    ASSERT_TRUE(Until("the menu to close again", menuGone, 64));
    Frames(64);
    EXPECT_NEAR(clock->restTime, rest - 1, 0.2f);
}

TEST_F(StageRoadTest, EveryWorldSwitchShowsAllItsStagesOnTheMap) {
    struct Case {
        const char* button;
        Mode world;
        int stages;
    };
    const Case cases[] = {
        {"DifficultButton", Mode::Difficult, 100},  {"EventButton", Mode::Event1, 30},
        {"SundayButton", Mode::Saturday_Sunday, 1}, {"MondayButton", Mode::Monday, 50},
        {"TuesdayButton", Mode::Tuesday, 3},        {"WednesdayButton", Mode::Wednesday, 4},
        {"ThursdayButton", Mode::Thursday, 5},      {"FridayButton", Mode::Friday, 6},
        {"NormalButton", Mode::Normal, 50}};
    OpenMap();
    for (const Case& c : cases) {
        OpenWorlds();
        Tap(std::string("WorldWindow/Window/") + c.button);
        ASSERT_TRUE(RunUntil([&] { return WorldManager::worldMode == c.world; }, 10)) << c.button;
        ASSERT_TRUE(WaitForScene("StageSelect000"));
        ASSERT_TRUE(MapStarted());
        ASSERT_NE(Map(), nullptr) << c.button;
        // Every stage of the world gets its icon once the camera has come near it, and none
        // beyond. All stages are reached, so every page may be shown.
        std::vector<int> stars(static_cast<size_t>(c.stages), 1);
        *WorldManager::GetStageStars() = stars;
        GoTo("StageSelect000");
        ASSERT_TRUE(MapStarted());
        MapDragCamera* cam = Map()->draggableCamera.get();
        ASSERT_TRUE(Until(
            "every icon of the world",
            [&] {
                cam->ScrollBy(40);
                int shown = 0;
                for (const auto& icon : Map()->stageIconManager->stageIconList)
                    if (icon && icon->stageIndex <= c.stages) ++shown;
                return shown == c.stages;
            },
            64 * 20))
            << c.button;
        for (const auto& icon : Map()->stageIconManager->stageIconList) {
            const bool beyond = icon && icon->stageIndex > c.stages;
            if (beyond) {
                EXPECT_FALSE(icon->gameObject()->activeSelf()) << c.button;
            }
        }
        EXPECT_EQ(Text(Screen()->stageStarNum), std::to_string(c.stages)) << c.button;
    }
}

// The map's wake plays the banner when no banner has started yet; its offer-wall entry (in the
// map's shop panel, seen when the panel opens) follows the shop's switch of place 2 (the map).
TEST_F(StageRoadTest, TheMapStartsTheBannerOnceAndShowsTheOfferWallByTheShopsSwitch) {
    BannerObject::bannerviewCount() = 0;
    OpenMap();
    EXPECT_EQ(BannerObject::bannerviewCount(), 1);
    ASSERT_TRUE(Screen()->offerWallButton.get());
    EXPECT_FALSE(Screen()->offerWallButton->activeSelf());
    auto& places = DiamondShop::TapjoyAndCARewardList();
    ASSERT_GT(places.size(), 2u);
    places[2].show = true;
    OpenMap();
    EXPECT_EQ(BannerObject::bannerviewCount(), 1);
    EXPECT_TRUE(Screen()->offerWallButton->activeSelf());
    places[2].show = false;
}

// The map's screen view and the play button's event reach the collection address, here the
// local server's collector.
TEST_F(StageRoadTest, TheMapsAnalyticsHitsReachTheLocalCollector) {
    localserver::LocalServer collector;
    ASSERT_GT(collector.Start(0), 0);
    engine::Resources::RegisterText(VL::GoogleAnalytics::GoogleAnalyticsManager::ResourceName,
                                    "android=UA-1-2\ncollect=" + collector.origin() + "/collect\n");
    auto hits = [&](const std::string& part) {
        int n = 0;
        for (const auto& r : collector.RequestsTo("/collect"))
            if (r.target.find(part) != std::string::npos) ++n;
        return n;
    };
    Record().chancePoint = 1;
    OpenMap();
    EXPECT_TRUE(WaitFor([&] { return hits("t=appview") > 0; }));
    EXPECT_EQ(hits("&cd=StageMap1"), 1);
    TapIcon(1);
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(Screen()->playAnalyticsButton->label, "StageSelect_Stage_1");
    Tap(Screen()->playButton.get());
    EXPECT_TRUE(WaitFor([&] { return hits("t=event") > 0; }));
    EXPECT_EQ(hits("&ec=Title&ea=Click"), 1);
    engine::Resources::Unregister(VL::GoogleAnalytics::GoogleAnalyticsManager::ResourceName);
    collector.Stop();
}

}  // namespace
}  // namespace maptest
