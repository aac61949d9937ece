#pragma once
// The daily-mission calendar of scene "DailyMission", and the process-wide daily-mission
// state that the screens around a match read: today's date as the server gave it, the
// selected day and mission, the selected day's three missions, the clear flag and the goal
// texts. The title screen writes today's date when it arrives; every date field is 0 until
// then (the selected mission starts at 1).
//
// The calendar keeps the mission master table and the month rows of the user database filled
// from the main server, shows one month of day cells, selects a day with its three missions,
// briefs a mission and starts it for one life; after a cleared mission it plays the medal
// sequence of the day and pays its reward (DailyMissionMedals.cpp).
#include <engine/Animation.h>
#include <engine/Object.h>
#include <engine/RunStatic.h>
#include <engine/Widgets.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/Records.h"
#include "ui/Animations.h"
#include "ui/InputWidgets.h"
#include "ui/MessageWindow.h"

class Heart;
class BuyDiamondButton;
class DailyMissionManager;

namespace Vellora::Components::Web::Json {
class JsonOperation;
}

// The briefing of a mission: its number within the day, its ten rule switches, its goal text
// and the player's starting title. It only shows; it changes no state.
class RuleWindow : public engine::Component {
public:
    static constexpr int kSwitches = 10;
    engine::Ref<MessageWindow> window;
    // In the order of the switches of Mst_Mission: number lock, strong lock, jokers, spade
    // three, eleven-back, ten-discard, expulsion, eight-cut, seven-pass, sequences.
    std::array<engine::Ref<engine::UISprite>, kSwitches> ruleSprites;
    std::array<engine::Ref<engine::UILabel>, kSwitches> ruleLabels;
    engine::Ref<engine::UILabel> title, rank, missionLabel;

    void OpenRuleWindow(const Mst_Mission& mission);
    // The ten switches of a record, in the order above.
    static std::array<int, kSwitches> Switches(const Mst_Mission& m);
    // The starting title by the record's `rank`, in the text language.
    static std::string RankText(int rank);
};

// One day cell of the calendar.
class DailyButton : public engine::Component {
public:
    engine::Ref<DailyMissionManager> manager;
    engine::Ref<engine::UILabel> dayNumberLabel;
    engine::Ref<engine::UISprite> dailyStamp, SelectFrame;
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<AnimationSpriteChange> spriteChange;
    std::optional<std::string> gameData, clearFlag;
    int yearNumber = 0, monthNumber = 0, dayNumber = -1;

    DailyButton();
    void Init(bool OpenFlag, const std::optional<std::string>& gameData,
              const std::optional<std::string>& clearFlag, int yearNumber, int monthNumber,
              int dayNumber);
    void Reset();
    void OnClick();
    void SelectButton(int num);
    void MedalChangeNum(int num);
};

class DailyMissionManager : public engine::Component {
public:
    // ---- process-wide state, kept for the whole run ----
    struct Run {
        int selectMonthNum = 0, selectYearNum = 0, selectDateNum = 0;
        int selectMissionNum = 1;
        int todayDateNum = 0, todayMonthNum = 0, todayYearNum = 0;
        bool dailyClearFlag = false;
        std::optional<Mst_Mission> mission1, mission2, mission3;
    };
    static inline engine::RunStatic<Run> run;
    static inline int &selectMonthNum = run->selectMonthNum, &selectYearNum = run->selectYearNum,
                      &selectDateNum = run->selectDateNum;
    static inline int& selectMissionNum = run->selectMissionNum;
    static inline int &todayDateNum = run->todayDateNum, &todayMonthNum = run->todayMonthNum,
                      &todayYearNum = run->todayYearNum;
    static inline bool& dailyClearFlag = run->dailyClearFlag;
    static constexpr int mstver = 1;
    static constexpr const char* MissionMstVerKey = "MissionMstVerKey";
    static inline std::optional<Mst_Mission>&mission1 = run->mission1, &mission2 = run->mission2,
                  &mission3 = run->mission3;
    static constexpr int kGoalTypes = 13;
    static const std::array<std::string, kGoalTypes> missionNameList_jp;
    static const std::array<std::string, kGoalTypes> missionNameList_en;

    // The goal text of a goal type (1 to 13) in the text language; empty for any other type.
    static std::string GoalText(int goalType);
    // The medal count of a clear text: the sum of its digits (0 for none).
    static int MedalCount(const std::optional<std::string>& clear);
    // Days of a month: 30 for April, June, September and November, February 29 in years
    // divisible by 4 and 28 otherwise; 31 for the rest. 0 outside 1 to 12.
    static int DaysOfMonth(int year, int month);
    // Weekday of the first of the month, Sunday 1 to Saturday 7.
    static int StartWeek(int year, int month);
    static std::string GetMonthLabel(int month);
    // The whole decimal numbers of a text split at `sep`; a part that is not a number is
    // skipped.
    static std::vector<int> Numbers(const std::string& text, char sep);

