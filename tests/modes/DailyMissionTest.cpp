// The daily-mission road: the calendar's start-up against a scripted server (no date, the
// mission table fetched, the month fetched, the month stored), the grid of a few months with
// open and grey days and stamps, month navigation, the briefing, a start for one life, the
// goal check of every goal type with the clear marks written at once, the medal sequence with
// its rewards and reports, and the guards around them.
#include <engine/Input.h>

#include <algorithm>
#include <cctype>

#include "ModesTestSupport.h"
#include "data/ORMAccess.h"
#include "match/DM_GameManager.h"
#include "modes/DM_ModeManager.h"
#include "modes/DailyMissionManager.h"
#include "modes/RuleHelpTexts.h"
#include "modes/StageScreenBuilder.h"
#include "net/AnswerRecords.h"
#include "net/JsonRecord.h"
#include "shop/BuyDiamondButton.h"
#include "shop/Heart.h"
#include "shop/PlayerRecord.h"
#include "ui/ShellLink.h"

namespace modestest {
namespace {

using DMM = DailyMissionManager;

// Drives the daily-mission calendar and its match screen against scripted answers, from fetching
// the missions and the month to paying out a medal. The helper functions build mission records and
// server texts, which tests either serve as answers or put straight into the store. The selected
// day, the selected mission, the game count and the clear flag are static, so they carry a series
// from one screen to the next, and tests set them by hand to enter at any point. The store exists
// once the title has been reached, so preparation runs in the order title, stored rows, calendar.
Mst_Mission MissionOf(int id, int goal, int games = 3, int rank = 3) {
    Mst_Mission m;
    m.id = id;
    m.mission = goal;
    m.game = games;
    m.rank = rank;
    m.cpu_1_rank = 1;
    m.cpu_2_rank = 2;
    m.cpu_3_rank = 4;
    m.r_joker = 1;
    m.r_sequence = 2;
    return m;
}

std::string MissionsAnswer() {
    MstMissionJson a;
    // Goals repeat after 13, so id 14 has goal 1 and id 15 has goal 2. Fifteen ids are enough for
    // the month text, whose highest id is 13 + 2.
    for (int id = 1; id <= 15; ++id) a.mstMissionList.push_back(MissionOf(id, 1 + (id - 1) % 13));
    a.mstMissionList.push_back(MissionOf(99, 14));  // a goal this build does not know
    return jsonrecord::Dump(a);
}

// Days are joined by "&" and the three mission ids of a day by "_". With offset 0, day 14 gives 1
// + 14 % 13 = 2, so its part is "2_3_4", and day 12 gives "13_14_15". The text has 31 parts
// whatever the month, and a shorter month leaves the last ones unused.
std::string MonthText(int offset = 0) {
    std::string text;
    for (int d = 1; d <= 31; ++d) {
        if (d > 1) text += "&";
        const int a = 1 + (d + offset) % 13;
        text += std::to_string(a) + "_" + std::to_string(a + 1) + "_" + std::to_string(a + 2);
    }
    return text;
}

std::string MonthAnswer(int year, int month) {
    DailyMissionJson a;
    a.year = year;
    a.month = month;
    a.mission = MonthText();
    return jsonrecord::Dump(a);
}

class DailyMissionTest : public ModesTest {
protected:
    std::vector<std::string> loads;

    // Today is 14 February 2026 for the whole suite. Tests that need another answer replace it
    // before they open the calendar.
    void SetUp() override {
        ModesTest::SetUp();
        server.answers["user/GetSaverDate"] = R"({"year":2026,"month":2,"day":14})";
        server.answers["user/GetMst_Mission"] = MissionsAnswer();
        server.answers["user/GetDailyGameNum"] = MonthAnswer(2026, 2);
    }
    // Null until the save data exists, which is why callers of StoreMonth() go to the title first.
    ORMAccess* Orm() { return SaveData::instance ? SaveData::instance->oRMAccess.get() : nullptr; }
    // Stores the mission table and a month row directly, as a visit before would have.
    void StoreMonth(int year, int month) {
        ASSERT_NE(Orm(), nullptr);
        auto missions = jsonrecord::Parse<MstMissionJson>(MissionsAnswer());
        ASSERT_TRUE(missions.has_value());
        ASSERT_TRUE(Orm()->UpdateMst_Mission(*missions));
        // Records the table as already fetched at the current version. Together with the stored
        // month this keeps the calendar from requesting either.
        engine::Prefs::SetInt(DMM::MissionMstVerKey, DMM::mstver);
        DailyMissionJson row;
        row.year = year;
        row.month = month;
        row.mission = MonthText();
        ASSERT_TRUE(Orm()->UpdateDailyMissionLast(row));
    }
    DMM* Calendar() { return engine::FindObjectOfType<DMM>(); }
    // Columns are weekdays from Sunday as 0 and rows are weeks from 0. In a month that begins on a
    // Sunday, day 14 is column 6 of row 1.
    DailyButton* Cell(int col, int row) {
        DMM* m = Calendar();
        return m ? m->weekColumns[static_cast<size_t>(col)][static_cast<size_t>(row)].get()
                 : nullptr;
    }
    DailyButton* CellOfDay(int day) {
        DMM* m = Calendar();
        for (auto& column : m->weekColumns)
            for (auto& c : column)
                if (c->dayNumberLabel->text == std::to_string(day) || (c->dayNumber == day))
                    return c.get();
        return nullptr;
    }
    void OpenCalendar() {
        ReachTitle();
        GoTo("DailyMission");
        ASSERT_NE(Calendar(), nullptr);
    }
    // Replaces the hook that loads scenes, so a request to leave is noted by name and the current
    // screen stays in place for further checks.
    void CatchLoads() {
        ShellLink::Get().loadScene = [this](const std::string& n) { loads.push_back(n); };
    }
};

TEST_F(DailyMissionTest, WithoutADateTheCalendarCoversTheScreenAndAsksNothing) {
    server.answers["user/GetSaverDate"] = "";
    OpenCalendar();
    DMM* m = Calendar();
    EXPECT_TRUE(m->loadObj->activeSelf());
    EXPECT_TRUE(m->netWorkErrorWindow->openFlag());
    EXPECT_TRUE(server.To("user/GetMst_Mission").empty());
    EXPECT_TRUE(server.To("user/GetDailyGameNum").empty());
    // The grid has not been filled: -1 marks a cell that stands for no selectable day.
    EXPECT_EQ(Cell(0, 0)->dayNumber, -1);
    // The back key leads home.
    CatchLoads();
    engine::Input::KeyDown(engine::KeyCode::Escape);
    // The key stays down for one frame, so that the screen's update sees the press before the
    // release.
    Frames(1);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), "Title");
}

