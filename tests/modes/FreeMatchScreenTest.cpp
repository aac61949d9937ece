// The free-match screen: the phase poll, the back key, the end-of-match handling once (result
// table, titles carried in the record, points, computer level-up, reports), the prize draw,
// the replay and the adverts. The screen stands on a table whose seats only hold titles: the
// controller is asleep, so the test writes the phase as the controller would.
#include <engine/Input.h>

#include <set>

#include "ModesTestSupport.h"
#include "data/orm/Connection.h"
#include "modes/DailyMissionManager.h"
#include "modes/StageModeManager.h"
#include "modes/StageScreenBuilder.h"
#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"
#include "shop/Heart.h"
#include "ui/ShellLink.h"

namespace modestest {
namespace {

using Vellora::Components::Web::Json::URL;

// Each test builds a screen with NewScreen, lets Finish write the places and the Result phase, and
// then checks the labels, the record, the preferences and the requests kept by the server
// recorder. Scene loads end in a list instead of being carried out. The points are static and the
// record outlives a screen, so a second NewScreen in one test acts as the next match.
class FreeMatchScreenTest : public ModesTest {
protected:
    // Both pointers are null until NewScreen runs, and each further call points them at the new
    // screen and table. A test that needs a part of an earlier screen has to fetch it before that
    // call.
    StageModeManager* s = nullptr;
    GameManager* gm = nullptr;
    // Names passed to the scene loader, oldest first. NewScreen does not empty the list, so a test
    // that waits for a load more than once has to clear it in between.
    std::vector<std::string> loads;

    // The base fixture goes first, since reaching the title needs what it sets up. The tests then
    // start from a title already reached, with the record available to change before the first
    // screen is built.
    void SetUp() override {
        ModesTest::SetUp();
        ReachTitle();
    }
    // A fresh screen (as a load of "Stage" makes one) with seats named as the table names them.
    void NewScreen() {
        // Everything wakes once it is wired, as in a scene build.
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        // Held inactive while parts are added, so no component wakes before the game manager and
        // the screen's own parts are in place. Activating the root further down wakes them
        // together.
        root->SetActive(false);
        gm = SleepingTable<GameManager>(root);
        s = engine::GameObject::Create("StageModeManager", root->transform())
                ->AddComponent<StageModeManager>();
        s->gameManager = gm;
        AddStageScreen(*s);
        root->SetActive(true);
        // Replaces the real scene change, so a replay or a return to the title leaves the test's
        // screen standing and only adds a name to the list.
        ShellLink::Get().loadScene = [this](const std::string& n) { loads.push_back(n); };
        Frames(1);
    }
    // The arguments are places in seat order, not seats in order of place: Finish(1, 3, 4, 2) puts
    // the third computer second. The places are written before the phase because the next frame's
    // poll reads them as soon as it sees Result. That one frame is enough for the whole end
    // handling.
    void Finish(int player, int cpu1, int cpu2, int cpu3) {
        gm->player->rank = player;
        gm->cpu1->rank = cpu1;
        gm->cpu2->rank = cpu2;
        gm->cpu3->rank = cpu3;
        s->gameMode = GameMode::Result;
        Frames(1);
    }
    std::vector<ServerRecorder::Request> Scores() const { return server.To(URL::insertUserScore); }
    std::vector<ServerRecorder::Request> Actions(const std::string& category) const {
        return server.Actions(category);
    }
};

// The first start report says 0 as no match has been scored. A second place is worth 3 points, and
// the next screen reports them although it is a new object, because the score is static.
TEST_F(FreeMatchScreenTest, StartReportCarriesThePointsOfThePreviousMatch) {
    NewScreen();
    auto starts = Actions("1000");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].fields, (net::Fields{{"device_id", Global::deviceId},
                                             {"action_state01", "0"},
                                             {"action_category", "1000"},
                                             {"app_ver", "2"}}));
    Finish(2, 1, 3, 4);
    NewScreen();
    EXPECT_EQ(Actions("1000").back().Field("action_state01"), "3");
}

