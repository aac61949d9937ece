/*
 * Fetches ranking lists, caches them and shows them in a scrolling panel. Button messages choose a
 * kind of list and lead to LoadRanking, which resets the scroll and hands over to LoadWebDataStar
 * or LoadWebData. These show a cached list at once or send a request, whose answer
 * LoadWebDataSuccess stores in the cell picked by GetRankList and passes to SetRankingData. That
 * cell depends on battleFlag, strokeFlag, the stroke and date choice and the current world, read
 * again when the answer arrives. CreateIndexList then makes at most indexMax row objects, and
 * while the panel is open Update has Switch move and refill them. The functions in ranking_parts
 * work only on what they are given and keep no state of the manager.
 */
#include "net/RankingManager.h"

#include <engine/DragPanel.h>
#include <engine/Input.h>

#include <algorithm>
#include <cctype>

#include "data/SaveData.h"
#include "lib/Global.h"
#include "net/JsonManager.h"
#include "net/Service.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using engine::Vector3;
using Vellora::Components::Web::Json::JsonManager;
using Vellora::Components::Web::Json::JsonOperation;
using Vellora::Components::Web::Json::Operation;
using Vellora::Components::Web::Json::URL;

namespace {

// Accepts null, so callers can pass scene references that were never set. SetActive is called only
// on a real change, which matters because Update comes through here every frame.
void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void RankingIndex::SetPlain(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (engine::UILabel* l = label.get()) {
        l->supportEncoding = false;
        l->text = text;
    }
}

void RankingIndex::SetCountry(const std::string& code) {
    SetPlain(country, code);
    if (engine::UISprite* flag = countrySprite.get()) {
        std::string upper = code;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold. A code "jp" selects the sprite "JP".
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        flag->spriteName = upper;
    }
}

namespace ranking_parts {

// A filter object covers a tab that is not chosen, so each one is shown on the negated condition.
// With star false, local false and period 1, the Star, Yesterday and All covers are on while the
// World and Today covers are off. Outside the World tab all three period covers are on and the
// period group itself is hidden.
void ShowTabs(const Tabs& t, bool star, int period, bool local) {
    const bool world = !star && !local;
    Show(t.starFilter, !star || local);
    Show(t.worldFilter, !world);
    Show(t.localFilter, !local);
    Show(t.periodEntity, world);
    // The own-rank line is only ever hidden here; SetRankingData shows it again once a star list
    // is there to fill it.
    if (!star) Show(t.selfRankEntity, false);
    Show(t.yesterdayFilter, !world || period != 2);
    Show(t.todayFilter, !world || period != 1);
    Show(t.allFillter, !world || period != 0);
}

void OpenMessageBox(GameObject* box, GameObject* filter, engine::UILabel* text,
                    const std::string& message, bool filterOn) {
    Show(box, true);
    Show(filter, filterOn);
    if (text) text->text = message;
}

// Closing turns the filter on, the same state as during loading. In this screen only the network
// error and no-ranking messages turn it off.
void CloseMessageBox(GameObject* box, GameObject* filter) {
    Show(box, false);
    Show(filter, true);
}

void DestroyRows(std::vector<engine::Ref<RankingIndex>>& rows) {
    for (auto& r : rows)
        if (RankingIndex* row = r.get()) GameObject::Destroy(row->gameObject());
    rows.clear();
}

RankingIndex* CopyRow(GameObject* t, int i, float step) {
    GameObject* copy = GameObject::Instantiate(t, t->transform()->parent());
    copy->SetName("Index_" + std::to_string(i));
    copy->transform()->SetLocalScale(t->transform()->localScale());
    Vector3 p = t->transform()->localPosition();
    // The step is signed: with indexHeight of -90, place 0 stays on the template and place 3 sits
    // 270 units below it.
    p.y += step * static_cast<float>(i);
    copy->transform()->SetLocalPosition(p);
    return copy->GetComponent<RankingIndex>();
}

// Returns the started request, or an empty pointer after failure has already run, so a caller must
// expect its failure callback to run before this function returns.
std::shared_ptr<JsonOperation> RequestList(const engine::Component* owner,
                                           const std::string& endpoint,
                                           const std::vector<std::string>& fields,
                                           std::function<void(JsonOperation&)> success,
                                           const std::function<void()>& failure,
                                           const std::function<void()>& started) {
    // Names and values alternate in this flat list, so `fields` must hold an even number of
    // strings, each name directly before its value.
    std::vector<std::string> all = {"device_id", Global::deviceId};
    all.insert(all.end(), fields.begin(), fields.end());
    Operation op = JsonManager::Create(
        endpoint, std::move(success), [failure](JsonOperation&) { failure(); }, nullptr, all);
    if (!op) {
        failure();
        return op;
    }
    // This has to run before Start: the caller opens its loading box here, and an answer that
    // arrived at once would otherwise have its result covered by that box.
    started();
    op->Bind(owner).Start();
    return op;
}

std::string Ordinal(int place, bool japanese) {
    const std::string n = std::to_string(place);
    if (japanese) return n + "位";
    // The last two digits are tested first because 11, 12 and 13 take "th" in spite of their last
    // digit: 112 gives "112th", while 21 gives "21st" and 102 gives "102nd".
    const int tens = place % 100, ones = place % 10;
    if (tens >= 11 && tens <= 13) return n + "th";
    return n + (ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th");
}

std::string LoadingText() {
    return Language::IsJapanese(false) ? "読み込み中..." : "Loading...";
}

std::string NetworkErrorText() {
    return Language::IsJapanese(false) ? "通信エラー" : "Network error";
}

std::string NoRankingText() {
    return Language::IsJapanese(false) ? "このワールドには\nランキングがありません"
                                       : "This world has no ranking.";
}

std::string EmptyListText() {
    return Language::IsJapanese(false) ? "このランキングには\nまだ誰もいません"
                                       : "No one is in this ranking yet.";
}

void ShowEmptyList(engine::UILabel* label, bool empty) {
    if (!label) return;
    if (empty) label->text = EmptyListText();
    Show(label->gameObject(), empty);
}

}  // namespace ranking_parts

// The strings are the names by which the handlers are reached and are independent of the method
// names, so renaming a method leaves its message name as it was.
RankingManager::RankingManager() {
    Message("SetRanking", &RankingManager::SetRanking);
    Message("SetBattleRanking", &RankingManager::SetBattleRanking);
    Message("SetStrokeRanking", &RankingManager::SetStrokeRanking);
    Message("ChangeStrokeType", &RankingManager::ChangeStrokeType);
    Message("SetRankingNext", &RankingManager::SetRankingNext);
    Message("SetRankingPrev", &RankingManager::SetRankingPrev);
    Message("StartTab", &RankingManager::StartTab);
    Message("SwitchTab", &RankingManager::SwitchTab);
    Message("TouchBackButton", &RankingManager::TouchBackButton);
}

// Max is a count, not a choice, and would index past the table of 3 date ranges by 2 stroke types.
// Callers must therefore be ready for null.
std::optional<RankingManager::RankList>* RankingManager::StrokeRankList() {
    if (dateType == DateType::Max || strokeType == StrokeType::Max) return nullptr;
    return &strokeRankList[static_cast<size_t>(dateType)][static_cast<size_t>(strokeType)];
}

// Without a worldMode hook in links() the screen behaves as if the Normal world were current.
int RankingManager::World_() const {
    return links().worldMode ? links().worldMode() : static_cast<int>(World::Normal);
}

void RankingManager::Awake() {
    // The scene's sprites take the chosen languages; the language swap belongs to the shell.
}

void RankingManager::Start() {
    Show(indexListObject.get(), false);
    // Keeps the clip offset the scene starts with; InitPanel puts it back whenever another list is
    // chosen.
    if (engine::UIPanel* p = panel.get()) clipOffset = p->clipOffset;
    CloseMessageWindow();
    InitSetScoreNewVersion();
}

void RankingManager::InitSetScoreNewVersion() {
    // While the server's copy of the record is owed, the stars here are not the player's yet
    // (a fresh record waiting for its restore): the report waits until it has come.
    scoreWaits_ = SaveData::ServerCopyOwed();
    // Update watches scoreWaits_ and calls this method again once the server copy is no longer
    // owed.
    if (scoreWaits_) return;
    // At most one of the two conditions below can hold, as both test the same world number, so
    // `normal` alone decides the category and the flag to set. The Event1 world is never reported.
    // The flag is set after the attempt whether or not a request could be created, which limits
    // the report to one per world in a run.
    int world = World_();
    bool normal = world == static_cast<int>(World::Normal) && !NormalStarSave;
    bool difficult = world == static_cast<int>(World::Difficult) && !DifficultStarSave;
    if (!normal && !difficult) return;
    int stars = links().stageStarsNum ? links().stageStarsNum(world) : 0;
    int count = links().stageStarsCount ? links().stageStarsCount() : 0;
    if (Operation op = JsonManager::Create(
            URL::updateUserScore2,
            {"device_id", Global::deviceId, "category_id", normal ? "2" : "1", "user_score",
             std::to_string(stars), "user_score2", std::to_string(count)}))
        op->Start();
    (normal ? NormalStarSave : DifficultStarSave) = true;
}

// ---- choosing a list ----------------------------------------------------------------------

void RankingManager::SetStrokeRanking() {
    if (GameObject* box = messageWindow.get(); box && box->activeSelf()) return;
    LoadRanking(false, true);
}

void RankingManager::ChangeStrokeType() {
    // Steps Stroke, Eat, Stroke and so on. Eat must wrap by hand, since adding one to it would
    // give Max, for which there is no list.
    strokeType = strokeType == StrokeType::Eat
                     ? StrokeType::Stroke
                     : static_cast<StrokeType>(static_cast<int>(strokeType) + 1);
    SetStrokeRanking();
}

void RankingManager::SetRankingNext() {
    // Steps Today, Yesterday, OneWeek and back to Today, never landing on Max.
    dateType = dateType == DateType::OneWeek
                   ? DateType::Today
                   : static_cast<DateType>(static_cast<int>(dateType) + 1);
    SetStrokeRanking();
}

void RankingManager::SetRankingPrev() {
    // Stepping back from Today wraps to OneWeek. A plain subtraction would give -1, which
    // StrokeRankList does not catch and would use as an array index.
    dateType = dateType == DateType::Today ? DateType::OneWeek
                                           : static_cast<DateType>(static_cast<int>(dateType) - 1);
    SetStrokeRanking();
}

void RankingManager::LoadRanking(bool coin, bool stroke) {
    // touchFlag is held from here until SetRankingData, NoRankingHere or LoadWebDataFailure clears
    // it. A further choice made while a request is running is dropped, so the kind flags set below
    // are not changed by another call before the answer is stored. Every new way out of loading
    // must clear the flag, or the buttons stop responding.
    if (touchFlag) return;
    touchFlag = true;
    battleFlag = coin;
    strokeFlag = stroke;
    ShowKind();
    Show(strokeRankingButton.get(), stroke);
    engine::UISprite* daily = dailyButton.get();
    engine::UISprite* overall = overRallButton.get();
    if (daily && overall) {
        Show(daily->gameObject(), coin || stroke);
        Show(overall->gameObject(), coin || stroke);
        if (coin || stroke) {
            daily->spriteName = coin ? "ranking_daily_off" : "ranking_daily_on";
            overall->spriteName = coin ? "ranking_overall_on" : "ranking_overall_off";
        }
    }
    std::optional<RankList>* cached = GetRankList();
    // A list counts as stale only after more than reloadTime seconds, so at exactly 600 s the
    // cached one is still shown. Emptying the cell is what makes the load call below ask the
    // server again, and so this check has to come before it.
    if (cached && *cached && successTime &&
        engine::Clock::Now() - *successTime > std::chrono::seconds(reloadTime))
        SetRankListNull();
    InitPanel();
    if (starRankingFlag)
        LoadWebDataStar();
    else
        LoadWebData();
}

// The order sets the precedence: coins first, then strokes, then the list of the current world. A
// world number outside the enum matches no case and gives null, which means that no list exists
// here. That differs from an empty optional, which means that the list has not been loaded yet.
std::optional<RankingManager::RankList>* RankingManager::GetRankList() {
    if (battleFlag) return &badgeRankList;
    if (strokeFlag) return StrokeRankList();
    switch (static_cast<World>(World_())) {
        case World::Normal:
            return &normalRankList;
        case World::Difficult:
            return &difficultRankList;
        case World::Event1:
            return &eventRankList;
    }
    return nullptr;
}

void RankingManager::SetRankListNull() {
    normalRankList.reset();
    eventRankList.reset();
    difficultRankList.reset();
    badgeRankList.reset();
    if (auto* cell = StrokeRankList()) cell->reset();
}

void RankingManager::InitPanel() {
    // The remembered position and the panel are reset together. If only the panel moved, Switch
    // would take the jump back to the top for a scroll and start moving rows.
    oldPnaelPosition = {};
    topIndex = 0;
    if (engine::UIPanel* p = panel.get()) {
        p->transform()->SetLocalPosition({});
        p->clipOffset = clipOffset;
    }
}

void RankingManager::Request(const std::string& endpoint, std::vector<std::string> fields) {
    ranking_parts::RequestList(
        this, endpoint, fields, [this](JsonOperation& a) { LoadWebDataSuccess(a); },
        [this] { LoadWebDataFailure(); },
        [this] { OpenMessageWindow(ranking_parts::LoadingText(), true); });
}

void RankingManager::LoadWebData() {
    if (auto* cached = GetRankList(); cached && *cached) {
        SetRankingData();
        return;
    }
    Request(URL::loadRankingList, {"country_code", Global::country, "period",
                                   std::to_string(static_cast<int>(period)), "sort_type", "2"});
}

void RankingManager::LoadWebDataStar() {
    if (auto* cached = GetRankList(); cached && *cached) {
        SetRankingData();
        return;
    }
    // The kinds are tested in the same order as in GetRankList, so that an answer ends up in the
    // cell of the kind that was asked for. Keep the two in step when adding a kind.
    if (battleFlag) {
        Request(URL::loadUserRank2, {"category_id", "3"});
    } else if (strokeFlag) {
        // The server counts stroke types from 1, so Stroke goes out as "1" and Eat as "2", while
        // the date ranges keep their enum values 0 to 2.
        Request(URL::loadNadeEsaRank,
                {"category_id", std::to_string(static_cast<int>(strokeType) + 1), "date_type",
                 std::to_string(static_cast<int>(dateType))});
    } else if (World_() == static_cast<int>(World::Normal)) {
        Request(URL::loadUserRank2, {"category_id", "2"});
    } else if (World_() == static_cast<int>(World::Difficult)) {
        Request(URL::loadUserRank2, {"category_id", "1"});
    } else {
        NoRankingHere();  // this world has no list
    }
}

std::optional<RankingManager::RankList> RankingManager::SetRankListFromRankListEvent(
    const RankListEvent& e) {
    // An event answer without rows gives no list at all, which LoadWebDataSuccess then handles as
    // a failure.
    if (!e.EventUserRankDtoList || e.EventUserRankDtoList->empty()) return std::nullopt;
    RankList list;
    list.rankList.emplace();
    for (const auto& entry : *e.EventUserRankDtoList) {
        RankList::Rank r;
        r.rankNo = entry.userRank;
        r.point = entry.userValue;
        r.point2 = entry.userValue2;
        r.userName = entry.userName;
        r.countryCode = entry.countryCode;
        r.insertTime = entry.updateDatetime;
        list.rankList->push_back(std::move(r));
    }
    if (e.SelfUserRankDto) {
        list.selfRank = e.SelfUserRankDto->userRank;
        list.selfScore = e.SelfUserRankDto->userValue;
        list.selfScore2 = e.SelfUserRankDto->userValue2;
    } else {
        // Without an entry for the player the rank becomes -1, which SetRankingData shows as out
        // of range because it is not above zero.
        list.selfRank = -1;
        list.selfScore = list.selfScore2 = 0;
    }
    return list;
}

bool RankingManager::SetRankList(const RankList& list) {
    std::optional<RankList>* cell = GetRankList();
    if (!cell) return false;
    *cell = list;
    return true;
}

void RankingManager::LoadWebDataSuccess(JsonOperation& answer) {
    std::optional<RankList> list;
    // Only the event world's own list arrives in the event layout; coin and stroke lists use the
    // common layout even while that world is current.
    if (!battleFlag && !strokeFlag && World_() == static_cast<int>(World::Event1)) {
        if (RankListEvent* e = answer.GetJson<RankListEvent>())
            list = SetRankListFromRankListEvent(*e);
    } else if (RankList* r = answer.GetJson<RankList>()) {
        list = *r;
    }
    // The server answered; a world without a list of its own has nothing to show, which is
    // not a network error.
    if (!GetRankList()) {
        NoRankingHere();
        return;
    }
    // Covers an answer that could not be read as a list. successTime is left alone on this path,
    // so only an answer that was stored restarts the cache period.
    if (!list || !SetRankList(*list)) {
        LoadWebDataFailure();
        return;
    }
    successTime = engine::Clock::Now();
    SetRankingData();
}

void RankingManager::NoRankingHere() {
    // No answer is pending any more, so the player may choose another list while the box is open.
    touchFlag = false;
    ranking_parts::DestroyRows(indexList);
    ranking_parts::ShowEmptyList(emptyLabel.get(), false);  // the box says why
    Show(selfRankEntity.get(), false);
    if (engine::UILabel* l = selfScoreLabel.get()) l->text.clear();
    if (MessageWindow* w = messageWindowPanel.get()) w->SetOpenFlag(true);
    OpenMessageWindow(ranking_parts::NoRankingText(), false);
}

void RankingManager::LoadWebDataFailure() {
    touchFlag = false;
    ranking_parts::ShowEmptyList(emptyLabel.get(), false);  // the box says why
    if (MessageWindow* w = messageWindowPanel.get()) w->SetOpenFlag(true);
    OpenMessageWindow(ranking_parts::NetworkErrorText(), false);
}

// ---- showing a list ------------------------------------------------------------------------

std::string RankingManager::GetRankText() const {
    bool jp = Language::IsJapanese(true);
    if (strokeFlag) {
        if (dateType == DateType::Max) return {};
        return (jp ? dateTextJp : dateTextEn)[static_cast<size_t>(dateType)];
    }
    return jp ? "現在" : "Rank";
}

std::string RankingManager::GetStrokeTypeText(int shift) const {
    if (strokeType == StrokeType::Max) return {};
    const auto& texts = Language::IsJapanese(true) ? strokeTextJp : strokeTextEn;
    // Shift 0 names the current type and shift 1 the other one: from Eat, (1 + 1) % 2 gives 0, the
    // text for Stroke.
    return texts[static_cast<size_t>((static_cast<int>(strokeType) + shift) % 2)];
}

void RankingManager::SetRankingData() {
    // Cleared before the early return below, so that loading ends even when there is no list to
    // show.
    touchFlag = false;
    std::optional<RankList>* cell = GetRankList();
    if (!cell || !*cell) return;
    RankList& list = **cell;
    selfRank = list.selfRank;
    bool jpText = Language::IsJapanese(false);
    if (engine::UILabel* l = reloadLabel.get())
        l->text = jpText ? "※ランキングは" + std::to_string(10) + "分毎に更新されます。"
                         : "Updated every " + std::to_string(10) + " minutes.";
    int world = World_();
    int stars = links().stageStarsNum ? links().stageStarsNum(world) : 0;
    if (starRankingFlag) {
        std::string r = GetRankText();
        std::string line;
        // A player without stars is out of range whatever rank the list holds. The text after
        // rankingColor carries a colour tag, which is why this label is not set through SetPlain
        // as the row labels are.
        if (selfRank <= 0 || stars <= 0)
            line = jpText ? r + "の順位 : " + rankingColor + "圏外"
                          : r + " : " + rankingColor + "out of range";
        else
            line = jpText ? r + "の順位 : " + rankingColor + std::to_string(selfRank) + "位"
                          : r + " : " + rankingColor + std::to_string(selfRank);
        if (engine::UILabel* l = selfRankLabel.get()) l->text = line;
        Show(selfRankEntity.get(), true);
    }
    if (engine::UILabel* l = selfScoreLabel.get()) {
        if (battleFlag || strokeFlag) {
            // `list` refers to the cached cell, so the correction from a negative score to 0 stays
            // in the cache.
            if (list.selfScore < 0) list.selfScore = 0;
            l->text = std::to_string(list.selfScore);
        } else {
            l->text = std::to_string(stars);
        }
    }
    CreateIndexList();
    CloseMessageWindow();
    if (MessageWindow* w = messageWindowPanel.get()) w->SetOpenFlag(true);
    SetStrokeButton();
}

// `j` is the zero-based index into the whole list, not the number of the row object, and the place
// shown is j + 1. For 42 points a star list shows "★42" and the coin list "42Coin". Since rows are
// reused, every label has to be written on each call, or text of the previous entry would remain.
void RankingManager::Fill(RankingIndex& row, const RankList::Rank& entry, int j) const {
    std::string prefix, suffix;
    if (battleFlag)
        suffix = "Coin";
    else if (strokeFlag)
        suffix = GetStrokeTypeText(0);
    else
        prefix = "★";
    const auto set = &RankingIndex::SetPlain;
    set(row.playerName, entry.userName.value_or(""));
    set(row.rank, ranking_parts::Ordinal(j + 1, Language::IsJapanese(false)));
    set(row.date, entry.insertTime.value_or(""));
    set(row.point, prefix + std::to_string(entry.point) + suffix);
    set(row.stage, std::to_string(entry.point2) + " STAGE");
    // The stage count belongs to star lists with at least one stage. It is hidden through its
    // alpha, and both values are set because the same row may need the label again for its next
    // entry.
    if (engine::UILabel* s = row.stage.get())
        s->SetAlpha(!battleFlag && !strokeFlag && entry.point2 >= 1 ? 1.0f : 0.0f);
    row.SetCountry(entry.countryCode.value_or(""));
}

// Builds the rows afresh for the list chosen now. With 50 entries it makes 20 rows but gives the
// drag panel a content height of 90 * 50 = 4500, so that the player can scroll to entries that
// have no row object of their own yet.
void RankingManager::CreateIndexList() {
    ranking_parts::DestroyRows(indexList);
    RankingIndex* tmpl = indexOriginal.get();
    if (!tmpl) return;
    GameObject* t = tmpl->gameObject();
    // The template is switched on while it is copied and off again afterwards. The rows need to be
    // active, because Switch does nothing as long as one of them is not.
    Show(t, true);
    std::optional<RankList>* cell = GetRankList();
    const auto* entries = cell && *cell && (*cell)->rankList ? &*(*cell)->rankList : nullptr;
    indexNum = entries ? std::min(static_cast<int>(entries->size()), indexMax) : 0;
    for (int i = 0; i < indexNum; ++i) {
        RankingIndex* row = ranking_parts::CopyRow(t, i, indexHeight);
        const RankList::Rank& entry = (*entries)[static_cast<size_t>(i)];
        // An entry with negative points still gets its row, only unfilled, which keeps the row
        // count and the positions in step with the entries.
        if (row && entry.point >= 0) Fill(*row, entry, i);
        indexList.emplace_back(row);
    }
    Show(t, false);
    Show(indexListObject.get(), true);
    // A list that never came (the request failed) is not an empty one: its box says why.
    ranking_parts::ShowEmptyList(emptyLabel.get(), entries && indexNum == 0);
    // The list scrolls over all its entries, not only over the rows that exist.
    if (engine::UIPanel* p = panel.get())
        if (auto* drag = p->gameObject()->GetComponentInParent<engine::UIDragPanel>())
            drag->contentHeight = entries ? -indexHeight * static_cast<float>(entries->size()) : 0;
}

void RankingManager::Update() {
    // Sends the score report that Start had to put off, as soon as the server copy has come. The
    // call itself clears scoreWaits_, so this happens once.
    if (scoreWaits_ && !SaveData::ServerCopyOwed()) InitSetScoreNewVersion();
    MessageWindow* w = messageWindowPanel.get();
    // The window's own object is preferred, and the component's object stands in when no window is
    // set. `open` can only be true when `w` is not null, which the Escape line relies on.
    GameObject* panelObject = w ? (w->window ? w->window.get() : w->gameObject()) : nullptr;
    bool open = panelObject && panelObject->activeInHierarchy();
    if (open && engine::Input::GetKeyDown(engine::KeyCode::Escape)) w->SetOpenFlag(false);
    if (!open) {
        Show(offsetObject.get(), false);
        return;
    }
    Show(offsetObject.get(), true);
    Switch();
}

// Recycles the rows while the panel scrolls. topIndex is the list index shown by the highest row.
// With 50 entries and 20 rows it runs from 0 to 30, where the rows show entries 30 to 49 and none
// is moved further down.
void RankingManager::Switch() {
    std::optional<RankList>* cell = GetRankList();
    if (!cell || !*cell || !(*cell)->rankList || (*cell)->rankList->empty()) return;
    if (indexList.empty() || !panel || !limitTop || !limitBottom) return;
    const auto& entries = *(*cell)->rankList;
    Vector3 now = panel->transform()->localPosition();
    float dy = now.y - oldPnaelPosition.y;
    oldPnaelPosition = now;
    // Without movement neither the positions nor the texts can have changed, so the search and the
    // refill below are skipped on frames at rest.
    if (dy == 0) return;
    for (auto& r : indexList)
        if (!r || !r->gameObject()->activeSelf()) return;
    const int n = static_cast<int>(indexList.size());
    const float top = limitTop->transform()->position().y;
    const float bottom = limitBottom->transform()->position().y;
    // Each pass moves at most one row, so n passes let a fast scroll carry every row over within
    // one frame. The highest and lowest rows are looked up anew each time, because the previous
    // move has changed them.
    for (int k = 0; k < n; ++k) {
        RankingIndex* high = indexList[0].get();
        RankingIndex* low = indexList[0].get();
        for (auto& r : indexList) {
            if (r->transform()->localPosition().y > high->transform()->localPosition().y)
                high = r.get();
            if (r->transform()->localPosition().y < low->transform()->localPosition().y)
                low = r.get();
        }
        if (dy > 0 && topIndex + n < static_cast<int>(entries.size()) &&
            high->transform()->position().y > top) {
            // The row that left at the top goes one step below the lowest, as `offset` points down
            // by 90. The other branch subtracts it to place the lowest row above the highest.
            // topIndex must change with every move, or the rows would show the wrong entries.
            high->transform()->SetLocalPosition(low->transform()->localPosition() + offset);
            ++topIndex;
        } else if (dy < 0 && topIndex > 0 && low->transform()->position().y < bottom) {
            low->transform()->SetLocalPosition(high->transform()->localPosition() - offset);
            --topIndex;
        }
    }
    // After recycling, the order in indexList no longer matches the order on screen. Sorting by
    // height, highest first, lets row i take entry topIndex + i.
    std::vector<RankingIndex*> order;
    for (auto& r : indexList) order.push_back(r.get());
    std::sort(order.begin(), order.end(), [](RankingIndex* a, RankingIndex* b) {
        return a->transform()->localPosition().y > b->transform()->localPosition().y;
    });
    for (size_t i = 0; i < order.size(); ++i) {
        size_t j = static_cast<size_t>(topIndex) + i;
        if (j >= entries.size()) break;
        Fill(*order[i], entries[j], static_cast<int>(j));
    }
}

void RankingManager::SetStrokeButton() {
    const auto& texts = Language::IsJapanese(true) ? dateTextJp : dateTextEn;
    int d = static_cast<int>(dateType);
    // Adding 2 modulo 3 steps one back without going negative. For Today (0) the previous label is
    // index 2, "Week", and the next label is index 1, "Yesterday", matching what SetRankingPrev
    // and SetRankingNext will choose.
    if (engine::UILabel* l = prevLabel.get()) l->text = texts[static_cast<size_t>((d + 2) % 3)];
    if (engine::UILabel* l = nextLabel.get()) l->text = texts[static_cast<size_t>((d + 1) % 3)];
    if (engine::UILabel* l = strokeTypeLabel.get()) l->text = GetStrokeTypeText(1);
}

// ---- tabs, message box, leaving ------------------------------------------------------------

void RankingManager::StartTab() {
    period = Period::Today;
    ShowKind();
    // The name given here matches neither tab, so the current tab stays chosen, but its covers are
    // refreshed and its list is loaded.
    SwitchTab({});
}

void RankingManager::ShowKind() {
    const int kind = battleFlag ? 1 : strokeFlag ? 2 : 0;
    for (int k = 0; k < 3; ++k) Show(kindFilters[static_cast<size_t>(k)].get(), k != kind);
}

void RankingManager::SwitchTab(const std::string& tabName) {
    if (tabName == "Star") {
        // Choosing the tab that is already open ends here, without a new load. The other tab falls
        // through to the refresh and the load below.
        if (starRankingFlag) return;
        starRankingFlag = true;
    } else if (tabName == "World") {
        if (!starRankingFlag) return;
        starRankingFlag = false;
    }
    ranking_parts::ShowTabs(
        {starFilter.get(), worldFilter.get(), periodEntity.get(), selfRankEntity.get(),
         yesterdayFilter.get(), todayFilter.get(), allFillter.get()},
        starRankingFlag, static_cast<int>(period));
    if (starRankingFlag)
        LoadWebDataStar();
    else
        LoadWebData();
}

void RankingManager::OpenMessageWindow(const std::string& message, bool filter) {
    ranking_parts::OpenMessageBox(messageWindow.get(), touchFillter.get(), messageText.get(),
                                  message, filter);
}

void RankingManager::CloseMessageWindow() {
    ranking_parts::CloseMessageBox(messageWindow.get(), touchFillter.get());
}

void RankingManager::TouchBackButton() {
    ShellLink::LoadScene(stageSelectToRankingFlag ? "StageSelect000" : "ModeSelect");
}
