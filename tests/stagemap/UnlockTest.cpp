// The unlock announcements of the map: the six feature announcements of the normal world with
// their texts, the item preselection and the save after each one, the stages and worlds that
// announce nothing, the replay of an open dialog, and the new-dog and achievement texts.
#include <engine/Prefs.h>
#include <engine/Tween.h>

#include "MapTestSupport.h"
#include "data/PlayerDataObjects.h"
#include "stagemap/UnlockManager.h"

namespace maptest {
namespace {

using Mode = WorldManager::Mode;

// The fixture keeps a pointer to the manager of the map opened in SetUp. Whatever replaces that
// map or restarts the process makes the pointer stale, so a test must look the manager up again or
// end there.
class UnlockTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        OpenMap();
        unlock = engine::FindObjectOfType<UnlockManager>();
        ASSERT_NE(unlock, nullptr);
    }
    // The setting is read when an announcement is made, so it has to be written before the check;
    // 0 gives the Japanese texts and 1 the English ones.
    static void Language(int language) { engine::Prefs::SetInt("Setting_Language_Key", language); }
    bool DialogOpen() const { return unlock->unlockWindow->openFlag(); }
    // Runs until the announcement's window has finished opening.
    ::testing::AssertionResult OpeningEnded() {
        // The open flag is set as soon as the check returns, so the flag alone would end the wait
        // at once; the transition has to be over as well.
        return Until(
            "the announcement to finish opening",
            [&] { return DialogOpen() && !unlock->unlockWindow->InTransition(); }, 200);
    }
    // Runs the check at `stage` and answers whether the record was saved by it (read back by
    // the next process; the test ends there).
    bool CheckAt(int stage) {
        // The check is made between a change in memory and a restart. The changed count can be
        // read back only if the check wrote the record, so equality means it saved.
        WorldManager::SetStageNumber(stage);
        Record().diamondPoint += 1;  // a change only a save writes
        // The value is copied because the record it comes from does not outlast the restart.
        const int mark = Record().diamondPoint;
        unlock->CheckUnlockItem();
        Restart();
        SaveData* again = RecordOnly();
        Frames(1);
        const bool saved = again->data.diamondPoint == mark;
        return saved;
    }
    UnlockManager* unlock = nullptr;
};

TEST_F(UnlockTest, TheSixAnnouncementsInBothLanguages) {
    struct Case {
        int stage;
        const char* sprite;
        const char* nameJp;
        const char* nameEn;
        const char* textJp;
        const char* textEn;
        int use;
    };
    // The last column is the item number preselected for the next game: stage 5 sets 1, stage 10
    // sets 0, and -1 means that the announcement leaves the preselection alone.
    const Case cases[] = {
        {2, "klondike", "クロンダイク", "Klondike", "新しいゲームが解放されました。",
         "A new game has been released", -1},
        {3, "item_2", "フラワー", "Flower", "好きな場所のカードを一つ取得できます。",
         "You can one get a favorite location of card", -1},
        {5, "skill_1", "透視", "X-ray", "次のカードを見れるようにします。",
         "You want to watch the next card", 1},
        {6, "item_1", "ボーナスジョーカー", "BonusJoker", "ジョーカーを1枚増やします。",
         "It will increase one Joker", -1},
        {9, "item_3", "シャッフル", "Shuffle", "場のカードをシャッフルします。",
         "You will shuffle the field of card", -1},
        {10, "skill_2", "オールオープン", "AllOpen", "すべてのカードが表の状態でスタート",
         "Start all of the cards in the state of table", 0},
    };
    for (const Case& c : cases) {
        for (int language : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "stage " << c.stage << " language " << language);
            Language(language);
            // Without this reset the 1 set at stage 5 would still be there at stage 6, where -1 is
            // expected.
            StageSelectManager::ItemDefaultUseNo = -1;
            WorldManager::SetStageNumber(c.stage);
            unlock->CheckUnlockItem();
            EXPECT_TRUE(DialogOpen());
            EXPECT_EQ(unlock->unlockItemSprite->spriteName, c.sprite);
            EXPECT_EQ(unlock->unlockItemName->text, language == 0 ? c.nameJp : c.nameEn);
            EXPECT_EQ(unlock->unlockPowerText->text, language == 0 ? c.textJp : c.textEn);
            EXPECT_EQ(unlock->unlockPowerText->maxLineCount, language == 0 ? 0 : 2);
            EXPECT_EQ(unlock->unlockPowerText->width, 395);
            EXPECT_EQ(StageSelectManager::ItemDefaultUseNo, c.use);
            // The dialog is not closed between the rounds, so the next check replaces the texts of
            // a window that is open and at rest.
            ASSERT_TRUE(OpeningEnded());
        }
    }
}

TEST_F(UnlockTest, EachAnnouncementRepeatsAndSavesTheRecord) {
    WorldManager::SetStageNumber(10);
    unlock->CheckUnlockItem();
    ASSERT_TRUE(DialogOpen());
    ASSERT_TRUE(OpeningEnded());
    unlock->unlockWindow->Close();
    // Closing plays a transition too; the window counts as gone only when its object is inactive.
    ASSERT_TRUE(RunUntil([&] { return !unlock->unlockWindow->window->activeSelf(); }, 200));
    unlock->CheckUnlockItem();  // nothing records that it was shown
    EXPECT_TRUE(DialogOpen());
    ASSERT_TRUE(OpeningEnded());
    // This comes last because CheckAt restarts the process, after which the manager of this test
    // is gone.
    EXPECT_TRUE(CheckAt(10));
}

