/*
 * Shows a month of daily missions as a calendar and starts the one the player picks. Start makes
 * sure of a date and of current mission records, then shows the selected month from the local
 * database, asking the server only when the month is not there. SetCalendar fills the cells; the
 * cell of the selected day clicks itself, and SelectDay then loads that day's marks, medals and
 * three missions. SelectMission opens the rules, and StageStart hands the mission to
 * DM_GameManager, after which PlayStage takes a life and loads the game. The selection and the
 * owed medal are statics, so they are still there when the match screen returns.
 */
#include "modes/DailyMissionManager.h"

#include <engine/Input.h>
#include <engine/Prefs.h>
#include <engine/Runtime.h>

#include <cstdio>

#include "data/SaveData.h"
#include "lib/Debug.h"
#include "lib/Global.h"
#include "match/DM_GameManager.h"
#include "modes/LivesCounter.h"
#include "modes/MissionTexts.h"
#include "net/AnswerRecords.h"
#include "net/Service.h"
#include "shell/MainManager.h"
#include "shop/BuyDiamondButton.h"
#include "shop/Heart.h"
#include "shop/ObjectState.h"
#include "shop/PlayerRecord.h"
#include "ui/ShellLink.h"

using Vellora::Components::Web::Json::JsonManager;
using Vellora::Components::Web::Json::JsonOperation;
using Vellora::Components::Web::Json::URL;

// Statics, so that the match screen can read the selection and the calendar can reopen on it. A
// zero in year, month or day means that no date is set, which Start tests before anything else.
int DailyMissionManager::selectMonthNum = 0;
int DailyMissionManager::selectYearNum = 0;
int DailyMissionManager::selectDateNum = 0;
int DailyMissionManager::selectMissionNum = 1;
int DailyMissionManager::todayDateNum = 0;
int DailyMissionManager::todayMonthNum = 0;
int DailyMissionManager::todayYearNum = 0;
// Raised by the match screen for a first clear and lowered by DailyButton::Init once that day's
// cell has started the medal animation.
bool DailyMissionManager::dailyClearFlag = false;
std::optional<Mst_Mission> DailyMissionManager::mission1, DailyMissionManager::mission2,
    DailyMissionManager::mission3;

// Indexed by goal type minus one: goal 5 is entry 4. The order has to match the English list below
// and the cases of DM_ModeManager::CheckMission, or a mission would promise one goal and test
// another.
const std::array<std::string, DailyMissionManager::kGoalTypes>
    DailyMissionManager::missionNameList_jp = {
        "3ゲーム以内に大富豪になる",
        "3ゲーム連続で大富豪になる",
        "3ゲーム以内に貧民から大富豪になる",
        "富豪以上になる",
        "革命を起こし富豪以上で上がる",
        "革命を起こし大富豪で上がる",
        "貧民以上になる",
        "3ゲーム以内で富豪以上になる",
        "上がりスートはハートで富豪以上になる",
        "上がりスートはダイヤで富豪以上になる",
        "上がりスートはスペードで富豪以上になる",
        "上がりスートはクローバーで富豪以上になる",
        "上がりカードは6以上で富豪以上になる。",
};
const std::array<std::string, DailyMissionManager::kGoalTypes>
    DailyMissionManager::missionNameList_en = {
        "Become a Grand Millionaire within 3 games",
        "Become Grand Millionaire for 3 consecutive games",
        "Become Grand Millionaire from the Needy within 3 games",
        "Become more than a millionaire",
        "Revolution and rise above the millionaire",
        "Revolution and rise above the Grand Millionaire",
        "Become more than the Needy",
        "Become more than a millionaire within 3 games",
        "Rising soot becomes heart above the millionaire",
        "Rising soot becomes diamonds above the millionaire",
        "Rising soot becomes spade above the millionaire",
        "Rising soot becomes club above the millionaire",
        "Rising card will be over 6 for over millionaire。",
};