// Frames last 1/64 s, which a float holds exactly, so 512 of them sum to 8.0 without rounding
// error. The limit is strict: at 8.0 the phase stays, and frame 513 brings 8.015625 and the change
// to Game.
TEST_F(FreeMatchScreenTest, LogoPhaseFallsBackToGameAfterMoreThanEightSeconds) {
    NewScreen();
    s->gameMode = GameMode::LogoAnimation;
    s->animationtimer = 0;
    Frames(512);  // exactly 8.0 s of frames
    EXPECT_EQ(s->gameMode, GameMode::LogoAnimation);
    EXPECT_FLOAT_EQ(s->animationtimer, 8.0f);
    Frames(1);
    EXPECT_EQ(s->gameMode, GameMode::Game);
    EXPECT_GT(s->animationtimer, 8.0f);  // zeroed by the next Game frame
    Frames(1);
    EXPECT_EQ(s->animationtimer, 0.0f);
}

TEST_F(FreeMatchScreenTest, PlayTimeRunsInGameOnlyAndWithTheGameSpeed) {
    NewScreen();
    // Any phase but Game would do here; the clock has to stand still for a full second of frames.
    s->gameMode = GameMode::DashCard;
    s->playTime = 0;
    Frames(64);
    EXPECT_EQ(s->playTime, 0.0f);
    s->gameMode = GameMode::Game;
    Frames(64);
    EXPECT_FLOAT_EQ(s->playTime, 1.0f);
    // The clock follows scaled time: 64 frames at speed 5 add 5 s to the 1 s already counted,
    // giving 6.
    engine::Time::SetTimeScale(5);
    Frames(64);
    EXPECT_FLOAT_EQ(s->playTime, 6.0f);
    // The time scale is set through a static call and not on the screen, so the test puts it back
    // itself.
    engine::Time::SetTimeScale(1);
}

// The key is held for one frame at each press. The lock counts from the last accepted press,
// whatever the menu does meanwhile, so the second press below must come less than 64 frames after
// the first, with the opening and closing both done by then.
TEST_F(FreeMatchScreenTest, BackKeyOpensAndClosesTheMenuOnceASecond) {
    NewScreen();
    MessageWindow* menu = s->menuWindow.get();
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    ASSERT_TRUE(Until(
        "the menu to open", [&] { return menu->openFlag() && !menu->InTransition(); }, 200));
    // Closed directly, because the key is still locked at this point.
    menu->Close();
    ASSERT_TRUE(Until(
        "the menu to close", [&] { return !menu->openFlag(); }, 200));
    // Within the second after the first press the key does nothing.
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(menu->openFlag());
    // After it, also once the match is over, it opens the menu again.
    Finish(3, 1, 2, 4);
    // 64 frames are one second, enough to be past the lock however quickly the menu closed before.
    Frames(64);
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    ASSERT_TRUE(Until(
        "the menu to open again", [&] { return menu->openFlag() && !menu->InTransition(); }, 200));
    // A second later the same key closes it.
    Frames(64);
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    EXPECT_TRUE(Until(
        "the menu to close again", [&] { return !menu->openFlag(); }, 200));
}