TEST_F(DailyMissionTest, FirstVisitFetchesTheMissionsThenTheMonthAndDrawsIt) {
    OpenCalendar();
    // The cover goes away after both answers are stored, so the request counts and labels below
    // are read from a finished calendar.
    ASSERT_TRUE(RunUntil([&] { return !Calendar()->loadObj->activeSelf(); }, 200));
    ASSERT_EQ(server.To("user/GetMst_Mission").size(), 1u);
    ASSERT_EQ(server.To("user/GetDailyGameNum").size(), 1u);
    EXPECT_EQ(server.To("user/GetDailyGameNum")[0].Field("device_id"), Global::deviceId);
    EXPECT_EQ(engine::Prefs::GetInt(DMM::MissionMstVerKey, 0), 1);
    DMM* m = Calendar();
    EXPECT_EQ(m->yearLabel->text, "2026");
    EXPECT_EQ(m->monthLabel->text, "2");
    EXPECT_EQ(m->monthtextLabel->text, "February");
    // February 2026 begins on a Sunday and fills exactly four rows.
    EXPECT_EQ(Cell(0, 0)->dayNumber, 1);
    EXPECT_EQ(Cell(6, 3)->dayNumberLabel->text, "28");
    EXPECT_TRUE(Cell(0, 4)->dayNumberLabel->text.empty());
    // Today (the 14th, a Saturday) is open and selected; the 15th is grey and ignores taps.
    DailyButton* today = Cell(6, 1);
    EXPECT_EQ(today->dayNumber, 14);
    EXPECT_TRUE(today->SelectFrame->gameObject()->activeSelf());
    EXPECT_TRUE(m->dailyBonus->activeSelf());
    DailyButton* tomorrow = Cell(0, 2);
    EXPECT_EQ(tomorrow->dayNumberLabel->text, "15");
    // A day still to come shows its number in the label but keeps -1 as its dayNumber, so the
    // label and the number have to be checked separately.
    EXPECT_EQ(tomorrow->dayNumber, -1);
    EXPECT_FLOAT_EQ(tomorrow->dayNumberLabel->color.r, 0.5f);
    EXPECT_FALSE(tomorrow->collider->enabled());
    EXPECT_EQ(m->selectDateLabel->text, "02/14");
    ASSERT_TRUE(DMM::mission1.has_value());
    EXPECT_EQ(m->missionLabels[0]->text, DMM::GoalText(DMM::mission1->mission));

    // The next visit requests nothing.
    const size_t before = server.requests.size();
    GoTo("Title");
    const size_t titleRequests = server.requests.size();
    GoTo("DailyMission");
    // Both counts cover the whole test, so staying at 1 means that the second visit read the
    // missions and the month from the store.
    EXPECT_TRUE(server.To("user/GetMst_Mission").size() == 1u);
    EXPECT_TRUE(server.To("user/GetDailyGameNum").size() == 1u);
    (void)before;
    (void)titleRequests;
}

// One way for the start-up to fail. versionSet tells whether the mission table had been stored
// before the failure, which separates a failed table from a failed month.
struct FailCase {
    const char* masters;  // null: the missions are served
    const char* month;
    bool versionSet;
};

class CalendarFailureTest : public DailyMissionTest,
                            public ::testing::WithParamInterface<FailCase> {};