namespace {

// Registers a function that puts the statics above back to their starting values. A static added
// there needs a line here too, with the same value, or it would keep its old state. The comma
// expression exists just to make the registration run while globals are initialised.
[[maybe_unused]] const bool kResetRegistered = (engine::RunStatics::Register([] {
                                                    DailyMissionManager::selectMonthNum = 0;
                                                    DailyMissionManager::selectYearNum = 0;
                                                    DailyMissionManager::selectDateNum = 0;
                                                    DailyMissionManager::selectMissionNum = 1;
                                                    DailyMissionManager::todayDateNum = 0;
                                                    DailyMissionManager::todayMonthNum = 0;
                                                    DailyMissionManager::todayYearNum = 0;
                                                    DailyMissionManager::dailyClearFlag = false;
                                                    DailyMissionManager::mission1.reset();
                                                    DailyMissionManager::mission2.reset();
                                                    DailyMissionManager::mission3.reset();
                                                }),
                                                true);

const engine::Color kGray{0.5f, 0.5f, 0.5f, 1};
const engine::Color kLightGray{0.75f, 0.75f, 0.75f, 1};

bool Japanese() {
    return MainManager::Japanese(false);
}

// Null when there is no save or it has no database access, so callers test the result each time.
ORMAccess* Orm() {
    SaveData* save = SaveData::instance.get();
    return save ? save->oRMAccess.get() : nullptr;
}

// An empty result covers both a missing database and a month that is not stored; callers treat the
// two alike.
std::optional<Tbl_Daily_Mission> MonthRow(int year, int month) {
    ORMAccess* orm = Orm();
    if (!orm) return std::nullopt;
    return orm->GetDailyMission(year, month);
}

using mission_texts::Number;
using mission_texts::Split;

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    SetActiveIf(o.get(), on);
}

}  // namespace

// ---- helpers of the whole run -----------------------------------------------------------

std::string DailyMissionManager::GoalText(int goalType) {
    // The range is checked before the subtraction, since goal 0 would turn into a huge unsigned
    // index.
    if (goalType < 1 || goalType > kGoalTypes) return {};
    const size_t i = static_cast<size_t>(goalType - 1);
    return Japanese() ? missionNameList_jp[i] : missionNameList_en[i];
}

int DailyMissionManager::MedalCount(const std::optional<std::string>& clear) {
    return mission_texts::MedalCount(clear);
}

// Returns 0 for a month outside 1 to 12, which SetCalendar takes as a sign to keep the day count
// it has.
int DailyMissionManager::DaysOfMonth(int year, int month) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return year % 4 == 0 ? 29 : 28;
        default:
            return month >= 1 && month <= 12 ? 31 : 0;
    }
}

// Gives the weekday of the first of the month from 1 for Sunday to 7 for Saturday. March 2024:
// 2024 + 506 - 20 + 5 + 2 + 1 = 2518, which leaves 5 when divided by 7, a Friday, so the result is
// 6.
int DailyMissionManager::StartWeek(int year, int month) {
    // Sakamoto's method on the Gregorian calendar: 0 is Sunday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 1 || month > 12) return 1;
    // January and February are counted with the year before, so a leap day affects only the months
    // after it. January 2024 is reckoned with 2023 and comes out as 2, a Monday.
    int y = month < 3 ? year - 1 : year;
    int w = (y + y / 4 - y / 100 + y / 400 + offsets[month - 1] + 1) % 7;
    // The remainder takes the sign of the dividend in C++, so a negative year could give a
    // negative weekday.
    if (w < 0) w += 7;
    return w + 1;
}

