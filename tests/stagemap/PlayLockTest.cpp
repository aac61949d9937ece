// The play lock of the normal world: which ready windows show it, the star window and the
// stars it needs, lifts for stars and for jewels with their save and report, the lift
// animation, presses that must not count, and the item slots' lock display.
#include <engine/Prefs.h>

#include "MapTestSupport.h"
#include "data/PlayerDataObjects.h"
#include "shop/BuyDiamondWindow.h"

namespace maptest {
namespace {

using Mode = WorldManager::Mode;

class PlayLockTest : public MapTest {
protected:
    // Opens the map with these stars and the ready window of `stage`.
    void OpenReady(const std::vector<int>& stars, int stage) {
        SetStars(stars);
        OpenMap();
        TapIcon(stage);
        ASSERT_TRUE(WaitReady());
    }
    static bool LockShown() { return Shown(Screen()->playLock.get()); }
    // Opens the unlock window from the lock's button, as the player does.
    void OpenUnlockWindow() {
        Frames(1);
        Tap(Screen()->playLock->transform()->Find("UnlockButton")->gameObject());
        ASSERT_TRUE(RunUntil(
            [] {
                MessageWindow* w = Screen()->playLockWindow.get();
                return Shown(w->window.get()) && !w->InTransition();
            },
            400));
        Frames(1);
    }
    void Press(const char* method) { Screen()->gameObject()->SendMessage(method); }
    // Runs until the lift animation has ended.
    bool WaitLifted() {
        return RunUntil([] { return !SaveData::instance->playUnlockFlag; }, 600);
    }
    std::vector<modestest::ServerRecorder::Request> Lifts() const {
        std::vector<modestest::ServerRecorder::Request> out;
        for (const auto& r : server.To("history/insertUserAction"))
            if (r.Field("action_category") == "9") out.push_back(r);
        return out;
    }
};

TEST_F(PlayLockTest, TheLockStandsFromThePlayLockStageOnInTheNormalWorldOnly) {
    OpenReady(Stars(34, 1), 34);
    EXPECT_FALSE(LockShown());
    EXPECT_FALSE(SaveData::instance->playLockFlag);
    Frames(1);
    EXPECT_TRUE(Screen()->playButtonCollider->enabled());
    EXPECT_FALSE(Screen()->buyLockStageButton->enabled());

    Screen()->readyWindow->Close();
    ASSERT_TRUE(RunUntil([] { return !StageSelectManager::ReadyActive; }, 400));
    TapIcon(35);
    ASSERT_TRUE(WaitReady());
    EXPECT_TRUE(LockShown());
    EXPECT_TRUE(SaveData::instance->playLockFlag);
    EXPECT_EQ(Screen()->stageMin, 1);
    EXPECT_EQ(Screen()->stageMax, 34);
    EXPECT_EQ(Screen()->totalStarNum, 34);
    EXPECT_EQ(Screen()->needStarNum, 51);
    Frames(1);
    EXPECT_FALSE(Screen()->playButtonCollider->enabled());
    EXPECT_TRUE(Screen()->buyLockStageButton->enabled());

    // The difficult world has no lock, whatever the stage.
    WorldManager::worldMode = Mode::Difficult;
    SaveData::instance->stageStarsData.difficult = Stars(45, 1);
    OpenMap();
    TapIcon(40);
    ASSERT_TRUE(WaitReady());
    EXPECT_FALSE(LockShown());
}

TEST_F(PlayLockTest, UnlockWindowTextsInBothLanguages) {
    // No stars yet: stage 35 is reached by a jump (the frontier is 35, its page is built).
    SetStars(Stars(34, 0));
    OpenMap();
    Screen()->OpenReadyWindow(IconOf(35));
    ASSERT_TRUE(WaitReady());
    engine::Prefs::SetInt("Setting_Language_Key", 0);
    OpenUnlockWindow();
    StageSelectManager* s = Screen();
    EXPECT_EQ(Text(s->unlockTitleLabel), "ステージをアンロック！");
    EXPECT_EQ(Text(s->unlockTimeTitleLabel), "時間でアンロック");
    EXPECT_EQ(Text(s->unlockTimeLabel), "");
    EXPECT_EQ(Text(s->unlockDiamondTitleLabel), "ジュエルでアンロック");
    EXPECT_EQ(Text(s->unlockDiamondLabel), "x10");
    EXPECT_EQ(Text(s->unlockStarTitleLabel), "ステージ1～34の★の数");
    EXPECT_EQ(Text(s->unlockStarLabel), "0/51");
    engine::Prefs::SetInt("Setting_Language_Key", 1);
    Frames(1);
    EXPECT_EQ(Text(s->unlockTitleLabel), "Stage unlock！");
    EXPECT_EQ(Text(s->unlockTimeTitleLabel), "Unlock time");
    EXPECT_EQ(Text(s->unlockDiamondTitleLabel), "Unlock Jewel");
    EXPECT_EQ(Text(s->unlockStarTitleLabel), "Stage1～34 total star");

    Press("StageUnlockStarButton");
    Frames(1);
    EXPECT_TRUE(s->playLockTextWindow->openFlag());
    EXPECT_EQ(s->playLockTextWindow->text(), "Short of star");
    EXPECT_EQ(Record().playLockStage, 35);
    Press("StageUnlockTimeButton");
    EXPECT_EQ(s->playLockTextWindow->text(), "Please wait");
    Press("StageUnlockKlondikeButton");
    EXPECT_EQ(s->playLockKlondikeWindow->text(), "Please clear the Klondike");
    EXPECT_EQ(Record().playLockStage, 35);
}

TEST_F(PlayLockTest, UnlockOptionsAreLaidOutByTheJewelOffer) {
    OpenMap();
    StageSelectManager* s = Screen();
    EXPECT_TRUE(s->unlockDiamondObject->activeSelf());
    EXPECT_EQ(s->unlockDiamondObject->transform()->localPosition().y, 125);
    EXPECT_EQ(s->unlockStarObject->transform()->localPosition().y, -15);
    EXPECT_EQ(s->unlockStrokeObject->transform()->localPosition().y, -155);
    EXPECT_FALSE(s->unlockFacebookObject->activeSelf());
    engine::Prefs::SetInt("StageUnlockDiamondKey", 1);  // stored inverted: not offered
    OpenMap();
    s = Screen();
    EXPECT_FALSE(s->unlockDiamondObject->activeSelf());
    EXPECT_EQ(s->unlockStarObject->transform()->localPosition().y, 65);
    EXPECT_EQ(s->unlockStrokeObject->transform()->localPosition().y, -115);
}

TEST_F(PlayLockTest, FiftyOneStarsLiftTheFirstLockAndTheLockMovesOnWithItsWindow) {
    std::vector<int> stars = Stars(34, 1);
    for (int k = 0; k < 17; ++k) stars[static_cast<size_t>(k)] = 2;  // 51 stars on 1 to 34
    stars.push_back(1);                                              // stage 35 reached
    OpenReady(stars, 35);
    ASSERT_TRUE(LockShown());
    EXPECT_EQ(Screen()->totalStarNum, 51);
    OpenUnlockWindow();
    Press("StageUnlockStarButton");
    EXPECT_EQ(Record().playLockStage, 60);
    EXPECT_TRUE(SaveData::instance->playUnlockFlag);
    EXPECT_FALSE(SaveData::instance->playLockFlag);
    // The unlock window closes first; then the lock shrinks and spins and is gone.
    ASSERT_TRUE(WaitLifted());
    EXPECT_FALSE(Screen()->playLockWindow->openFlag());
    EXPECT_FALSE(LockShown());
    EXPECT_TRUE(Screen()->playLockParticle->isPlaying());
    Frames(1);
    EXPECT_TRUE(Screen()->playButtonCollider->enabled());
    ASSERT_EQ(Lifts().size(), 1u);
    EXPECT_EQ(Lifts()[0].Field("action_state01"), "35");
    EXPECT_EQ(Lifts()[0].Field("action_state02"), "2");
    // Saved: a new process reads the moved lock.
    Restart();
    SaveData* again = RecordOnly();
    Frames(1);
    EXPECT_EQ(again->data.playLockStage, 60);
}

TEST_F(PlayLockTest, StarWindowsOfTheLaterLocks) {
    struct Case {
        int lock, stage, min, max, need;
    };
    const Case cases[] = {{60, 60, 35, 59, 37}, {75, 80, 60, 74, 22}, {90, 95, 75, 89, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock);
        Record().playLockStage = c.lock;
        SetStars(Stars(49, 3));
        OpenMap();
        // The built-in world ends at 50: the last icon stands in for the later stages.
        StageIcon* icon = IconOf(50);
        ASSERT_NE(icon, nullptr);
        icon->stageIndex = c.stage;
        Screen()->OpenReadyWindow(icon);
        EXPECT_TRUE(LockShown());
        EXPECT_EQ(Screen()->stageMin, c.min);
        EXPECT_EQ(Screen()->stageMax, c.max);
        EXPECT_EQ(Screen()->needStarNum, c.need);
    }
}

TEST_F(PlayLockTest, JewelsEqualToThePriceLiftTheLockAndAreSpent) {
    OpenReady(Stars(34, 1), 34);
    Screen()->readyWindow->Close();
    ASSERT_TRUE(RunUntil([] { return !StageSelectManager::ReadyActive; }, 400));
    Record().diamondPoint = 10;
    TapIcon(35);
    ASSERT_TRUE(WaitReady());
    OpenUnlockWindow();
    Press("StageUnlockDiamondButton");
    EXPECT_EQ(Record().diamondPoint, 0);
    EXPECT_EQ(Record().playLockStage, 60);
    ASSERT_TRUE(WaitLifted());
    ASSERT_EQ(Lifts().size(), 1u);
    EXPECT_EQ(Lifts()[0].Field("action_state02"), "4");
    // Too few jewels: nothing, and no message.
    Record().playLockStage = 35;
    Screen()->OpenReadyWindow(IconOf(35));
    Record().diamondPoint = 9;
    Press("StageUnlockDiamondButton");
    EXPECT_EQ(Record().diamondPoint, 9);
    EXPECT_EQ(Record().playLockStage, 35);
    EXPECT_FALSE(Screen()->playLockTextWindow->openFlag());
}

// A second press before the window closes must neither lift a second lock nor charge twice.
TEST_F(PlayLockTest, ASecondPressDuringTheLiftCountsForNothing) {
    OpenReady(Stars(34, 1), 34);
    Screen()->readyWindow->Close();
    ASSERT_TRUE(RunUntil([] { return !StageSelectManager::ReadyActive; }, 400));
    Record().diamondPoint = 30;
    TapIcon(35);
    ASSERT_TRUE(WaitReady());
    OpenUnlockWindow();
    Press("StageUnlockDiamondButton");
    Press("StageUnlockDiamondButton");
    Press("StageUnlockStarButton");
    EXPECT_EQ(Record().diamondPoint, 20);
    EXPECT_EQ(Record().playLockStage, 60);
    ASSERT_TRUE(WaitLifted());
    Press("StageUnlockDiamondButton");
    EXPECT_EQ(Record().diamondPoint, 20);
    EXPECT_EQ(Record().playLockStage, 60);
    EXPECT_EQ(Lifts().size(), 1u);
}

// A price below zero would add jewels: it is refused.
TEST_F(PlayLockTest, ANegativeJewelPriceIsRefused) {
    engine::Prefs::SetInt("StageUnlockDiamondNumKey", -50);
    OpenReady(Stars(34, 1), 34);
    Screen()->readyWindow->Close();
    ASSERT_TRUE(RunUntil([] { return !StageSelectManager::ReadyActive; }, 400));
    Record().diamondPoint = 5;
    TapIcon(35);
    ASSERT_TRUE(WaitReady());
    Press("StageUnlockDiamondButton");
    EXPECT_EQ(Record().diamondPoint, 5);
    EXPECT_EQ(Record().playLockStage, 35);
    EXPECT_TRUE(LockShown());
}

// Stage 62 lies past the lock at 35 and past the next one at 60 too: after one lift its
// window shows the next lock instead of letting it be played.
TEST_F(PlayLockTest, TheLockIsCheckedAgainAfterALift) {
    OpenReady(Stars(49, 3), 49);
    Screen()->readyWindow->Close();
    ASSERT_TRUE(RunUntil([] { return !StageSelectManager::ReadyActive; }, 400));
    StageIcon* icon = IconOf(50);
    icon->stageIndex = 62;
    Screen()->OpenReadyWindow(icon);
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(LockShown());
    OpenUnlockWindow();
    Press("StageUnlockStarButton");  // 102 stars on 1 to 34
    EXPECT_EQ(Record().playLockStage, 60);
    ASSERT_TRUE(WaitLifted());
    EXPECT_TRUE(LockShown());
    EXPECT_TRUE(SaveData::instance->playLockFlag);
    EXPECT_EQ(Screen()->stageMin, 35);
    Frames(1);
    EXPECT_FALSE(Screen()->playButtonCollider->enabled());
}

TEST_F(PlayLockTest, ItemSlotsAreLockedBeforeTheirStageAndInTheTimeAttack) {
    OpenMap();
    StageSelectManager* s = Screen();
    StageItem* slot = s->windSkill.get();
    struct Case {
        int reached;
        bool timeAttack;
        bool locked;
    };
    const Case cases[] = {{3, false, true}, {4, false, false}, {9, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        SetStars(Stars(c.reached, 1));
        StageData::endlessEventFlag = c.timeAttack;
        s->checkItemLock(slot, StageSelectManager::UNLOCK_NEXT, 2);
        EXPECT_EQ(slot->numLabel->text, c.locked ? " " : "x2");
        EXPECT_FLOAT_EQ(slot->itemSprite->alpha(), c.locked ? 0.3f : 1.0f);
        EXPECT_EQ(slot->lockSprite->gameObject()->activeSelf(), c.locked);
    }
    StageData::endlessEventFlag = false;
    StageSelectManager::ItemDefaultUseNo = 1;
    s->checkItemLock(slot, StageSelectManager::UNLOCK_WIND, 1);
    EXPECT_EQ(StageSelectManager::ItemDefaultUseNo, -1);
}

TEST_F(PlayLockTest, ItemSlotsShowTheirJewelPriceUntilAStageStarts) {
    OpenReady({}, 1);
    StageSelectManager* s = Screen();
    s->windSkill->itemType = BuyDiamondButton::ItemType::LifeLimitPlus;
    Frames(1);
    EXPECT_EQ(s->windSkill->priceLabel->text, "x150");
    EXPECT_EQ(s->windSkill->numLabel->text, "x0");
    EXPECT_FALSE(s->windSkill->numLabel->gameObject()->activeSelf());
    EXPECT_TRUE(s->windSkill->price->activeSelf());
    // A slot without an item keeps its labels.
    s->nextSkill->numLabel->text = "x3";
    Frames(1);
    EXPECT_EQ(s->nextSkill->numLabel->text, "x3");
}

}  // namespace
}  // namespace maptest
