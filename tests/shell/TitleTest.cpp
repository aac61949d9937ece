// The title screen: counters, the play button and its life, the date for the daily missions,
// the developer shortcuts and the quit confirmation.
#include <engine/Widgets.h>

#include "ShellTestSupport.h"
#include "modes/DailyMissionManager.h"
#include "shop/BuyDiamondWindow.h"
#include "shop/Heart.h"
#include "stageworld/WorldManager.h"

namespace shelltest {
namespace {

// Drives the title screen through the real start scene and checks what it shows, what a press of
// play costs and which scene it asks for next. SetUp swaps in a server that answers one request,
// the date, and fails the others. A test sets its statics, prefs or answer, calls ReachTitle, then
// works on the live TitleManager and reads the results from the save record and from
// SceneManager2's nextSceneName. What must be in place when the title starts has to be set before
// ReachTitle.
class TitleTest : public ShellTest {
protected:
    // The transport reads this at the time of each request, so a test can replace it any time
    // before ReachTitle.
    std::string saverAnswer = R"({"year":2024,"month":5,"day":17})";

    void SetUp() override {
        ShellTest::SetUp();
        // Set after ShellTest::SetUp, which clears the transport. Each exchange is finished before
        // it is returned, so the answer is there without any waiting.
        net::transport() = [this](const std::string& url, const net::Fields*) {
            auto web = std::make_shared<net::Exchange>();
            if (url.ends_with("/BrimwaterWeb/rest/user/GetSaverDate")) {
                web->Finish(saverAnswer, {});
            } else {
                web->Finish({}, "no answer from the server");
            }
            return web;
        };
        // Zero stands for a date not yet known. The date tests rely on it to tell an applied
        // answer from an ignored one.
        DailyMissionManager::todayYearNum = DailyMissionManager::todayMonthNum =
            DailyMissionManager::todayDateNum = 0;
        DailyMissionManager::selectYearNum = DailyMissionManager::selectMonthNum =
            DailyMissionManager::selectDateNum = 0;
    }
    // Looks the title up afresh on each call and dereferences it unchecked, so it is valid only
    // while the title scene is loaded.
    TitleManager& Title() { return *engine::FindObjectOfType<TitleManager>(); }
    MessageWindow* BuyWindow() {
        auto* w = engine::FindObjectOfType<BuyDiamondWindow>();
        return w ? w->window.get() : nullptr;
    }
};

TEST_F(TitleTest, CountersShowLivesTimerAndJewels) {
    ReachTitle();
    // One life is still in the heart animation, so the labels show 3 - 1 = 2 while the record
    // keeps 3.
    Heart::SetHeartAnimeNum(1);
    Record().chancePoint = 3;
    // After the frame about 65.88 s are left. The text drops the fraction: 1 minute and 5 seconds,
    // not 6.
    Record().addChanceTimer = 65.9f;
    Record().diamondPoint = 120;
    Frames(1);
    EXPECT_EQ(Title().heartLabel1->text, "2");
    EXPECT_EQ(Title().heartLabel3->text, "2");
    EXPECT_EQ(Title().diamondLabel2->text, "120");
    EXPECT_EQ(Title().timerLabel1->color, engine::Color::white());
    // Timer text: one frame of 1/64 s has passed.
    EXPECT_EQ(Title().timerLabel1->text, "01:05");
    Heart::SetHeartAnimeNum(0);
    Record().chancePoint = 7;
    Record().addChance = 3;
    engine::Prefs::SetInt("HeartRecoverSaleKey", 1);
    engine::Prefs::SetInt("HeartSaleKey", 1);
    Frames(1);
    EXPECT_EQ(Title().timerLabel2->text, "FULL");
    EXPECT_EQ(Title().timerLabel3->color, TitleManager::kSaleColor);
    EXPECT_TRUE(Title().heartSale->activeSelf());
    // A negative count is shown as 0, not as a minus number.
    Record().chancePoint = -1;
    Frames(1);
    EXPECT_EQ(Title().heartLabel1->text, "0");
}

TEST_F(TitleTest, PlaySpendsOneLifeAfterTheHeartAnimationAndLoadsTheMatch) {
    ReachTitle();
    Record().chancePoint = 2;
    Title().Play();
    // Starting from two lives makes a double charge visible: a second tap that counted would leave
    // 0 instead of 1.
    Title().Play();  // a second tap during the animation is ignored
    EXPECT_TRUE(Title().animationFlag);
    EXPECT_EQ(Record().chancePoint, 2);  // the animation's end spends the life
    ASSERT_TRUE(RunUntil([&] { return SceneManager2::instance()->nextSceneName == "Stage"; }, 64));
    EXPECT_EQ(Record().chancePoint, 1);
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Stage"; }));
}

TEST_F(TitleTest, PlayWithoutLivesOpensTheBuyWindowOnlyWhenItsButtonShows) {
    ReachTitle();
    Record().chancePoint = 0;
    ASSERT_NE(BuyWindow(), nullptr);
    // With the buy button hidden, play does nothing at all. The 40 frames give a late window or
    // animation time to appear before the checks.
    Title().lifePointBuyButton->SetActive(false);
    Title().Play();
    Frames(40);
    EXPECT_FALSE(BuyWindow()->openFlag());
    EXPECT_FALSE(Title().animationFlag);
    Title().lifePointBuyButton->SetActive(true);
    Title().Play();
    EXPECT_TRUE(BuyWindow()->openFlag());
    EXPECT_TRUE(SceneManager2::instance()->nextSceneName.empty());
}

TEST_F(TitleTest, FreePlayInTheDifficultWorldNeverTakesLivesBelowZero) {
    ReachTitle();
    Record().chancePoint = 0;
    DiamondShop::DifficultStageFree = true;
    Title().Play();  // the flag frees the difficult world only
    EXPECT_FALSE(Title().animationFlag);
    WorldManager::worldMode = WorldManager::Mode::Difficult;
    Title().Play();
    // The flag is cleared while the heart animation still runs, so its end finds no free play and
    // no lives. The count must stop at 0 there, not go to -1.
    DiamondShop::DifficultStageFree = false;
    ASSERT_TRUE(RunUntil([&] { return SceneManager2::instance()->nextSceneName == "Stage"; }, 64));
    EXPECT_EQ(Record().chancePoint, 0);
}

TEST_F(TitleTest, WithoutTheLivesWidgetPlayGoesStraightOn) {
    ReachTitle();
    // Destroyed at once rather than at the end of a frame, because Play is called next with no
    // frame between. With no animation to wait for, the life and the scene request are settled
    // inside that call.
    engine::Object::DestroyImmediate(engine::FindObjectOfType<Heart>()->gameObject());
    Record().chancePoint = 1;
    Title().Play();
    EXPECT_EQ(Record().chancePoint, 0);
    EXPECT_EQ(SceneManager2::instance()->nextSceneName, "Stage");
}

TEST_F(TitleTest, ServerDateGoesToTheCalendar) {
    // Year and month already match the server's answer. Only the missing day marks the selection
    // as incomplete, and it becomes 17.
    DailyMissionManager::selectYearNum = 2024;
    DailyMissionManager::selectMonthNum = 5;  // day still 0: the whole selection follows
    ReachTitle();
    EXPECT_EQ(DailyMissionManager::todayYearNum, 2024);
    EXPECT_EQ(DailyMissionManager::todayMonthNum, 5);
    EXPECT_EQ(DailyMissionManager::todayDateNum, 17);
    EXPECT_EQ(DailyMissionManager::selectDateNum, 17);

    // A complete selection is the player's own: today moves to 2024-06-01 while 2023-12-30 stays
    // selected.
    int ty = 0, tm = 0, td = 0, sy = 2023, sm = 12, sd = 30;
    TitleManager::ApplySaverDate({2024, 6, 1}, ty, tm, td, sy, sm, sd);
    EXPECT_EQ(std::tie(ty, tm, td, sy, sm, sd), std::make_tuple(2024, 6, 1, 2023, 12, 30));
}

TEST_F(TitleTest, UnreadableOrFailedDateChangesNothing) {
    saverAnswer = "<html>maintenance</html>";
    ReachTitle();
    EXPECT_EQ(DailyMissionManager::todayYearNum, 0);
    net::transport() = nullptr;  // no server at all
    // Start is called by hand to repeat the date request on a title that is already running, this
    // time with no transport to call.
    Title().Start();
    EXPECT_EQ(DailyMissionManager::todayYearNum, 0);
    EXPECT_EQ(DailyMissionManager::selectDateNum, 0);
}

TEST_F(TitleTest, DeveloperShortcutsWorkInDevelopmentBuilds) {
    ReachTitle();
    ASSERT_TRUE(Title().developerObjects[0]->activeSelf());
    // Text that is not a number is refused whole: the 12 behind the x is not picked out, and the
    // stage number stays 1.
    Title().stageInput->SetValue("x12");
    Title().PlayStageNumber();
    EXPECT_EQ(WorldManager::GetStageNumber(), 1);
    EXPECT_TRUE(SceneManager2::instance()->nextSceneName.empty());
    Title().inputNumber->SetValue("12");
    Title().GoNewStageNumber();
    EXPECT_EQ(StageData::stageNumber, 12);
    EXPECT_EQ(SceneManager2::instance()->nextSceneName, "PyramidStage");
}

TEST_F(TitleTest, DeveloperShortcutsAreHiddenAndInertInReleaseBuilds) {
    // Must come before ReachTitle, since the title decides on its developer objects as it starts.
    engine::Application::SetDevelopmentBuild(false);
    ReachTitle();
    EXPECT_FALSE(Title().developerObjects[0]->activeSelf());
    Title().stageInput->SetValue("3");
    // Called directly, past the hidden button, with a valid number: the method itself has to
    // refuse in a release build.
    Title().PlayStageNumber();
    EXPECT_EQ(WorldManager::GetStageNumber(), 1);
    EXPECT_TRUE(SceneManager2::instance()->nextSceneName.empty());
}

TEST_F(TitleTest, OldGameButtonAndMoreButtons) {
    ReachTitle();
    EXPECT_FALSE(Title().oldGameButton->activeSelf());  // no setting turns it on
    EXPECT_TRUE(Title().androidMoreButton->activeSelf());
    EXPECT_FALSE(Title().iOSMoreButton->activeSelf());
}

TEST_F(TitleTest, QuitConfirmationQuitsInOrder) {
    ReachTitle();
    // The handler is reached by its name on the title's object, so renaming the method would break
    // this path without a compile error.
    Title().gameObject()->SendMessage("Positive");
    EXPECT_TRUE(Main().appEnd);
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

}  // namespace
}  // namespace shelltest