std::string DailyMissionManager::GetMonthLabel(int month) {
    static const char* names[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
    // In Japanese the month's own name, as a calendar prints it beside the number.
    static const char* namesJp[] = {"睦月", "如月", "弥生", "卯月",   "皐月", "水無月",
                                    "文月", "葉月", "長月", "神無月", "霜月", "師走"};
    if (month < 1 || month > 12) return {};
    return (Japanese() ? namesJp : names)[month - 1];
}

std::vector<int> DailyMissionManager::Numbers(const std::string& text, char sep) {
    return mission_texts::Numbers(text, sep);
}

// ---- RuleWindow -------------------------------------------------------------------------

std::array<int, RuleWindow::kSwitches> RuleWindow::Switches(const Mst_Mission& m) {
    // The position is the only link between a switch and its label and sprite in OpenRuleWindow,
    // so this order must follow theirs.
    return {m.r_number_lock,    m.r_strong_lock,      m.r_joker,    m.r_three_of_the_spade,
            m.r_back_of_jacks,  m.r_discard_for_tens, m.r_to_expel, m.r_eight_enders,
            m.r_pass_of_sevens, m.r_sequence};
}

std::string RuleWindow::RankText(int rank) {
    const bool jp = Japanese();
    switch (rank) {
        case 1:
            return jp ? "大富豪" : "Grand Millionaire";
        case 2:
            return jp ? "富豪" : "Millionaire";
        case 3:
            return jp ? "貧民" : "Needy";
        case 4:
            return jp ? "大貧民" : "Extreme Needy";
        default:
            return jp ? "平民" : "Commoner";
    }
}

// The title takes its number from the static selection and not from the record passed in, so the
// selection must be set first, as CheckRule does.
void RuleWindow::OpenRuleWindow(const Mst_Mission& mission) {
    const bool jp = Japanese();
    if (title)
        title->text =
            (jp ? "ミッション" : "Mission") + std::to_string(DailyMissionManager::selectMissionNum);
    const auto switches = Switches(mission);
    for (size_t i = 0; i < kSwitches; ++i) {
        const bool on = switches[i] != 0;
        // Label and sprite are tinted in opposite directions: an active rule has a white label and
        // a light gray sprite, an inactive one a gray label and a white sprite.
        if (ruleLabels[i]) ruleLabels[i]->color = on ? engine::Color::white() : kGray;
        if (ruleSprites[i]) ruleSprites[i]->color = on ? kLightGray : engine::Color::white();
    }
    // A goal type outside 1 to 13 shows no goal text.
    if (missionLabel) missionLabel->text = DailyMissionManager::GoalText(mission.mission);
    if (rank) rank->text = RankText(mission.rank);
    if (window) window->Open();
}

// ---- DailyButton ------------------------------------------------------------------------

DailyButton::DailyButton() {
    Message("OnClick", &DailyButton::OnClick);
}

// Fills one cell for a day. It expects Reset to have run before, because a day that is not open
// returns early and relies on the disabled collider and the day number -1 left by Reset.
void DailyButton::Init(bool OpenFlag, const std::optional<std::string>& data,
                       const std::optional<std::string>& clear, int year, int month, int day) {
    if (dayNumberLabel) dayNumberLabel->text = std::to_string(day);
    if (!OpenFlag) {
        if (dayNumberLabel) dayNumberLabel->color = kGray;
        return;
    }
    if (collider) collider->SetEnabled(true);
    if (dayNumberLabel) dayNumberLabel->color = engine::Color::white();
    gameData = data;
    clearFlag = clear;
    yearNumber = year;
    monthNumber = month;
    dayNumber = day;
    const int medals = DailyMissionManager::MedalCount(clearFlag);
    // The first digit in the name falls as the count rises: one medal gives "medal_3_3", three
    // give "medal_1_3".
    static const char* stamps[] = {"medal_3_3", "medal_2_3", "medal_1_3"};
    if (medals >= 1 && medals <= 3) {
        // The stamp takes the place of the day number.
        if (dayNumberLabel) dayNumberLabel->text.clear();
        if (dailyStamp) {
            dailyStamp->spriteName = stamps[medals - 1];
            SetActiveIf(dailyStamp->gameObject(), true);
        }
    } else if (dailyStamp) {
        SetActiveIf(dailyStamp->gameObject(), false);
    }
    // The selected day clicks itself, so building the calendar also fills the mission panel. This
    // happens whenever its month is shown again, for instance after turning away and back.
    if (year == DailyMissionManager::selectYearNum &&
        month == DailyMissionManager::selectMonthNum && day == DailyMissionManager::selectDateNum) {
        // Must come before dailyClearFlag is lowered: SelectDay reads the flag to hold back the
        // newest medal for the animation.
        OnClick();
        if (DailyMissionManager::dailyClearFlag) {
            if (dailyStamp) dailyStamp->depth += 1;
            if (manager) manager->ClearAnimation(this, false);
            DailyMissionManager::dailyClearFlag = false;
        }
    }
}

void DailyButton::Reset() {
    // A negative number marks a cell without a usable day: OnClick ignores it, and SelectButton
    // cannot match it.
    dayNumber = -1;
    if (dayNumberLabel) dayNumberLabel->text.clear();
    if (SelectFrame) SetActiveIf(SelectFrame->gameObject(), false);
    if (collider) collider->SetEnabled(false);
    if (dailyStamp) SetActiveIf(dailyStamp->gameObject(), false);
}

void DailyButton::OnClick() {
    if (!manager || manager->animationFlag || dayNumber < 0) return;
    manager->SelectDay(gameData, clearFlag, yearNumber, monthNumber, dayNumber);
}

void DailyButton::SelectButton(int num) {
    // Comparing the day alone is enough, because all filled cells belong to the one month in view.
    if (SelectFrame) SetActiveIf(SelectFrame->gameObject(), num == dayNumber && num > 0);
}

// Sets the pair of stamps for the change to medal `num`: 2 goes from "medal_3_3" to "medal_2_3",
// and 3 from "medal_2_3" to "medal_1_3". Other numbers leave the list alone.
void DailyButton::MedalChangeNum(int num) {
    if (!spriteChange) return;
    auto& list = spriteChange->spritenameList;
    if (num != 2 && num != 3) return;
    if (list.size() < 2) list.resize(2);
    list[0] = num == 3 ? "medal_2_3" : "medal_3_3";
    list[1] = num == 3 ? "medal_1_3" : "medal_2_3";
}

// ---- DailyMissionManager: start-up and requests -----------------------------------------

DailyMissionManager::DailyMissionManager() {
    // StageStart passes the name "PlayStage" to the heart's particle effect, so that string and
    // the one registered here must stay equal.
    Message("NextMonth", &DailyMissionManager::NextMonth);
    Message("BackMonth", &DailyMissionManager::BackMonth);
    Message("SelectMission", &DailyMissionManager::SelectMission);
    Message("OpenRule", &DailyMissionManager::OpenRule);
    Message("NextPaper", &DailyMissionManager::NextPaper);
    Message("PrevPaper", &DailyMissionManager::PrevPaper);
    Message("StageStart", &DailyMissionManager::StageStart);
    Message("PlayStage", &DailyMissionManager::PlayStage);
    Message("TouchBackButton", &DailyMissionManager::TouchBackButton);
    Message("OpenLifePointBuyWindow", &DailyMissionManager::OpenLifePointBuyWindow);
}

void DailyMissionManager::OpenLifePointBuyWindow() {
    if (lifePointBuyButton) lifePointBuyButton->OpenBuyWindow();
}

void DailyMissionManager::Awake() {
    if (MainManager* m = MainManager::instance()) m->SetBGM(MainManager::BgmType::BgmMap);
}

// The loading object is turned on together with the error window and is not turned off here, so
// the calendar stays in its loading state after a failure.
void DailyMissionManager::ShowNetworkError() {
    SetActive(loadObj, true);
    if (netWorkErrorWindow) netWorkErrorWindow->Open();
}

void DailyMissionManager::Start() {
    // A selection left from an earlier visit wins; today is the fallback. Without either there is
    // no month to show.
    if (selectYearNum == 0 || selectMonthNum == 0 || selectDateNum == 0) {
        if (todayYearNum == 0 || todayMonthNum == 0 || todayDateNum == 0) {
            ShowNetworkError();
            return;
        }
        selectYearNum = todayYearNum;
        selectMonthNum = todayMonthNum;
        selectDateNum = todayDateNum;
    }
    // Outdated mission records are replaced before the calendar is built, since SelectDay looks
    // missions up by id. The rest of the start then continues from MstMissionLoadSuccess.
    if (engine::Prefs::GetInt(MissionMstVerKey, 0) < mstver) {
        SetActive(loadObj, true);
        if (auto op = JsonManager::Create(
                URL::getMst_Mission, [this](JsonOperation& jo) { MstMissionLoadSuccess(jo); },
                [this](JsonOperation&) { MstMissionLoadFaile(); }, nullptr,
                {"device_id", Global::deviceId}))
            op->Bind(this).Start();
        else
            ShowNetworkError();
        return;
    }
    viewYearNum = selectYearNum;
    viewMonthNum = selectMonthNum;
    if (!ShowSelectedMonth()) RequestMonth();
}

// Builds the calendar from the stored row of the selected month. False means there is no such row;
// the cells are then untouched, though the viewed month has already moved to the selected one.
bool DailyMissionManager::ShowSelectedMonth() {
    viewYearNum = selectYearNum;
    viewMonthNum = selectMonthNum;
    auto row = MonthRow(viewYearNum, viewMonthNum);
    if (!row) return false;
    setmissionList(*row);
    SetCalendar();
    return true;
}

// The request names the device but no month, so the caller cannot count on getting the selected
// one; MissionLoadSuccess looks for it again after storing the answer.
void DailyMissionManager::RequestMonth() {
    SetActive(loadObj, true);
    if (auto op = JsonManager::Create(
            URL::getDailyGameNum, [this](JsonOperation& jo) { MissionLoadSuccess(jo); },
            [this](JsonOperation&) { MissionLoadFaile(); }, nullptr,
            {"device_id", Global::deviceId}))
        op->Bind(this).Start();
    else
        ShowNetworkError();
}

void DailyMissionManager::MstMissionLoadSuccess(JsonOperation& jo) {
    MstMissionJson* answer = jo.GetJson<MstMissionJson>();
    ORMAccess* orm = Orm();
    // The tests run from left to right, so an absent or empty answer never reaches the database
    // and the records already stored stay.
    if (!answer || answer->mstMissionList.empty() || !orm || !orm->UpdateMst_Mission(*answer)) {
        MstMissionLoadFaile();
        return;
    }
    // Written only after the records are stored. Were it written earlier, a failed update would
    // pass for current and not be fetched again.
    engine::Prefs::SetInt(MissionMstVerKey, mstver);
    if (ShowSelectedMonth()) {
        SetActive(loadObj, false);
    } else {
        RequestMonth();
    }
}

void DailyMissionManager::MstMissionLoadFaile() {
    Debug::Log("2222222222222222");
    ShowNetworkError();
}

void DailyMissionManager::MissionLoadSuccess(JsonOperation& jo) {
    DailyMissionJson* answer = jo.GetJson<DailyMissionJson>();
    ORMAccess* orm = Orm();
    if (!answer || !orm) {
        MissionLoadFaile();
        return;
    }
    // Has to precede ShowSelectedMonth, which reads the month back from the database and not from
    // the answer.
    orm->UpdateDailyMissionLast(*answer);
    // The server may have answered another month: without the selected one nothing shows.
    if (!ShowSelectedMonth()) {
        ShowNetworkError();
        return;
    }
    SetActive(loadObj, false);
}

void DailyMissionManager::MissionLoadFaile() {
    Debug::Log("3333333333333333333");
    ShowNetworkError();
}

// ---- the month --------------------------------------------------------------------------

void DailyMissionManager::setmissionList(const Tbl_Daily_Mission& row) {
    // Both lists get 31 entries whatever the length of the month, with day d at index d - 1.
    gameIdList.clear();
    gameclearList.clear();
    for (int d = 1; d <= 31; ++d) {
        gameIdList.push_back(row.DayData(d));
        gameclearList.push_back(row.DayClear(d));
    }
}

void DailyMissionManager::CalendarReset() {
    for (auto& column : weekColumns)
        for (auto& cell : column)
            if (cell) cell->Reset();
}

void DailyMissionManager::SetCalendar() {
    SetActiveIf(monthlyIcon ? monthlyIcon->gameObject() : nullptr, false);
    // A month that yields 0 days leaves the former count in place.
    if (int days = DaysOfMonth(viewYearNum, viewMonthNum)) selectMonthDayNum = days;
    if (yearLabel) yearLabel->text = std::to_string(viewYearNum);
    if (monthLabel) monthLabel->text = std::to_string(viewMonthNum);
    if (monthtextLabel) monthtextLabel->text = GetMonthLabel(viewMonthNum);
    const int start = StartWeek(viewYearNum, viewMonthNum);
    // Clears every cell first: those before the first and after the last day are not visited below
    // and would keep the month shown before.
    CalendarReset();
    // A day beyond the end of the list gives an empty value instead of reading past it.
    auto entry = [](const std::vector<std::optional<std::string>>& list, int d) {
        return d - 1 < static_cast<int>(list.size()) ? list[static_cast<size_t>(d - 1)]
                                                     : std::optional<std::string>{};
    };
    int d = 1;
    for (size_t row = 0; d <= selectMonthDayNum; ++row) {
        for (int col = 0; col < 7; ++col) {
            // Cells are skipped until the first weekday is reached, and again after the last day.
            // March 2024 starts at 6: day 1 lands in column 5 of row 0, day 2 in column 6 and day
            // 3 in column 0 of row 1.
            if (d > selectMonthDayNum || (d == 1 && col + 1 != start)) continue;
            auto& column = weekColumns[static_cast<size_t>(col)];
            if (row < column.size() && column[row]) {
                // Tuples compare year, then month, then day, so 31 December 2023 is open on 5
                // January 2024 although both its month and its day are larger. Days after today
                // stay closed.
                const bool open = std::make_tuple(viewYearNum, viewMonthNum, d) <=
                                  std::make_tuple(todayYearNum, todayMonthNum, todayDateNum);
                column[row]->Init(open, entry(gameIdList, d), entry(gameclearList, d), viewYearNum,
                                  viewMonthNum, d);
            }
            // Counted even where the cell is missing, so a gap in the grid costs one button and
            // does not shift the later days.
            ++d;
        }
        // Ends the loop even if no column matched the start and the day never advanced.
        if (row > 6) break;
    }
}

void DailyMissionManager::ShowMonthMessage(const char* jp, const char* en) {
    if (errorTextLabel) errorTextLabel->text = MainManager::Japanese(false) ? jp : en;
    if (errorWindow) errorWindow->Open();
}

// Moves the view by one month, but only to a month already stored; turning sends no request. The
// view changes after the row is found, so a refused turn leaves the calendar as it was. The
// selected day is not touched.
void DailyMissionManager::TurnMonth(int step, const char* jp, const char* en) {
    int y = viewYearNum, m = viewMonthNum + step;
    // Month 12 plus 1 gives 13 and becomes January of the next year; month 1 minus 1 gives 0 and
    // becomes December of the year before.
    if (m > 12) m = 1, ++y;
    if (m < 1) m = 12, --y;
    auto row = MonthRow(y, m);
    if (!row) {
        ShowMonthMessage(jp, en);
        return;
    }
    viewYearNum = y;
    viewMonthNum = m;
    setmissionList(*row);
    SetCalendar();
}

void DailyMissionManager::NextMonth() {
    TurnMonth(1, "次の月のデータは見れません", "Data of the next month is\nnot seen");
}

void DailyMissionManager::BackMonth() {
    TurnMonth(-1, "先月のデータが存在しません",
              "There is no not the last month of data does \nnot exist");
}

bool DailyMissionManager::SelectedIsToday() const {
    return selectYearNum == todayYearNum && selectMonthNum == todayMonthNum &&
           selectDateNum == todayDateNum;
}

// Returns the three panels to the uncleared look. It undoes what MarkMissionCleared sets, so a
// change to one of the two usually needs its counterpart in the other.
void DailyMissionManager::ResetMissionPanels() {
    for (size_t i = 0; i < 3; ++i) {
        if (missionAnimations[i]) missionAnimations[i]->SetEnabled(false);
        if (missionColliders[i]) missionColliders[i]->SetEnabled(true);
        SetActive(missionClearStamps[i], false);
        SetActive(missionLogos[i], true);
        SetActive(missionFilters[i], false);
        if (missionLifeSprites[i]) SetActiveIf(missionLifeSprites[i]->gameObject(), true);
    }
    if (medalAnimation) medalAnimation->SetEnabled(false);
}

// The index counts from 0, so mission 1 is 0; the caller keeps it below 3.
void DailyMissionManager::MarkMissionCleared(int i) {
    const size_t k = static_cast<size_t>(i);
    SetActive(missionClearStamps[k], true);
    SetActive(missionLogos[k], false);
    if (missionColliders[k]) missionColliders[k]->SetEnabled(false);
    SetActive(missionFilters[k], true);
    if (missionLifeSprites[k]) SetActiveIf(missionLifeSprites[k]->gameObject(), false);
}

engine::UISprite* DailyMissionManager::GaugeOf(int medal) const {
    switch (medal) {
        case 1:
            return bronzeTargetGauge.get();
        case 2:
            return silverTargetGauge.get();
        case 3:
            return goldTargetGauge.get();
        default:
            return nullptr;
    }
}

void DailyMissionManager::SetMedalDisplay(int shown) {
    static const char* icons[] = {"medal_3_2", "medal_2_2", "medal_1_2"};
    static const char* symbols[] = {"symbol_1", "symbol_2", "symbol_3"};
    // Without medals the icon is blackened and keeps its sprite, and the gauges are emptied.
    if (shown <= 0) {
        if (selectDayIcon) selectDayIcon->color = engine::Color{0, 0, 0, 1};
        for (int m = 1; m <= 3; ++m)
            if (auto* g = GaugeOf(m)) g->fillAmount = 0;
        return;
    }
    if (selectDayIcon) selectDayIcon->color = engine::Color::white();
    // A sum above 3 has no sprite in the tables, so the icon and gauges keep their last state.
    if (shown > 3) return;
    if (selectDayIcon) selectDayIcon->spriteName = icons[shown - 1];
    if (monthlyIcon) monthlyIcon->spriteName = symbols[shown - 1];
    // Gauges fill cumulatively: two medals fill bronze and silver and leave gold at 0.
    for (int m = 1; m <= 3; ++m)
        if (auto* g = GaugeOf(m)) g->fillAmount = m <= shown ? 1.0f : 0.0f;
}

void DailyMissionManager::SelectDay(const std::optional<std::string>& gameData,
                                    const std::optional<std::string>& clear, int year, int month,
                                    int day) {
    selectYearNum = year;
    selectMonthNum = month;
    selectDateNum = day;
    SetActive(dailyBonus, SelectedIsToday());
    // While a medal is owed the panels are not reset, so they keep the state they have for the
    // animation.
    if (!dailyClearFlag) ResetMissionPanels();
    int sum = 0;
    // Each digit is the mark of one mission: "101" gives a sum of 2 and marks missions 1 and 3.
    // Other characters are skipped, and digits after the third add to the sum without marking a
    // panel.
    if (clear) {
        for (size_t i = 0; i < clear->size(); ++i) {
            const char c = (*clear)[i];
            if (c < '0' || c > '9') continue;
            sum += c - '0';
            if (c != '0' && i < 3) MarkMissionCleared(static_cast<int>(i));
        }
    }
    int shown = sum;
    // The newest medal is held back: with marks "110" the display starts at 1 and
    // animationMedalNum keeps 2 for the sequence to reach.
    if (dailyClearFlag) {
        animationMedalNum = sum;
        shown = sum - 1;
    }
    SetMedalDisplay(shown);
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d", month, day);
    if (selectDateLabel) selectDateLabel->text = date;
    for (auto& column : weekColumns)
        for (auto& cell : column)
            if (cell) cell->SelectButton(day);
    // The three missions the day names; a mission the text does not name (or whose id has no
    // record) is cleared, so no mission of another day stays selectable.
    std::optional<Mst_Mission>* missions[] = {&mission1, &mission2, &mission3};
    const std::vector<std::string> parts =
        gameData ? Split(*gameData, '_') : std::vector<std::string>{};
    ORMAccess* orm = Orm();
    // All three slots are written on every call, even without a database, so nothing from the day
    // selected before remains. A part that Number cannot read leaves its slot empty as well.
    for (size_t k = 0; k < 3; ++k) {
        std::optional<Mst_Mission> found;
        if (k < parts.size())
            if (auto id = Number(parts[k]); id && orm) found = orm->GetMstMission(*id);
        *missions[k] = found;
        if (missionLabels[k]) missionLabels[k]->text = found ? GoalText(found->mission) : "";
    }
}

// ---- missions ---------------------------------------------------------------------------

void DailyMissionManager::SelectMission(const std::string& num) {
    if (animationFlag) return;
    // Text that is not a number becomes 0, meaning no mission: CheckRule then opens nothing and
    // StageStart refuses to start.
    selectMissionNum = Number(num).value_or(0);
    CheckRule(num);
}

void DailyMissionManager::CheckRule(const std::string& num) {
    selectMissionNum = Number(num).value_or(0);
    std::optional<Mst_Mission>* missions[] = {&mission1, &mission2, &mission3};
    if (selectMissionNum < 1 || selectMissionNum > 3) return;
    const auto& m = *missions[selectMissionNum - 1];
    if (m && ruleWindow) ruleWindow->OpenRuleWindow(*m);
}

void DailyMissionManager::OpenRule() {
    const std::string prefix = Japanese() ? "dialog_rule_" : "dialog_rule_en_";
    // The prefix has to be set before ShowPaper joins it to the page number. The number itself is
    // not reset, so the window reopens on the page last shown.
    paperName = prefix;
    ShowPaper();
    SetPageIndex();
    if (paperWindow) paperWindow->Open();
}

void DailyMissionManager::ShowPaper() {
    const std::string page = paperName + std::to_string(paperNo);
    if (ruleLoader) ruleLoader->Set(page);
    if (rulePaper) rulePaper->spriteName = page;
}

void DailyMissionManager::SetPageIndex() {
    if (pageIndexLabel)
        pageIndexLabel->text = std::to_string(paperNo) + "/" + std::to_string(paperMax);
    // Each button is hidden at its own end of the pages, matching the limits that NextPaper and
    // PrevPaper put on the number.
    SetActive(prevPaperButton, paperNo > 1);
    SetActive(nextPaperButton, paperNo < paperMax);
}

void DailyMissionManager::NextPaper() {
    paperNo = std::min(paperNo + 1, paperMax);
    SetPageIndex();
    ShowPaper();
}

void DailyMissionManager::PrevPaper() {
    paperNo = std::max(paperNo - 1, 1);
    SetPageIndex();
    ShowPaper();
}

// Checks the mission and the lives, then starts the heart effect; the life itself is taken later,
// in PlayStage. Without a life it offers the purchase window instead, provided the buy button is
// visible.
void DailyMissionManager::StageStart() {
    if (animationFlag || selectMissionNum <= 0) return;
    SaveData::Data* d = PlayerRecord();
    if (d && d->chancePoint > 0) {
        std::optional<Mst_Mission>* missions[] = {&mission1, &mission2, &mission3};
        if (selectMissionNum <= 3) {
            const auto& m = *missions[selectMissionNum - 1];
            // An empty mission, or one whose goal is unknown, is not started.
            if (!m || m->mission < 1 || m->mission > kGoalTypes) return;
            // Copied into a static, since this screen and its mission records are left behind when
            // the game scene loads.
            DM_GameManager::mission = *m;
        }
        // Set after the checks, so a refused mission leaves the screen usable. From here on it
        // blocks further taps while the effect runs.
        animationFlag = true;
        if (heart) {
            heart->PlayParticle(gameObject(), "PlayStage");
        } else {
            PlayStage();
        }
        return;
    }
    if (lifePointBuyButton && lifePointBuyButton->gameObject()->activeInHierarchy())
        lifePointBuyButton->OpenBuyWindow();
}

void DailyMissionManager::PlayStage() {
    // Each start from the calendar begins a new series at game 1; later games of the series reload
    // the scene without passing through here.
    DM_GameManager::gameCount = 1;
    // The flag makes the life go only once, even if the PlayStage message arrives again before the
    // scene has changed.
    if (!moveSceneFlag)
        if (SaveData::Data* d = PlayerRecord()) d->chancePoint -= 1;
    moveSceneFlag = true;
    ShellLink::LoadScene("DailyMissionGame");
}

void DailyMissionManager::TouchBackButton() {
    if (animationFlag) return;
    ShellLink::LoadScene("Title");
}

// ---- counters ---------------------------------------------------------------------------

void DailyMissionManager::Update() {
    // The back key leads home from the calendar, whatever runs (a medal still owed is paid
    // as the screen goes).
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ShellLink::LoadScene("Title");
    UpdateMedalSequence();
    // The counters are refreshed on each frame, so code that changes them, such as PlayStage
    // taking a life, does not have to update the labels.
    UpdateLife();
    UpdateDiamond();
}

void DailyMissionManager::UpdateLife() {
    lives_counter::UpdateLife({heartLabel1.get(), heartLabel2.get(), heartLabel3.get()},
                              {timerLabel1.get(), timerLabel2.get(), timerLabel3.get()}, false);
}

void DailyMissionManager::UpdateDiamond() {
    lives_counter::UpdateDiamond({diamondLabel1.get(), diamondLabel2.get()});
}
