#pragma once
// The online ranking screen (scene "Ranking"): it fetches ranking lists from the main server
// and shows one at a time in a scrolling panel with the player's own rank and score. Lists of
// three kinds (stage stars of the current world, coins, strokes for three day ranges) are kept
// for the whole run and trusted for 600 s; 20 row objects are recycled as the list scrolls.
// Its back button returns to "StageSelect000" while the flag is set, to "ModeSelect" otherwise.
//
// The stage worlds sit above this layer; the scene fills `links()` with what the screen reads
// of them.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/RunStatic.h>
#include <engine/Runtime.h>
#include <engine/Time.h>
#include <engine/Widgets.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/AnswerRecords.h"
#include "ui/MessageWindow.h"

namespace Vellora::Components::Web::Json {
class JsonOperation;
}

class RankingIndex : public engine::Component {
public:
    engine::Ref<engine::UILabel> playerName, rank, date, point, stage, country;
    engine::Ref<engine::UISprite> countrySprite, missionSprite;

    // Texts from the server are shown as they are: a label of a row reads no colour tags.
    static void SetPlain(const engine::Ref<engine::UILabel>& label, const std::string& text);
    // The country code as text and its flag, the sprite named by the code in upper case.
    void SetCountry(const std::string& code);
};

// What the online and the older ranking screens share: the tab covers, the loading and
// error box, and the rows copied from the template.
namespace ranking_parts {
struct Tabs {
    engine::GameObject *starFilter, *worldFilter, *periodEntity, *selfRankEntity, *yesterdayFilter,
        *todayFilter, *allFillter;
    engine::GameObject* localFilter = nullptr;  // the older screen's Local tab
};
// The covers of the tabs not chosen: of the Star / World tabs (and the Local tab, chosen when
// `local`; the periods are the World tab's) and of the periods (All 0, Today 1, Yesterday 2).
void ShowTabs(const Tabs& t, bool star, int period, bool local = false);
void OpenMessageBox(engine::GameObject* box, engine::GameObject* filter, engine::UILabel* text,
                    const std::string& message, bool filterOn);
void CloseMessageBox(engine::GameObject* box, engine::GameObject* filter);
void DestroyRows(std::vector<engine::Ref<RankingIndex>>& rows);
// A place of a list as the player's language writes it: 1st, 2nd, 3rd, 4th, 11th, 12th,
// 13th, 21st ... in English, 1位, 2位 ... in Japanese.
std::string Ordinal(int place, bool japanese);
// The texts of the message box, in the text language.
std::string LoadingText();
std::string NetworkErrorText();
// What the screen says in a world that has no ranking of its own.
std::string NoRankingText();
// What a list without a single row says, in its window; hidden while the list has rows.
std::string EmptyListText();
void ShowEmptyList(engine::UILabel* label, bool empty);
// A copy of the template row under its parent, `step` lower per place i.
RankingIndex* CopyRow(engine::GameObject* tmpl, int i, float step);
// Asks for a list in the name of `owner`: the device id, then `fields`. When no request can
// be made the failure runs at once; otherwise `started` runs and then the request starts.
std::shared_ptr<Vellora::Components::Web::Json::JsonOperation> RequestList(
    const engine::Component* owner, const std::string& endpoint,
    const std::vector<std::string>& fields,
    std::function<void(Vellora::Components::Web::Json::JsonOperation&)> success,
    const std::function<void()>& failure, const std::function<void()>& started);
}  // namespace ranking_parts

class RankingManager : public engine::Component {
public:
    using RankList = answers::RankList;
    using RankListEvent = answers::RankListEvent;
    enum class Period { All = 0, Today = 1, Yesterday = 2 };
    enum class StrokeType { Stroke = 0, Eat = 1, Max = 2 };
    enum class DateType { Today = 0, Yesterday = 1, OneWeek = 2, Max = 3 };
    // The stage worlds as numbered by the world manager.
    enum class World { Normal = 0, Difficult = 1, Event1 = 2 };

    struct Links {
        std::function<int()> worldMode;         // the current world
        std::function<int(int)> stageStarsNum;  // star sum of a world
        std::function<int()> stageStarsCount;   // stages with stars, current world
    };
    static Links& links() { return run->links; }

    static constexpr int indexMax = 20;
    static constexpr float indexHeight = -90.0f;
    static constexpr int reloadTime = 600;
    static constexpr const char* rankingColor = "[FFA600]";