// Follows one win through all its effects: table, record, labels, points, advert, both reports and
// the server's answer.
TEST_F(FreeMatchScreenTest, FirstPlaceResult) {
    engine::Prefs::SetInt("Setting_Language_Button_Key", 1);
    Record().dailyGetPoint = 10;
    server.answer = "{\"status\":true}";
    NewScreen();
    s->playTime = 0;
    // The 45 extra frames add about 0.7 s, so the test can tell cutting from rounding: the label
    // must read 02:05 and the report 125, where rounding would give 126.
    Frames(64 * 125 + 45);  // 125.7 s of play
    // The result table turns seats into places: the computers hold 3, 4 and 2, so second is CPU3,
    // third CPU1 and fourth CPU2.
    Finish(1, 3, 4, 2);
    EXPECT_EQ(s->gameMode, GameMode::End);
    EXPECT_TRUE(s->clearFlag);
    EXPECT_EQ(s->result1th->text, "YOU");
    EXPECT_EQ(s->result2nd->text, "CPU3");
    EXPECT_EQ(s->result3rd->text, "CPU1");
    EXPECT_EQ(s->result4th->text, "CPU2");
    EXPECT_EQ(Record().playerRank, 1);
    EXPECT_EQ(Record().cpu1Rank, 3);
    EXPECT_EQ(Record().cpu2Rank, 4);
    EXPECT_EQ(Record().cpu3Rank, 2);
    EXPECT_EQ(s->resultbuttonLabel->text, "Next");
    EXPECT_FALSE(s->resultBackButton->activeSelf());
    EXPECT_EQ(StageModeManager::score, 5);
    EXPECT_EQ(s->timeLabel->text, "02:05");
    EXPECT_FALSE(s->newRecoredLogo->activeSelf());
    EXPECT_TRUE(s->resultWindow->gameObject()->activeSelf());
    EXPECT_EQ(s->adResultInterstitial->showCount, 1);

    auto scores = Scores();
    ASSERT_EQ(scores.size(), 1u);
    // The reported value is the 10 pending points plus the 5 of this win.
    EXPECT_EQ(scores[0].fields, (net::Fields{{"device_id", Global::deviceId},
                                             {"battle_category", "1"},
                                             {"user_value01", "15"},
                                             {"user_value03", "0"}}));
    auto ends = Actions("1001");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].fields, (net::Fields{{"device_id", Global::deviceId},
                                           {"action_state01", "1"},
                                           {"action_state03", "125"},
                                           {"action_category", "1001"},
                                           {"app_ver", "2"}}));
    // The answer is handled a frame after the report. Being a success, it takes the 10 pending
    // points off the record; the match's own 5 were never added there.
    Frames(1);
    EXPECT_EQ(Record().dailyGetPoint, 0);

    // The handling runs once: later frames and phases change nothing more.
    Frames(100);
    // Writing the phase by hand checks that a repeated End does not send the score or show the
    // advert again.
    s->gameMode = GameMode::End;
    Frames(5);
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(s->adResultInterstitial->showCount, 1);
    // The result window's logo faded in over a second, then the panel unfolded.
    EXPECT_GE(s->resultWindow->resultLogo->alpha(), 1.0f);
    EXPECT_TRUE(s->resultWindow->window->openFlag);
}