TEST_F(UnlockTest, OtherStagesAndWorldsAnnounceNothing) {
    // These stages lie between and just after the announcing ones 2, 3, 5, 6, 9 and 10.
    for (int stage : {4, 7, 8, 11}) {
        SCOPED_TRACE(stage);
        WorldManager::SetStageNumber(stage);
        unlock->CheckUnlockItem();
        EXPECT_FALSE(DialogOpen());
    }
    // Stage 2 announces in the normal world, so silence here can come only from the change of
    // world.
    WorldManager::worldMode = Mode::Difficult;
    WorldManager::SetStageNumber(2);
    unlock->CheckUnlockItem();
    EXPECT_FALSE(DialogOpen());
    // A time attack reads stage 1.
    WorldManager::worldMode = Mode::Normal;
    // The world and the stage are both right for an announcement again, which leaves the time
    // attack flag as the one reason for silence.
    WorldManager::SetStageNumber(2);
    StageData::EndlessEventFlag(true);
    unlock->CheckUnlockItem();
    EXPECT_FALSE(DialogOpen());
}

TEST_F(UnlockTest, NoSaveWithoutAnAnnouncement) {
    // The counterpart of the saving check at stage 10: it also shows that the restart itself does
    // not write the record, since the changed count is lost.
    EXPECT_FALSE(CheckAt(4));
}

TEST_F(UnlockTest, AnAnnouncementOverAnOpenDialogPlaysItsOpeningAgain) {
    Language(1);
    WorldManager::SetStageNumber(2);
    unlock->CheckUnlockItem();
    ASSERT_TRUE(OpeningEnded());
    // The panel is fetched once and used for both announcements, because the second one reuses the
    // window of the first.
    engine::GameObject* panel = unlock->unlockWindow->window.get();
    ASSERT_TRUE(panel->activeSelf());
    // The stage changes while the first dialog is still open, so the second check has no closing
    // to wait for.
    WorldManager::SetStageNumber(3);
    unlock->CheckUnlockItem();
    EXPECT_TRUE(engine::Tween::IsRunning(panel));  // the opening transition again
    EXPECT_EQ(unlock->unlockItemName->text, "Flower");
    ASSERT_TRUE(OpeningEnded());
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(UnlockTest, NewDogAndAchievementTexts) {
    Language(0);
    // The position is read before the announcement, which moves the button 100 to the left while
    // the stroke button is shown.
    const float okX = unlock->okButton->transform()->localPosition().x;
    unlock->UnlockCat(4);
    EXPECT_EQ(unlock->unlockItemName->text, "新種類解放！");
    EXPECT_EQ(unlock->unlockPowerText->text, "新しいわんこを\nなでなでしよう！");
    EXPECT_EQ(unlock->unlockPowerText->maxLineCount, 2);
    EXPECT_TRUE(unlock->strokeButton->activeSelf());
    EXPECT_EQ(unlock->okButton->transform()->localPosition().x, okX - 100);
    EXPECT_EQ(unlock->unlockItemSprite->transform()->localPosition().z, -500);
    // Each announcement is left to finish opening before the next one changes the same labels and
    // sprites.
    ASSERT_TRUE(OpeningEnded());
    Language(1);
    unlock->UnlockAchieve(BuyDiamondWindow::Category::Diamond, 0, 5);
    EXPECT_EQ(unlock->unlockItemSprite->spriteName, "diamond");
    // The title is a sprite with its lettering in it, so the language picks another sprite name
    // here, where the labels get another text.
    EXPECT_EQ(unlock->unlockTitleSprite->spriteName, "tx_achieve");
    EXPECT_EQ(unlock->unlockItemName->text, "Clear!");
    EXPECT_EQ(unlock->unlockPowerText->text, "Get the item!");
    EXPECT_EQ(unlock->unlockPowerText->maxLineCount, 1);
    ASSERT_TRUE(OpeningEnded());
    Language(0);
    unlock->UnlockAchieve(BuyDiamondWindow::Category::AdFree, 0, 1);
    EXPECT_EQ(unlock->unlockItemSprite->spriteName, "");
    EXPECT_EQ(unlock->unlockTitleSprite->spriteName, "tx_achieve_jp");
    EXPECT_EQ(unlock->unlockItemName->text, "達成！");
}

// The next-stage motion ends in the announcement of the stage it opened, then its window.
TEST_F(UnlockTest, TheNextStageChainAnnouncesBeforeTheReadyWindow) {
    Language(1);
    SetStars({2});
    // The motion is requested before the map opens, because it is the opening map that plays it.
    StageMapManager::SetNextStageMotion();
    WorldManager::SetStageNumber(2);
    OpenMap();
    // SetUp had already opened a map; the one opened here has its own manager, so the old pointer
    // is replaced.
    unlock = engine::FindObjectOfType<UnlockManager>();
    ASSERT_TRUE(RunUntil([] { return ReadyOpen(); }, 400));
    // The announcement is looked at only once the ready window is up, so it must have come earlier
    // in the chain and still be open.
    EXPECT_TRUE(unlock->unlockWindow->openFlag());
    EXPECT_EQ(unlock->unlockItemName->text, "Klondike");
}

}  // namespace
}  // namespace maptest