    // ---- one visit ----
    int viewYearNum = 0, viewMonthNum = 0;
    int selectMonthDayNum = 0;
    std::vector<std::optional<std::string>> gameIdList, gameclearList;
    bool animationFlag = false;
    int animationMedalNum = 0;
    bool moveSceneFlag = false;
    int paperNo = 1;
    int paperMax = 2;
    std::string paperName;
    int animationNo = 1;
    // A medal whose reward is owed: set when the sequence starts, cleared when it pays.
    bool medalOwed = false;

    // ---- scene parts ----
    std::array<std::vector<engine::Ref<DailyButton>>, 7> weekColumns;  // Sunday first
    engine::Ref<engine::UILabel> yearLabel, monthLabel, monthtextLabel, selectDateLabel;
    engine::Ref<engine::UISprite> bronzeTargetGauge, silverTargetGauge, goldTargetGauge;
    engine::Ref<engine::UISprite> selectDayIcon, monthlyIcon;
    engine::Ref<engine::GameObject> dailyBonus;
    std::array<engine::Ref<engine::UILabel>, 3> missionLabels;
    std::array<engine::Ref<engine::GameObject>, 3> missionClearStamps, missionLogos, missionFilters;
    std::array<engine::Ref<engine::BoxCollider>, 3> missionColliders;
    std::array<engine::Ref<engine::UISprite>, 3> missionLifeSprites;
    std::array<engine::Ref<engine::Animation>, 3> missionAnimations;
    std::array<engine::Ref<AnimationStatus>, 3> stampAnimationstatus;
    engine::Ref<engine::Animation> medalAnimation;
    engine::Ref<AnimationStatus> medalAnimationstatus;
    engine::Ref<engine::Animator> presentBoxAnimator;
    engine::Ref<MessageWindow> errorWindow, netWorkErrorWindow, paperWindow;
    engine::Ref<MessageWindow> lifeGetWindow, life_DiamondGetWindow;
    engine::Ref<engine::UILabel> errorTextLabel;
    engine::Ref<RuleWindow> ruleWindow;
    engine::Ref<ResourcesBytesLoader> ruleLoader;
    engine::Ref<engine::UISprite> rulePaper;  // the page drawn from its name
    engine::Ref<engine::UILabel> pageIndexLabel;
    engine::Ref<engine::GameObject> prevPaperButton, nextPaperButton;
    engine::Ref<engine::GameObject> loadObj;
    engine::Ref<Heart> heart;
    engine::Ref<BuyDiamondButton> lifePointBuyButton;
    engine::Ref<engine::UILabel> heartLabel1, heartLabel2, heartLabel3;
    engine::Ref<engine::UILabel> timerLabel1, timerLabel2, timerLabel3;
    engine::Ref<engine::UILabel> diamondLabel1, diamondLabel2;

    DailyMissionManager();
    void Awake() override;
    void Start() override;
    void Update() override;
    // Leaving the calendar with the medal sequence cut short pays the medal still owed.
    void OnDestroy() override;

    // ---- requests ----
    void MstMissionLoadSuccess(Vellora::Components::Web::Json::JsonOperation& jo);
    void MstMissionLoadFaile();
    void MissionLoadSuccess(Vellora::Components::Web::Json::JsonOperation& jo);
    void MissionLoadFaile();

    // ---- the month ----
    void setmissionList(const Tbl_Daily_Mission& mission);
    void SetCalendar();
    void CalendarReset();
    void NextMonth();
    void BackMonth();
    void SelectDay(const std::optional<std::string>& gameData,
                   const std::optional<std::string>& clear, int yearNumber, int monthNumber,
                   int dayNumber);

    // ---- missions ----
    void SelectMission(const std::string& num);
    void CheckRule(const std::string& num);
    void OpenRule();
    void NextPaper();
    void PrevPaper();
    void SetPageIndex();
    void StageStart();
    void PlayStage();
    void TouchBackButton();
    void OpenLifePointBuyWindow();

    // ---- the medal sequence ----
    void ClearAnimation(DailyButton* obj, bool pushNotificationFlag);
    void UpdateMedalSequence();
    // A medal's score report went through: the points it carried are no longer pending.
    static void PushPointSuccess(int sent);
    static void PushPointFaile() {}
    // Pays the reward of medal `medal` (1 bronze, 2 silver, 3 gold) and sends its score report
    // when the selected day is today.
    void PayMedal(int medal);

    void UpdateLife();
    void UpdateDiamond();

private:
    void ShowNetworkError();
    void RequestMonth();
    bool ShowSelectedMonth();
    void ShowMonthMessage(const char* jp, const char* en);
    // The page `paperNo` of the papers `paperName`.
    void ShowPaper();
    // Shows the month `step` away from the one shown when it is stored, else the message.
    void TurnMonth(int step, const char* jp, const char* en);
    void ResetMissionPanels();
    void MarkMissionCleared(int index);
    void SetMedalDisplay(int shown);
    engine::UISprite* GaugeOf(int medal) const;
    bool SelectedIsToday() const;
};