// One full round for each place below first: 3, 1 and 0 points, the back button left visible, and
// a main button that replays instead of drawing a prize.
TEST_F(FreeMatchScreenTest, OtherPlacesScoreAndReplay) {
    struct Case {
        int rank;
        int points;
    } cases[] = {{2, 3}, {3, 1}, {4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        engine::Prefs::SetInt("Setting_Language_Button_Key", 0);
        NewScreen();
        // Set visible beforehand, so the later check shows that these places leave it alone, while
        // a first place hides it.
        s->resultBackButton->SetActive(true);
        int others[3] = {1, 2, 3};
        int k = 0;
        int ranks[4];
        ranks[0] = c.rank;
        // Hands the computers the places the human did not take, in rising order. For a human in
        // second place they get 1, 3 and 4.
        for (int r = 1; r <= 4; ++r)
            if (r != c.rank) others[k++] = r;
        ranks[1] = others[0];
        ranks[2] = others[1];
        ranks[3] = others[2];
        Finish(ranks[0], ranks[1], ranks[2], ranks[3]);
        EXPECT_EQ(StageModeManager::score, c.points);
        EXPECT_EQ(s->resultbuttonLabel->text, "続ける");
        EXPECT_TRUE(s->resultBackButton->activeSelf());
        EXPECT_EQ(Scores().back().Field("user_value01"), std::to_string(c.points));
        // The main button replays: no prize, one life after the heart's spin.
        Record().chancePoint = 3;
        s->Gacha();
        EXPECT_FALSE(s->gachaPanel->activeSelf());
        EXPECT_TRUE(s->animationFlag);
        // A second press while the heart spins must be ignored. If it counted, there would be two
        // loads or two lives gone, instead of one load and 3 lives becoming 2.
        s->Gacha();
        ASSERT_TRUE(RunUntil([&] { return !loads.empty(); }, 60));
        EXPECT_EQ(loads, std::vector<std::string>{"Stage"});
        EXPECT_EQ(Record().chancePoint, 2);
        // Without this the next round's wait would end at once on the old entry.
        loads.clear();
    }
}

// The win before it sets the score to 5, so an untouched score can be told from one reset to 0.
// The place -1 still goes into the record as it is, and the table is filled from the seats with
// valid places.
TEST_F(FreeMatchScreenTest, TitleOutsideOneToFourKeepsThePoints) {
    NewScreen();
    Finish(1, 2, 3, 4);
    NewScreen();
    Finish(-1, 1, 2, 3);
    EXPECT_EQ(StageModeManager::score, 5);
    EXPECT_EQ(Record().playerRank, -1);
    EXPECT_EQ(s->result1th->text, "CPU1");
}

// The count of first places is kept in the preferences and so passes from screen to screen. Counts
// 1 and 2 leave the level at 14, 3 raises it to 15 and 4 to 16. The fifth win finds the level at
// the cap and sets the count back to 0.
TEST_F(FreeMatchScreenTest, ComputerLevelRisesFromTheThirdCountedFirstPlaceUpToSixteen) {
    Record().cpuAutoLevel = true;
    Record().cpu1Level = 14;
    Record().cpu2Level = 3;
    std::vector<int> counts, levels;
    for (int i = 0; i < 5; ++i) {
        NewScreen();
        Finish(1, 2, 3, 4);
        // The default of -1 keeps a missing key apart from a stored 0.
        counts.push_back(engine::Prefs::GetInt("millionerComboKey", -1));
        levels.push_back(Record().cpu1Level);
        NewScreen();
        Finish(2, 1, 3, 4);  // another place in between changes nothing
        EXPECT_EQ(engine::Prefs::GetInt("millionerComboKey", -1), counts.back());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(levels, (std::vector<int>{14, 14, 15, 16, 16}));
    // At the cap the count runs 1, 2, 0.
    counts.clear();
    // With the level already 16, the third win has nothing to raise and resets the count, which
    // gives 1, 2, 0 instead of 1, 2, 3.
    for (int i = 0; i < 3; ++i) {
        NewScreen();
        Finish(1, 2, 3, 4);
        counts.push_back(engine::Prefs::GetInt("millionerComboKey", -1));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Record().cpu1Level, 16);
    EXPECT_EQ(Record().cpu2Level, 3);  // only the first computer's level is kept
}

TEST_F(FreeMatchScreenTest, WithoutAutomaticLevelsAFirstPlaceChangesNoLevel) {
    Record().cpuAutoLevel = false;
    Record().cpu1Level = 7;
    // One short of the third win, so this first place would raise the level if automatic levels
    // were on.
    engine::Prefs::SetInt("millionerComboKey", 2);
    NewScreen();
    Finish(1, 2, 3, 4);
    EXPECT_EQ(Record().cpu1Level, 7);
    EXPECT_EQ(engine::Prefs::GetInt("millionerComboKey", -1), 2);
}

// Only the pending points that were sent may be taken off when the answer arrives. Setting the
// record to zero instead would lose whatever was earned in between.
TEST_F(FreeMatchScreenTest, PointsAddedWhileTheScoreReportIsOnItsWayStayPending) {
    Record().dailyGetPoint = 10;
    server.hold = true;
    server.answer = "{\"status\":true}";
    NewScreen();
    Finish(1, 2, 3, 4);
    EXPECT_EQ(Scores().back().Field("user_value01"), "15");
    // A medal earned while the report travels; the answer comes after a replay.
    Record().dailyGetPoint += 5;
    NewScreen();
    server.Release();
    // The record holds 15 here: the 10 that were sent and the medal's 5. The answer takes off 10
    // and leaves 5, even though another screen has replaced the one that sent the report.
    ASSERT_TRUE(Until(
        "the held answer to take the sent points off", [&] { return Record().dailyGetPoint != 15; },
        200));
    EXPECT_EQ(Record().dailyGetPoint, 5);
    // A failed report leaves everything pending.
    server.hold = false;
    server.answer.clear();
    Finish(3, 1, 2, 4);
    // The 5 still pending plus 1 point for third place. The failure leaves the record at 5,
    // without the match's own point.
    EXPECT_EQ(Scores().back().Field("user_value01"), "6");
    Frames(2);
    EXPECT_EQ(Record().dailyGetPoint, 5);
}

// The cleared missions are stored before the first match, so its 0 comes from the unknown date and
// not from an empty table.
TEST_F(FreeMatchScreenTest, ScoreReportCountsTodaysClearedMissions) {
    ORMAccess* orm = SaveData::instance->oRMAccess.get();
    DailyMissionJson month;
    month.year = 2026;
    month.month = 1;
    month.mission = std::string(31 * 2, '&');
    orm->UpdateDailyMissionLast(month);
    // The string holds two ones, which is the 2 reported once the date is known.
    orm->UpdateDailyMissionClear(2026, 1, 5, "101");
    NewScreen();
    Finish(2, 1, 3, 4);
    EXPECT_EQ(Scores().back().Field("user_value03"), "0");  // the server's date is not known
    EXPECT_EQ(rt->log().Count("no day"), 0);                // and no day is asked for
    DailyMissionManager::todayYearNum = 2026;
    DailyMissionManager::todayMonthNum = 1;
    DailyMissionManager::todayDateNum = 5;
    NewScreen();
    Finish(2, 1, 3, 4);
    EXPECT_EQ(Scores().back().Field("user_value03"), "2");
}

TEST_F(FreeMatchScreenTest, PrizeDrawRecordsTheItemAtOnceAndMarksOnlyTheFirst) {
    NewScreen();
    Finish(1, 2, 3, 4);
    // Seeded directly before the draw, so that nothing the screen or the match handling draws can
    // shift the result. The second half seeds at the same point to get the same item.
    engine::Random::InitState(77);
    s->Gacha();
    EXPECT_FALSE(s->resultWindow->gameObject()->activeSelf());
    EXPECT_TRUE(s->gachaPanel->activeSelf());
    EXPECT_TRUE(s->gachaAnimationFlag);
    const std::string sprite = s->ItemSprite->spriteName;
    EXPECT_EQ(s->animationItemSprite->spriteName, sprite);
    // The item number follows a two-character prefix in the sprite name.
    int item = std::stoi(sprite.substr(2));
    EXPECT_GE(item, 1);
    EXPECT_LE(item, 120);
    EXPECT_TRUE(s->newLabel->activeSelf());
    EXPECT_TRUE(s->newLabel2->activeSelf());
    // Already in the database, before any save point.
    auto rows = SaveData::instance->oRMAccess->GetCollection();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].item_id, item);
    EXPECT_EQ(rows[0].state01, 1);
    EXPECT_EQ(rows[0].state02, 1);
    // The prize animation ends, the panel closes and the prize window opens.
    ASSERT_TRUE(RunUntil([&] { return !s->gachaAnimationFlag; }, 300));
    EXPECT_FALSE(s->gachaPanel->activeSelf());
    EXPECT_TRUE(Until(
        "the prize window to open", [&] { return s->getWindow->openFlag(); }, 200));

    // The same item again: counted, not new.
    NewScreen();
    Finish(1, 2, 3, 4);
    engine::Random::InitState(77);
    s->Gacha();
    EXPECT_EQ(s->ItemSprite->spriteName, sprite);
    EXPECT_FALSE(s->newLabel->activeSelf());
    EXPECT_FALSE(s->newLabel2->activeSelf());
    rows = SaveData::instance->oRMAccess->GetCollection();
    ASSERT_EQ(rows.size(), 1u);
    // The repeated prize raises the count in the existing row from 1 to 2 and adds no second row.
    EXPECT_EQ(rows[0].state01, 2);
}