    // ---- for the whole run ----
    struct Run {
        bool stageSelectToRankingFlag = false;
        std::optional<RankList> normalRankList, difficultRankList, eventRankList, badgeRankList;
        std::array<std::array<std::optional<RankList>, 2>, 3> strokeRankList{};
        std::optional<engine::Clock::TimePoint> successTime;
        bool NormalStarSave = false, DifficultStarSave = false;
        StrokeType strokeType = StrokeType::Stroke;
        DateType dateType = DateType::Today;
        Links links;
    };
    static inline engine::RunStatic<Run> run;
    static inline bool& stageSelectToRankingFlag = run->stageSelectToRankingFlag;
    static inline std::optional<RankList>&normalRankList = run->normalRankList,
                  &difficultRankList = run->difficultRankList, &eventRankList = run->eventRankList,
                  &badgeRankList = run->badgeRankList;
    static inline auto& strokeRankList = run->strokeRankList;
    static inline std::optional<engine::Clock::TimePoint>& successTime = run->successTime;
    static inline bool &NormalStarSave = run->NormalStarSave,
                       &DifficultStarSave = run->DifficultStarSave;
    static inline StrokeType& strokeType = run->strokeType;
    static inline DateType& dateType = run->dateType;
    static std::optional<RankList>* StrokeRankList();

    // ---- the screen ----
    Period period = Period::Today;
    bool starRankingFlag = true, battleFlag = false, strokeFlag = false, touchFlag = false;
    int selfRank = -1;
    engine::Ref<RankingIndex> indexOriginal;
    std::vector<engine::Ref<RankingIndex>> indexList;
    int indexNum = 0;
    engine::Ref<engine::GameObject> indexListObject;
    engine::Ref<engine::UIPanel> panel;
    engine::Vector2 clipOffset{};
    engine::Vector3 oldPnaelPosition{};
    int topIndex = 0;
    engine::Ref<engine::GameObject> limitTop, limitBottom;
    engine::Vector3 offset{0, -90, 0};
    engine::Ref<MessageWindow> messageWindowPanel;
    engine::Ref<engine::GameObject> offsetObject;
    engine::Ref<engine::GameObject> messageWindow;
    engine::Ref<engine::UILabel> messageText;
    engine::Ref<engine::GameObject> touchFillter;
    engine::Ref<engine::UILabel> reloadLabel, selfRankLabel, selfScoreLabel;
    engine::Ref<engine::UILabel> emptyLabel;  // says that the list shown has no rows
    engine::Ref<engine::GameObject> selfRankEntity;
    engine::Ref<engine::GameObject> starFilter, worldFilter, periodEntity, yesterdayFilter,
        todayFilter, allFillter;
    // Covers of the kind buttons (stage stars, coins, strokes) while another kind is shown.
    std::array<engine::Ref<engine::GameObject>, 3> kindFilters;
    engine::Ref<engine::GameObject> strokeRankingButton;
    engine::Ref<engine::UILabel> strokeTypeLabel, nextLabel, prevLabel;
    engine::Ref<engine::UISprite> dailyButton, overRallButton;
    std::array<std::string, 2> strokeTextJp{"Coin", "Coin"}, strokeTextEn{"Coin", "Coin"};
    std::array<std::string, 3> dateTextJp{"今日", "昨日", "過去7日"},
        dateTextEn{"Today", "Yesterday", "Week"};

    RankingManager();

    void SetRanking() { LoadRanking(false, false); }
    void SetBattleRanking() { LoadRanking(true, false); }
    void SetStrokeRanking();
    void ChangeStrokeType();
    void SetRankingNext();
    void SetRankingPrev();
    void StartTab();
    void SwitchTab(const std::string& tabName);
    void TouchBackButton();

    void LoadRanking(bool coin, bool stroke);
    void LoadWebData();
    void LoadWebDataStar();
    void LoadWebDataSuccess(Vellora::Components::Web::Json::JsonOperation& answer);
    void LoadWebDataFailure();
    // The current world keeps no list of this kind: the box says so over an empty panel.
    void NoRankingHere();
    std::optional<RankList>* GetRankList();
    bool SetRankList(const RankList& list);
    static std::optional<RankList> SetRankListFromRankListEvent(const RankListEvent& e);
    void SetRankListNull();
    void SetRankingData();
    void CreateIndexList();
    void Switch();
    void InitPanel();
    void OpenMessageWindow(const std::string& message, bool filter);
    void CloseMessageWindow();
    std::string GetRankText() const;
    std::string GetStrokeTypeText(int shift) const;
    void SetStrokeButton();
    void InitSetScoreNewVersion();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    int World_() const;
    void ShowKind();
    void Fill(RankingIndex& row, const RankList::Rank& entry, int j) const;
    void Request(const std::string& endpoint, std::vector<std::string> fields);
};
