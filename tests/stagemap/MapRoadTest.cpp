// The road of a stage start, headless from the title: the map reached by a scene change (as
// the top bar's map button does), a play lock lifted with stars through its window, a stage
// started for one life, and the map again when the stage is left by its menu.
#include "MapTestSupport.h"

namespace maptest {
namespace {

TEST_F(MapTest, RoadFromTheTitleThroughALiftedLockToTheStageAndBack) {
    ASSERT_EQ(ActiveScene(), "Title");
    // 34 stages with 2 stars (68 of the 51 needed), stage 35 not yet played.
    SetStars(Stars(34, 2));
    Record().chancePoint = 2;
    OpenMap();
    ASSERT_EQ(WorldManager::GetStageNumber(), 35);
    ASSERT_NE(IconOf(35), nullptr);
    EXPECT_TRUE(IconOf(35)->unlockFlag);

    TapIcon(35);
    ASSERT_TRUE(WaitReady());
    StageSelectManager* s = Screen();
    ASSERT_TRUE(Shown(s->playLock.get()));
    Frames(1);
    EXPECT_FALSE(s->playButtonCollider->enabled());

    Tap("PlayLock/UnlockButton");
    ASSERT_TRUE(RunUntil([&] { return Shown(s->playLockWindow->window.get()); }, 200));
    ASSERT_TRUE(Until(
        "the unlock window to finish opening", [&] { return !s->playLockWindow->InTransition(); },
        200));
    Tap("UnlockStar/Button");
    EXPECT_EQ(Record().playLockStage, 60);
    ASSERT_TRUE(RunUntil([&] { return !Shown(s->playLock.get()); }, 600));
    Frames(1);
    EXPECT_TRUE(s->playButtonCollider->enabled());
    EXPECT_EQ(server.To("history/insertUserAction").size(), 1u);

    Tap("ReadyWindow/Window/PlayButton");
    EXPECT_EQ(Record().chancePoint, 2);  // the map never spends the life itself
    ASSERT_TRUE(WaitForScene("PyramidStage"));
    auto* stage = engine::FindObjectOfType<PyramidStage>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->stage, 35);
    EXPECT_EQ(stage->world, WorldManager::Mode::Normal);
    EXPECT_FALSE(stage->timeAttack);
    // The stage scene spends it.
    EXPECT_EQ(Record().chancePoint, 1);

    Tap("MenuButton");
    ASSERT_TRUE(Until(
        "the menu to open", [] { return FindIn<MessageWindow>("MenuWindow")->openFlag(); }, 200));
    // The menu's title button leads to the title, as in the free match; the map keeps the
    // stage just played.
    Tap("MenuWindow/Window/TitleButton");
    ASSERT_TRUE(WaitForScene("Title"));
    OpenMap();
    EXPECT_EQ(WorldManager::GetStageNumber(), 35);
    ASSERT_NE(IconOf(35), nullptr);
    // The lock lifted before stays lifted: stage 35 opens without it.
    TapIcon(35);
    ASSERT_TRUE(WaitReady());
    EXPECT_FALSE(Shown(Screen()->playLock.get()));
    // And the way back off the map.
    Tap("BottomBar/BackButton");
    ASSERT_TRUE(WaitForScene("ModeSelect"));
}

}  // namespace
}  // namespace maptest