TEST_F(FreeMatchScreenTest, PrizesCoverTheWholeCollection) {
    std::set<int> seen;
    NewScreen();
    Finish(1, 2, 3, 4);
    // A draw that gives every value of the range it is asked for once, lowest first.
    int next = 0, end = 0;
    // The upper bound is exclusive, as in a range of min to max - 1. The first call fixes the
    // start, later calls step up by one, and a call past the end repeats the last value.
    s->prizeDraw = [&](int min, int max) {
        if (end == 0) next = min;
        end = max;
        return next < max ? next++ : max - 1;
    };
    // The body has to run before the test of the condition, because next and end are both 0 until
    // the first draw.
    do {
        // No frame runs inside the loop, so the prize animation cannot finish by itself. The flag
        // and the result window, both changed by the previous draw, are put back by hand.
        s->gachaAnimationFlag = false;
        s->resultWindow->gameObject()->SetActive(true);
        s->Gacha();
        seen.insert(std::stoi(s->ItemSprite->spriteName.substr(2)));
    } while (next < end && seen.size() < 1000);
    // 120 different numbers with 1 as the lowest and 120 as the highest leave no gap, so every
    // item can be won.
    EXPECT_EQ(seen.size(), 120u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 120);
}

// With no life left the main button opens the buy window instead of spinning the heart. The 60
// frames that follow are as long as the other tests allow a replay to load, so an empty list means
// none was started.
TEST_F(FreeMatchScreenTest, ReplayWithoutLivesOpensTheBuyWindowAndSpendsNothing) {
    Record().chancePoint = 0;
    NewScreen();
    Finish(2, 1, 3, 4);
    s->Gacha();
    EXPECT_FALSE(s->animationFlag);
    EXPECT_EQ(Record().chancePoint, 0);
    auto* window = s->lifePointBuyButton->buyDiamondWindow.get();
    EXPECT_TRUE(window->window->openFlag());
    Frames(60);
    EXPECT_TRUE(loads.empty());
    // Neither buy button active: nothing at all.
    window->Close();
    // Waits for the closing movement as well, so that the check at the end sees a window at rest.
    ASSERT_TRUE(Until(
        "the buy window to close",
        [&] { return !window->window->openFlag() && !window->window->InTransition(); }, 200));
    s->lifePointBuyButton->gameObject()->SetActive(false);
    s->lifePointBuyButton2->gameObject()->SetActive(false);
    s->Play();
    Frames(30);  // nothing opens meanwhile
    EXPECT_FALSE(window->window->openFlag());
}