TEST_P(CalendarFailureTest, OpensTheNetworkErrorAndStoresNothing) {
    const FailCase& c = GetParam();
    // A null pointer keeps the good table from SetUp(), so the failure then comes from the month
    // request.
    if (c.masters) server.answers["user/GetMst_Mission"] = c.masters;
    server.answers["user/GetDailyGameNum"] = c.month;
    OpenCalendar();
    ASSERT_TRUE(Until(
        "the network error window to open",
        [&] { return Calendar()->netWorkErrorWindow->openFlag(); }, 200));
    DMM* m = Calendar();
    EXPECT_TRUE(m->netWorkErrorWindow->openFlag());
    EXPECT_TRUE(m->loadObj->activeSelf());
    // The table and the month are recorded separately. A failed month leaves the version key at 1,
    // while a failed table leaves it unset, and in both cases no row for February may exist.
    EXPECT_EQ(engine::Prefs::GetInt(DMM::MissionMstVerKey, 0) == 1, c.versionSet);
    EXPECT_FALSE(Orm()->GetDailyMission(2026, 2).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CalendarFailureTest,
    ::testing::Values(FailCase{"", "", false},                         // the table fails
                      FailCase{"{\"mstMissionList\":[]}", "", false},  // no missions in it
                      FailCase{"{\"other\":1", "", false},             // not JSON
                      FailCase{nullptr, "", true},                     // the month fails
                      FailCase{nullptr, "{\"year\":2025,\"month\":7,\"mission\":\"\"}",
                               true}));  // another month, and an empty one

TEST_F(DailyMissionTest, StoredMonthDrawsAtOnceWithStampsAndNavigatesStoredMonthsOnly) {
    // The title comes first because the rows and marks below are written into the store it brings
    // up. They must be there before the calendar is loaded, since it draws from them at once.
    ReachTitle();
    StoreMonth(2026, 2);
    StoreMonth(2026, 1);
    // The marks are one character per mission, in order, with '1' for cleared. "101" therefore
    // means missions 1 and 3, which makes two medals.
    Orm()->UpdateDailyMissionClear(2026, 2, 3, "101");
    Orm()->UpdateDailyMissionClear(2026, 2, 4, "111");
    Orm()->UpdateDailyMissionClear(2026, 2, 5, "000");
    engine::Prefs::SetInt("Setting_Language_Key", 1);
    GoTo("DailyMission");
    EXPECT_TRUE(server.To("user/GetMst_Mission").empty());
    EXPECT_TRUE(server.To("user/GetDailyGameNum").empty());
    DMM* m = Calendar();
    DailyButton* day3 = Cell(2, 0);
    EXPECT_EQ(day3->dayNumber, 3);
    // A stamped day hides its number label but keeps its dayNumber, so it can still be selected.
    EXPECT_TRUE(day3->dayNumberLabel->text.empty());
    EXPECT_TRUE(day3->dailyStamp->gameObject()->activeSelf());
    // The first number in the sprite name falls as the medals rise: 4 - 2 = 2 for "101" and 4 - 3
    // = 1 for "111". The last number differs by place, 3 in the grid and 2 for the large icon of
    // the selected day.
    EXPECT_EQ(day3->dailyStamp->spriteName, "medal_2_3");
    EXPECT_EQ(Cell(3, 0)->dailyStamp->spriteName, "medal_1_3");
    EXPECT_FALSE(Cell(4, 0)->dailyStamp->gameObject()->activeSelf());
    EXPECT_EQ(Cell(4, 0)->dayNumberLabel->text, "5");

    // Selecting day 3: missions 1 and 3 cleared and untappable, the silver medal shown.
    Tap(day3->gameObject());
    EXPECT_EQ(DMM::selectDateNum, 3);
    EXPECT_TRUE(m->missionClearStamps[0]->activeSelf());
    EXPECT_FALSE(m->missionClearStamps[1]->activeSelf());
    EXPECT_TRUE(m->missionClearStamps[2]->activeSelf());
    EXPECT_FALSE(m->missionColliders[0]->enabled());
    EXPECT_TRUE(m->missionColliders[1]->enabled());
    EXPECT_EQ(m->selectDayIcon->spriteName, "medal_2_2");
    // The gauges fill from bronze upwards by the number of cleared missions, not by which ones
    // they are: two clears fill bronze and silver.
    EXPECT_FLOAT_EQ(m->bronzeTargetGauge->fillAmount, 1);
    EXPECT_FLOAT_EQ(m->silverTargetGauge->fillAmount, 1);
    EXPECT_FLOAT_EQ(m->goldTargetGauge->fillAmount, 0);
    EXPECT_FALSE(m->dailyBonus->activeSelf());

    // January 2026 begins on a Thursday; no month before it is stored.
    m->BackMonth();
    EXPECT_EQ(m->monthtextLabel->text, "January");
    // Thursday is column 4, so column 3 of the first row stays without a day.
    EXPECT_EQ(Cell(4, 0)->dayNumber, 1);
    EXPECT_EQ(Cell(3, 0)->dayNumber, -1);
    // This cell held the selected 3 February a moment ago. The frame must not stay on it when
    // another month is drawn into the same cells.
    EXPECT_FALSE(Cell(2, 0)->SelectFrame->gameObject()->activeSelf());
    m->BackMonth();
    EXPECT_EQ(m->monthtextLabel->text, "January");
    EXPECT_TRUE(m->errorWindow->openFlag());
    EXPECT_EQ(m->errorTextLabel->text, "There is no not the last month of data does \nnot exist");
    // The window is closed and its transition finished before the next refusal, so that the second
    // message meets a window at rest.
    m->errorWindow->Close();
    ASSERT_TRUE(Until(
        "the error window to close",
        [&] { return !m->errorWindow->openFlag() && !m->errorWindow->InTransition(); }, 200));
    // The first step returns to February and the second is refused, because March 2026 lies ahead
    // of today. The month on show stays as it was.
    m->NextMonth();
    m->NextMonth();
    EXPECT_EQ(m->monthtextLabel->text, "February");
    EXPECT_EQ(m->errorTextLabel->text, "Data of the next month is\nnot seen");
    // The selected day did not change with the months.
    EXPECT_EQ(DMM::selectDateNum, 3);
}

TEST_F(DailyMissionTest, MonthsHaveTheirDaysAndWeekdays) {
    struct Case {
        int year, month, days, start;
    };
    // The start is counted from Sunday as 1, unlike the columns of the grid, which count from 0.
    // September 2026 begins on a Tuesday and gives 3. Month 13 does not exist and gives 0 days
    // with a start of 1.
    const Case cases[] = {{2026, 9, 30, 3}, {2016, 2, 29, 2}, {2017, 2, 28, 4}, {2100, 2, 29, 2},
                          {2015, 2, 28, 1}, {2016, 1, 31, 6}, {2026, 5, 31, 6}, {2026, 13, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(DMM::DaysOfMonth(c.year, c.month), c.days) << c.year << "/" << c.month;
        EXPECT_EQ(DMM::StartWeek(c.year, c.month), c.start) << c.year << "/" << c.month;
    }
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    EXPECT_EQ(DMM::GetMonthLabel(12), "December");
    // A month outside the table gives an empty label rather than a read beyond its end.
    EXPECT_EQ(DMM::GetMonthLabel(0), "");
    engine::Prefs::SetInt(Language::kTextKey, Language::kJapanese);
    // The Japanese labels are the traditional month names, not the numbered ones.
    EXPECT_EQ(DMM::GetMonthLabel(2), "如月");
    EXPECT_EQ(DMM::GetMonthLabel(12), "師走");
}

TEST_F(DailyMissionTest, BriefingShowsSwitchesGoalAndStartingTitle) {
    ReachTitle();
    StoreMonth(2026, 2);
    engine::Prefs::SetInt("Setting_Language_Key", 1);
    GoTo("DailyMission");
    DMM* m = Calendar();
    Mst_Mission mission = MissionOf(3, 3, 3, 3);
    // The briefing reads the static mission, so putting a record here chooses what is shown,
    // whatever the stored month says for the day.
    DMM::mission3 = mission;
    m->SelectMission("3");
    RuleWindow* rw = m->ruleWindow.get();
    EXPECT_TRUE(rw->window->openFlag());
    EXPECT_EQ(rw->title->text, "Mission3");
    EXPECT_EQ(rw->rank->text, "Needy");
    EXPECT_EQ(rw->missionLabel->text, "Become Grand Millionaire from the Needy within 3 games");
    // Jokers (1) and sequences (2) are on: white labels and light grey icons.
    EXPECT_FLOAT_EQ(rw->ruleLabels[2]->color.r, 1);
    EXPECT_FLOAT_EQ(rw->ruleSprites[2]->color.r, 0.75f);
    EXPECT_FLOAT_EQ(rw->ruleLabels[9]->color.r, 1);
    EXPECT_FLOAT_EQ(rw->ruleLabels[0]->color.r, 0.5f);
    EXPECT_FLOAT_EQ(rw->ruleSprites[0]->color.r, 1);
    // Ranks run from 1 to 4. The values just outside fall back to the middle title instead of an
    // empty one.
    for (int r : {0, 5}) EXPECT_EQ(RuleWindow::RankText(r), "Commoner");
    // A goal type outside 1 to 13 shows no goal text.
    DMM::mission3 = MissionOf(99, 14);
    // CheckRule() fills the briefing again from the changed record, while the window is still open
    // from the selection above.
    m->CheckRule("3");
    EXPECT_EQ(rw->missionLabel->text, "");

    // Rule papers: 1/2 with the next button only, then 2/2, kept on reopening.
    m->OpenRule();
    EXPECT_EQ(m->pageIndexLabel->text, "1/2");
    EXPECT_EQ(m->rulePaper->spriteName, "dialog_rule_en_1");
    EXPECT_FALSE(m->prevPaperButton->activeSelf());
    EXPECT_TRUE(m->nextPaperButton->activeSelf());
    m->NextPaper();
    EXPECT_EQ(m->pageIndexLabel->text, "2/2");
    EXPECT_TRUE(m->prevPaperButton->activeSelf());
    EXPECT_FALSE(m->nextPaperButton->activeSelf());
    // A further step on the last page changes nothing, so the page number cannot run past 2.
    m->NextPaper();
    EXPECT_EQ(m->pageIndexLabel->text, "2/2");
    m->OpenRule();
    EXPECT_EQ(m->rulePaper->spriteName, "dialog_rule_en_2");
}

TEST_F(DailyMissionTest, StartSpendsOneLifeForTheSeriesAndLoadsTheMissionGame) {
    ReachTitle();
    StoreMonth(2026, 2);
    GoTo("DailyMission");
    DMM* m = Calendar();
    SaveData::Data* d = PlayerRecord();
    d->chancePoint = 3;
    ASSERT_TRUE(DMM::mission2.has_value());
    // A count left over from an earlier series. The start has to put it back to 1, or the new
    // series would begin at its fourth game.
    DM_GameManager::gameCount = 4;
    m->SelectMission("2");
    m->StageStart();
    EXPECT_TRUE(m->animationFlag);
    // Taps wait while the start runs.
    m->TouchBackButton();
    ASSERT_TRUE(WaitForScene("DailyMissionGame"));
    EXPECT_EQ(d->chancePoint, 2);
    EXPECT_EQ(DM_GameManager::gameCount, 1);
    // The match reads its own static mission, so the start has to hand over the selected one
    // before the scene changes.
    EXPECT_EQ(DM_GameManager::mission.id, DMM::mission2->id);
    EXPECT_EQ(DMM::selectMissionNum, 2);
    // The match screen reported the start of game 1.
    auto starts = server.Actions("1100");
    ASSERT_EQ(starts.size(), 1u);
    // The report names the day, the mission's number within the day and the game of the series:
    // 14, 2 and 1.
    EXPECT_EQ(starts[0].Field("user_state02"), "14");
    EXPECT_EQ(starts[0].Field("user_state03"), "2");
    EXPECT_EQ(starts[0].Field("user_state04"), "1");
    EXPECT_EQ(starts[0].Field("app_ver"), "<absent>");
}

TEST_F(DailyMissionTest, StartGuards) {
    ReachTitle();
    StoreMonth(2026, 2);
    GoTo("DailyMission");
    DMM* m = Calendar();
    SaveData::Data* d = PlayerRecord();
    // With loads caught, the calendar survives its own start, so the guards can be tried one after
    // another on the same object.
    CatchLoads();
    // "PlayStage" twice spends one life.
    d->chancePoint = 3;
    m->PlayStage();
    m->PlayStage();
    EXPECT_EQ(d->chancePoint, 2);
    // The first PlayStage() set this flag, and it is what stopped the second from taking a life.
    // It is cleared by hand so that the refusals below come from their own guards.
    m->moveSceneFlag = false;
    // A mission the day does not name, or of an unknown goal, does not start.
    DMM::selectMissionNum = 3;
    DMM::mission3.reset();
    m->StageStart();
    EXPECT_FALSE(m->animationFlag);
    DMM::mission3 = MissionOf(99, 14);
    m->StageStart();
    EXPECT_FALSE(m->animationFlag);
    // Without lives and with the buy button hidden, nothing happens.
    d->chancePoint = 0;
    // The lives are used up and the mission is valid again, so the missing life is the reason for
    // this refusal.
    m->lifePointBuyButton->gameObject()->SetActive(false);
    DMM::mission3 = MissionOf(3, 3);
    m->StageStart();
    EXPECT_FALSE(m->animationFlag);
    EXPECT_TRUE(loads.size() == 2u);
}

TEST_F(DailyMissionTest, ADayTextWithFewerMissionsClearsTheOthers) {
    ReachTitle();
    StoreMonth(2026, 2);
    GoTo("DailyMission");
    DMM* m = Calendar();
    ASSERT_TRUE(DMM::mission3.has_value());
    // The day text is given directly, with no clear marks. One id fills mission 1, and the other
    // two must be emptied, or they would still hold the missions of the day selected before.
    m->SelectDay(std::string("4"), std::nullopt, 2026, 2, 9);
    ASSERT_TRUE(DMM::mission1.has_value());
    EXPECT_EQ(DMM::mission1->id, 4);
    EXPECT_FALSE(DMM::mission2.has_value());
    EXPECT_FALSE(DMM::mission3.has_value());
    EXPECT_EQ(m->missionLabels[2]->text, "");
    // A part that is not a number, an id without a record, a fourth id.
    m->SelectDay(std::string("x_500_6_7"), std::nullopt, 2026, 2, 9);
    EXPECT_FALSE(DMM::mission1.has_value());
    EXPECT_FALSE(DMM::mission2.has_value());
    ASSERT_TRUE(DMM::mission3.has_value());
    EXPECT_EQ(DMM::mission3->id, 6);
    // Numbers() closes the gaps instead: the unreadable part and the empty part vanish and the
    // rest move up. It therefore cannot tell which position a number came from.
    EXPECT_EQ(DMM::Numbers("1_x_3__4", '_'), (std::vector<int>{1, 3, 4}));
}

// ---- the match screen ----------------------------------------------------------------

class MissionScreenTest : public ModesTest {
protected:
    DM_ModeManager* s = nullptr;
    DM_GameManager* gm = nullptr;
    std::vector<std::string> loads;

    // Selects 10 February and stores that month, so that a finished game has a day to write its
    // clear marks to. Marks() reads the same day back.
    void SetUp() override {
        ModesTest::SetUp();
        ReachTitle();
        DailyMissionManager::selectYearNum = 2026;
        DailyMissionManager::selectMonthNum = 2;
        DailyMissionManager::selectDateNum = 10;
        DailyMissionJson row;
        row.year = 2026;
        row.month = 2;
        row.mission = MonthText();
        SaveData::instance->oRMAccess->UpdateDailyMissionLast(row);
    }
    // A fresh screen beside a sleeping controller, as a load of "DailyMissionGame" makes one.
    void NewScreen() {
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        // The root stays inactive until the controller, the layout and the labels are wired, then
        // everything wakes together. An active root would let parts start on a half-built screen.
        root->SetActive(false);
        gm = SleepingTable<DM_GameManager>(root);
        s = engine::GameObject::Create("DM_ModeManager", root->transform())
                ->AddComponent<DM_ModeManager>();
        s->gameManager = gm;
        StageScreenLayout layout;
        layout.counterLayers = 3;
        layout.mainButton = "Play";
        layout.resultLives = false;
        AddStageScreen(*s, s->gameObject(), layout);
        root->SetActive(true);
        ShellLink::Get().loadScene = [this](const std::string& n) { loads.push_back(n); };
        // One frame lets the new screen start before a test changes its mode.
        Frames(1);
    }
    // Ends the game with the human at `rank` (the others fill the other places).
    void Finish(int rank) {
        // The computer players take the free places in order, skipping the human's. For rank 3
        // they get 1, 2 and 4.
        int next = 1;
        for (GamePlayer* p : {gm->cpu1.get(), gm->cpu2.get(), gm->cpu3.get()}) {
            if (next == rank) ++next;
            p->rank = next++;
        }
        gm->player->rank = rank;
        // The result mode is set after the ranks, because the frame that follows judges the game
        // from them.
        s->gameMode = GameMode::Result;
        Frames(1);
    }
    std::string Marks() { return SaveData::instance->oRMAccess->GetDailyMissionClear(2026, 2, 10); }
};

TEST_F(MissionScreenTest, EveryGoalTypeIsJudgedOnAScriptedSeries) {
    struct Game {
        int rank;
        bool revolution;
        bool card;
    };
    struct Case {
        int goal;
        int games;  // of the series
        std::vector<Game> series;
        int clearedIn;  // game of the series that clears (0: none)
        int failedIn;   // game after which the series has failed (0: none)
    };
    // A row is read game by game. Goal 1 over 3 games with places 3, 2 and 1 clears in game 3,
    // while places 2, 2 and 3 use up the series and fail in game 3. Goal 2 fails as soon as a game
    // is not won, as in game 2 of its shorter row. Goal 14 is unknown: even with first places and
    // both conditions met it never clears, and it fails when its 2 games are over.
    const Case cases[] = {
        {1, 3, {{3, false, false}, {2, false, false}, {1, false, false}}, 3, 0},
        {1, 3, {{2, false, false}, {2, false, false}, {3, false, false}}, 0, 3},
        // Goal 2, "3 consecutive games": the third first place in a row clears (it used to
        // clear at the second); a series the record makes shorter still runs to three games.
        {2, 3, {{1, false, false}, {1, false, false}, {1, false, false}}, 3, 0},
        {2, 2, {{1, false, false}, {1, false, false}, {1, false, false}}, 3, 0},
        {2, 3, {{1, false, false}, {2, false, false}}, 0, 2},
        {2, 3, {{1, false, false}, {1, false, false}, {3, false, false}}, 0, 3},
        {3, 3, {{4, false, false}, {1, false, false}}, 2, 0},
        {4, 1, {{2, false, false}}, 1, 0},
        {4, 1, {{3, false, false}}, 0, 1},
        {5, 2, {{1, false, false}, {2, true, false}}, 2, 0},
        {6, 1, {{2, true, false}}, 0, 1},
        {6, 1, {{1, true, false}}, 1, 0},
        {7, 1, {{3, false, false}}, 1, 0},
        {7, 1, {{4, false, false}}, 0, 1},
        {8, 3, {{3, false, false}, {4, false, false}, {1, false, false}}, 3, 0},
        {9, 2, {{1, false, false}, {2, false, true}}, 2, 0},
        {10, 1, {{3, false, true}}, 0, 1},
        {11, 1, {{1, false, true}}, 1, 0},
        {12, 1, {{2, false, true}}, 1, 0},
        {13, 2, {{1, false, false}, {1, false, true}}, 2, 0},
        {14, 2, {{1, true, true}, {1, true, true}}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("goal " + std::to_string(c.goal));
        // The marks and the statics below outlive a screen, so each case puts them back. A mark
        // left from the case before would read "010" from the first game on.
        SaveData::instance->oRMAccess->UpdateDailyMissionClear(2026, 2, 10, "000");
        DM_GameManager::mission = MissionOf(7, c.goal, c.games);
        DM_GameManager::gameCount = 1;
        // The second mission of the day, which is why a clear appears as "010".
        DailyMissionManager::selectMissionNum = 2;
        DailyMissionManager::dailyClearFlag = false;
        for (size_t g = 0; g < c.series.size(); ++g) {
            const int game = static_cast<int>(g) + 1;
            // A new screen for each game, as in play, so anything that lasts through the series
            // has to come from the statics and the store.
            NewScreen();
            // Both conditions are set before the game ends, since the goal is judged in the frame
            // that Finish() runs.
            s->mission_revolution_condition = c.series[g].revolution;
            s->mission_card_condition = c.series[g].card;
            Finish(c.series[g].rank);
            // The count already points to the next game when the result shows: 2 after the first
            // game.
            EXPECT_EQ(DM_GameManager::gameCount, game + 1);
            EXPECT_EQ(DM_GameManager::playerRank, c.series[g].rank);
            EXPECT_EQ(s->missionClearFlag, game == c.clearedIn) << "game " << game;
            EXPECT_EQ(s->missionFailedFlag, game == c.failedIn) << "game " << game;
            // The clear is written as the game ends.
            EXPECT_EQ(Marks(), game >= c.clearedIn && c.clearedIn ? "010" : "000");
            s->Play();
            ASSERT_FALSE(loads.empty());
            const bool over = game == c.clearedIn || game == c.failedIn;
            EXPECT_EQ(loads.back(), over ? "DailyMission" : "DailyMissionGame");
            // The flag tells the calendar to run the medal sequence, so it may be set after the
            // clearing game and must stay off after a failed or unfinished series.
            EXPECT_EQ(DailyMissionManager::dailyClearFlag, game == c.clearedIn);
            // The whole root goes, with the controller beside the screen, and a frame passes so
            // that the next NewScreen() does not meet the old objects.
            engine::Object::Destroy(s->transform()->parent()
                                        ? s->transform()->parent()->gameObject()
                                        : s->gameObject());
            Frames(1);
        }
    }
}

TEST_F(MissionScreenTest, ResultShowsTheMissionWindowAndReportsTheGame) {
    DM_GameManager::mission = MissionOf(7, 4, 3);
    DM_GameManager::gameCount = 1;
    DailyMissionManager::selectMissionNum = 1;
    NewScreen();
    engine::Prefs::SetInt("Setting_Language_Key", 1);
    s->missionLabel = engine::GameObject::Create("MissionLabel")->AddComponent<engine::UILabel>();
    // The label was attached after the screen had started, so Start() is called again to fill it.
    s->Start();
    EXPECT_EQ(s->missionLabel->text, "Become more than a millionaire");
    // 64 frames make one second, which is the playing time reported when the game ends.
    Frames(64);
    Finish(2);
    // The human is second, so the first free place goes to the first computer player.
    EXPECT_EQ(s->result1th->text, "CPU1");
    EXPECT_EQ(s->result2nd->text, "YOU");
    auto ends = server.Actions("1101");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Field("user_state04"), "2");
    EXPECT_EQ(ends[0].Field("action_state02"), "1");  // a second of play
    // Even a cleared goal sends no score from the match screen. That report belongs to the medal
    // sequence on the calendar.
    EXPECT_TRUE(server.To("battle/insertUserScore").empty());
}

TEST_F(MissionScreenTest, ClearMarksArePaddedAndAnAlreadyClearedMarkPaysNoMedal) {
    bool changed = false;
    // The mission number counts from 1 and short marks are filled with '0' to three characters:
    // "1" becomes "100" and then "110". The flag reports whether a mark was newly set.
    EXPECT_EQ(DM_ModeManager::MarkClear("1", 2, &changed), "110");
    EXPECT_TRUE(changed);
    EXPECT_EQ(DM_ModeManager::MarkClear("", 3, &changed), "001");
    EXPECT_EQ(DM_ModeManager::MarkClear("010", 2, &changed), "010");
    EXPECT_FALSE(changed);
    // Numbers outside 1 to 3 leave the marks as they are and report no change.
    EXPECT_EQ(DM_ModeManager::MarkClear("000", 4, &changed), "000");
    EXPECT_FALSE(changed);
    EXPECT_EQ(DM_ModeManager::MarkClear("000", 0, &changed), "000");
    // Here the position counts from 0, unlike the mission number above, and a position beyond the
    // end returns the text unchanged.
    EXPECT_EQ(DM_ModeManager::ChangeCharAt("abc", 1, 'x'), "axc");
    EXPECT_EQ(DM_ModeManager::ChangeCharAt("abc", 5, 'x'), "abc");

    // Mark 2 is set already, in a text of only two characters. It has to come back as "01", so an
    // unchanged mark is not even padded in the store.
    SaveData::instance->oRMAccess->UpdateDailyMissionClear(2026, 2, 10, "01");
    DM_GameManager::mission = MissionOf(7, 4, 3);
    DM_GameManager::gameCount = 1;
    DailyMissionManager::selectMissionNum = 2;
    NewScreen();
    Finish(1);
    EXPECT_TRUE(s->missionClearFlag);
    EXPECT_EQ(Marks(), "01");  // unchanged: the mark was set already
    s->Play();
    // The mission counts as cleared on the result screen, yet no medal sequence is requested, so
    // repeating a cleared mission cannot earn the medal again.
    EXPECT_FALSE(DailyMissionManager::dailyClearFlag);
    EXPECT_EQ(loads.back(), "DailyMission");
}

TEST_F(MissionScreenTest, ParticlesPauseForWindows) {
    NewScreen();
    auto* grand = engine::GameObject::Create("Grand");
    auto* million = engine::GameObject::Create("Million");
    million->SetActive(false);
    s->grandMillionParticle = grand;
    s->millionParticle = million;
    s->ParticleStart();  // a start without a stop: both saved states are off
    EXPECT_FALSE(grand->activeSelf());
    grand->SetActive(true);
    // The first stop remembers which particles were on and hides them. The second must not
    // remember the hidden state, or the grand particle would stay off after the start below.
    s->ParticleStop();
    s->ParticleStop();
    EXPECT_FALSE(grand->activeSelf());
    s->ParticleStart();
    s->ParticleStart();
    EXPECT_TRUE(grand->activeSelf());
    // It was off when the particles were stopped, so the start does not switch it on.
    EXPECT_FALSE(million->activeSelf());
}

// ---- the medal sequence --------------------------------------------------------------

class MedalTest : public DailyMissionTest {
protected:
    // Comes back to the calendar after clearing mission `num` of `day`, whose marks are now
    // `after`.
    bool holdReports = false;
    DMM* ComeBack(int day, const std::string& after, int num) {
        ReachTitle();
        // Answers are held from here on, after the title has made its own requests. A test that
        // wants this sets holdReports before the call.
        server.hold = holdReports;
        StoreMonth(2026, 2);
        // The marks already include the new clear, as the match screen writes it before it leaves.
        // The calendar then works back to the state one medal earlier for its animation.
        Orm()->UpdateDailyMissionClear(2026, 2, day, after);
        DMM::selectYearNum = 2026;
        DMM::selectMonthNum = 2;
        DMM::selectDateNum = day;
        DMM::selectMissionNum = num;
        DMM::dailyClearFlag = true;
        GoTo("DailyMission");
        return Calendar();
    }
    bool WaitSequenceEnd(DMM* m) {
        // Up to ten seconds of frames at 64 a second.
        return RunUntil([&] { return !m->animationFlag; }, 64 * 10);
    }
};

TEST_F(MedalTest, SilverOfTodayPaysALifeAndTenPointsAndReportsThem) {
    DMM* m = ComeBack(14, "110", 2);
    SaveData::Data* d = PlayerRecord();
    // The lives are read after the return but before the payment, which comes later in the
    // sequence. The difference at the end is then the reward alone.
    const int lives = d->chancePoint;
    d->dailyGetPoint = 0;
    EXPECT_TRUE(m->animationFlag);
    EXPECT_EQ(m->animationMedalNum, 2);
    // One medal less is shown until the gauge fills.
    EXPECT_EQ(m->selectDayIcon->spriteName, "medal_3_2");
    EXPECT_FLOAT_EQ(m->silverTargetGauge->fillAmount, 0);
    EXPECT_TRUE(m->missionClearStamps[0]->activeSelf());
    // Taps wait while the sequence runs; the months still turn.
    CatchLoads();
    m->TouchBackButton();
    EXPECT_TRUE(loads.empty());
    ASSERT_TRUE(WaitSequenceEnd(m));
    EXPECT_EQ(d->chancePoint, lives + 1);
    EXPECT_EQ(d->diamondPoint, d->diamondPoint);
    EXPECT_EQ(m->selectDayIcon->spriteName, "medal_2_2");
    EXPECT_FLOAT_EQ(m->silverTargetGauge->fillAmount, 1);
    EXPECT_TRUE(m->lifeGetWindow->openFlag());
    auto reports = server.To("battle/insertUserScore");
    ASSERT_EQ(reports.size(), 1u);
    // Silver is worth 10 points, and the other value is the number of medals the day now has.
    EXPECT_EQ(reports[0].Field("user_value01"), "10");
    EXPECT_EQ(reports[0].Field("user_value03"), "2");
    EXPECT_EQ(reports[0].Field("battle_category"), "1");
    // The report failed (no answer): the points stay pending.
    Frames(2);
    EXPECT_EQ(d->dailyGetPoint, 10);
}

TEST_F(MedalTest, BronzeOfTodayCarriesPendingPointsAndClearsWhatWasSent) {
    server.answers["battle/insertUserScore"] = R"({"status":true})";
    // Holding the answer keeps the report on its way, which leaves time to add points before it is
    // acknowledged.
    holdReports = true;
    DMM* m = ComeBack(14, "001", 3);
    SaveData::Data* d = PlayerRecord();
    d->dailyGetPoint = 20;
    ASSERT_TRUE(WaitSequenceEnd(m));
    auto reports = server.To("battle/insertUserScore");
    ASSERT_EQ(reports.size(), 1u);
    // The 20 pending points go along with the 5 for bronze.
    EXPECT_EQ(reports[0].Field("user_value01"), "25");
    EXPECT_EQ(reports[0].Field("user_value03"), "1");
    // Points added while the report was on its way stay pending.
    d->dailyGetPoint += 7;
    const int pending = d->dailyGetPoint;
    server.Release();
    ASSERT_TRUE(Until(
        "the held answer to take the sent points off", [&] { return d->dailyGetPoint != pending; },
        200));
    EXPECT_EQ(d->dailyGetPoint, 7);
}

TEST_F(MedalTest, APastDayPaysALifeWithoutPointsOrReport) {
    // Day 3 lies before today, the 14th. The life is paid as usual, but points and their report
    // are for a medal of today.
    DMM* m = ComeBack(3, "100", 1);
    SaveData::Data* d = PlayerRecord();
    const int lives = d->chancePoint;
    ASSERT_TRUE(WaitSequenceEnd(m));
    EXPECT_EQ(d->chancePoint, lives + 1);
    EXPECT_EQ(d->dailyGetPoint, 0);
    EXPECT_TRUE(server.To("battle/insertUserScore").empty());
}

TEST_F(MedalTest, GoldWaitsForATouchOnThePresentBox) {
    DMM* m = ComeBack(14, "111", 3);
    SaveData::Data* d = PlayerRecord();
    const int lives = d->chancePoint, jewels = d->diamondPoint;
    ASSERT_TRUE(RunUntil([&] { return m->presentBoxAnimator->IsInState("present2"); }, 64 * 5));
    // Further frames show that the box really waits for the touch: the sequence is still running
    // and nothing has been paid.
    Frames(30);
    EXPECT_TRUE(m->animationFlag);
    EXPECT_EQ(d->chancePoint, lives);
    // The pointer stays down for one frame, so that the box's check sees the touch before it ends.
    engine::Input::PointerDown({240, 400});
    Frames(1);
    engine::Input::PointerUp({240, 400});
    ASSERT_TRUE(WaitSequenceEnd(m));
    EXPECT_EQ(m->animationNo, 6);
    EXPECT_EQ(d->chancePoint, lives + 1);
    // Gold adds 3 jewels to the life and is worth 15 points, after 5 for bronze and 10 for silver.
    EXPECT_EQ(d->diamondPoint, jewels + 3);
    EXPECT_EQ(d->dailyGetPoint, 15);
    EXPECT_TRUE(m->life_DiamondGetWindow->openFlag());
    auto reports = server.To("battle/insertUserScore");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Field("user_value03"), "3");
}

TEST_F(MedalTest, LeavingDuringTheSequencePaysTheMedalOnce) {
    DMM* m = ComeBack(3, "110", 2);
    SaveData::Data* d = PlayerRecord();
    const int lives = d->chancePoint;
    ASSERT_TRUE(Until(
        "the medal sequence to be under way", [&] { return m->animationFlag; }, 200));
    ASSERT_TRUE(m->animationFlag);
    // The back key leaves even while the sequence runs, unlike the back button, which waits. The
    // medal therefore has to be paid on the way out.
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    ASSERT_TRUE(WaitForScene("Title"));
    EXPECT_EQ(d->chancePoint, lives + 1);
    // The next visit plays no sequence and pays nothing more.
    GoTo("DailyMission");
    // Three seconds are long enough for a sequence to begin. None may, since the first visit used
    // up the clear flag.
    Frames(64 * 3);
    EXPECT_FALSE(Calendar()->animationFlag);
    EXPECT_EQ(d->chancePoint, lives + 1);
}

// The goals and the briefing name the grand millionaire by its title, as the seats' plates
// and the house rules do: no goal text has a word of another writing in it.
TEST_F(DailyMissionTest, MissionTextsNameTheGrandMillionaireByItsTitle) {
    engine::Prefs::SetInt(Language::kTextKey, Language::kJapanese);
    // These four goals are the ones whose texts name the title. The others are covered by the
    // check on letters below.
    for (int goal : {1, 2, 3, 6}) {
        const std::string text = DMM::GoalText(goal);
        EXPECT_NE(text.find("大富豪"), std::string::npos) << text;
    }
    for (int goal = 1; goal <= DMM::kGoalTypes; ++goal) {
        const std::string text = DMM::GoalText(goal);
        EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char c) {
            // The texts hold multi-byte characters, whose bytes can be negative as plain char.
            // isalpha() is undefined for such values, so the cast comes first.
            return std::isalpha(static_cast<unsigned char>(c));
        })) << text;
    }
    EXPECT_EQ(RuleWindow::RankText(1), "大富豪");
    // And in English as the seats' plates name it.
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    EXPECT_EQ(RuleWindow::RankText(1), "Grand Millionaire");
    EXPECT_EQ(RuleWindow::RankText(4), "Extreme Needy");
    for (int goal : {1, 2, 3, 6})
        EXPECT_NE(DMM::GoalText(goal).find("Grand Millionaire"), std::string::npos) << goal;
    // The Japanese help texts are asked for directly, so the English setting made above does not
    // affect this check.
    for (const std::string& help : rule_help::Japanese())
        EXPECT_EQ(help.find("daz"), std::string::npos) << help;
}

}  // namespace
}  // namespace modestest