// With the header's heart hidden, the spin takes place on the hearts inside the result window,
// where a copy of the second heart appears. It costs one life all the same.
TEST_F(FreeMatchScreenTest, ReplayUsesTheResultHeartWhenTheHeaderIsHidden) {
    Record().chancePoint = 2;
    NewScreen();
    Finish(3, 1, 2, 4);
    Frames(1);  // the result window's lives widget starts
    s->heart->gameObject()->SetActive(false);
    s->Play();
    EXPECT_NE(Find("ResultWindow/Panel/Heart/Hearts/heart_2_copy"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !loads.empty(); }, 60));
    EXPECT_EQ(Record().chancePoint, 1);
}

// The advert is shown when the screen is disabled, provided the match has not been handled as
// finished. Loads are only recorded here, so the test disables the screen itself to stand for
// leaving the scene.
TEST_F(FreeMatchScreenTest, EndAdvertOnlyForAMatchLeftBeforeItsEnd) {
    NewScreen();
    Vell::Android::Ad::AdController* endAd = s->adEndInterstitial.get();
    s->Title();
    EXPECT_EQ(loads.back(), "Title");
    s->SetEnabled(false);
    EXPECT_EQ(endAd->showCount, 1);

    NewScreen();
    // Each screen has its own advert controller, so the pointer is fetched again and its count
    // starts at 0.
    endAd = s->adEndInterstitial.get();
    Finish(2, 1, 3, 4);
    s->SetEnabled(false);
    EXPECT_EQ(endAd->showCount, 0);
}

// After 32 frames the one-second fade is half done. The second Open must neither reset the alpha
// nor restart the time: 33 more frames make 65, just over a second, while a restarted fade would
// still be running.
TEST_F(FreeMatchScreenTest, ResultWindowIgnoresASecondOpenWhileItsLogoFades) {
    NewScreen();
    ResultWindow* rw = s->resultWindow.get();
    EXPECT_FALSE(rw->gameObject()->activeSelf());
    EXPECT_EQ(rw->resultLogo->alpha(), 0.0f);
    rw->Open();
    Frames(32);
    float half = rw->resultLogo->alpha();
    // The tolerance leaves room for a single frame, which moves the alpha by about 0.016.
    EXPECT_NEAR(half, 0.5f, 0.02f);
    rw->Open();
    EXPECT_TRUE(rw->resultLogoFade);
    EXPECT_EQ(rw->resultLogo->alpha(), half);
    Frames(33);
    EXPECT_FALSE(rw->resultLogoFade);
    EXPECT_TRUE(rw->window->openFlag);
}

// Runs on a bare runtime without the fixture. The gap to the target halves each frame and the
// label drops fractions: 50, 75, then 87 for 87.5. After 98 the next step comes within one of 100
// and snaps to it, and the label then stays there.
TEST(ScoreLabel, EasesHalfTheWayAndSnapsWithinOne) {
    engine::Runtime rt;
    auto* score = engine::GameObject::Create("Score")->AddComponent<Score>();
    score->numberLabel = engine::GameObject::Create("Label")->AddComponent<engine::UILabel>();
    score->currentValue = 100;
    std::vector<std::string> shown;
    for (int i = 0; i < 9; ++i) {
        rt.Tick(1.0f / 64);
        shown.push_back(score->numberLabel->text);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"50", "75", "87", "93", "96", "98", "100", "100", "100"}));
    score->currentValue = 10;  // a lower target is reached in one frame
    rt.Tick(1.0f / 64);
    EXPECT_EQ(score->numberLabel->text, "10");
}

}  // namespace
}  // namespace modestest
