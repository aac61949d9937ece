/*
 * Shows one ranking list at a time and rebuilds it whenever the tab changes. SwitchTab turns a tab
 * name into two flags and a period, redraws the tabs and sends a request. The answer goes through
 * LoadWebDataSuccess, which stores it, rebuilds the rows and closes the loading box, or through
 * LoadWebDataFailure, which opens an error that Update closes on a later tap. The Local tab takes
 * the same path: the server answer supplies the own rank, and CreateIndexList then swaps its
 * entries for the scores in SaveData.
 */
#include "net/RankingManagerOld.h"

#include <engine/DragPanel.h>
#include <engine/Input.h>
#include <engine/RunStatic.h>
#include <engine/Time.h>

#include "data/SaveData.h"
#include "lib/Global.h"
#include "net/JsonManager.h"
#include "net/Service.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using Vellora::Components::Web::Json::JsonManager;
using Vellora::Components::Web::Json::JsonOperation;
using Vellora::Components::Web::Json::Operation;
using Vellora::Components::Web::Json::URL;

namespace {

// Negative because rows run downwards; CreateIndexList negates it again to get a positive content
// height.
constexpr float kRowStep = -90.0f;

// Accepts a null object and leaves one alone that is already in the wanted state.
void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

// Either function may be unset, so callers test it before the call.
RankingManagerOld::Links& RankingManagerOld::links() {
    static engine::RunStatic<Links> l;
    return *l;
}

RankingManagerOld::RankingManagerOld() {
    Message("SwitchTab", &RankingManagerOld::SwitchTab);
    Message("SaveUserName", &RankingManagerOld::SaveUserName);
    Message("TouchBackButton", &RankingManagerOld::TouchBackButton);
    Message("StartMessageWindow", &RankingManagerOld::StartMessageWindow);
    Message("StartIndexList", &RankingManagerOld::StartIndexList);
}

void RankingManagerOld::Start() {
    // The box is closed before the first list is asked for: a request that fails at once
    // (no server) opens the network error, which stays up.
    CloseMessageWindow();
    StartTab();
    StartUserName();
}

void RankingManagerOld::StartTab() {
    starRankingFlag = false;
    period = Period::Today;
    // The empty name matches no branch, so none of the early returns applies and the first list is
    // loaded. Passing "Today" would return at once, because the period already has that value.
    SwitchTab({});
}

void RankingManagerOld::StartUserName() {
    engine::UIInput* in = uiInput.get();
    SaveData* save = SaveData::instance.get();
    if (in && save) in->SetValue(save->data.userName);
}

void RankingManagerOld::Update() {
    // The network error (shown without the filter) closes on the next tap.
    GameObject* filter = touchFillter.get();
    // The loading box has the filter up, so a tap does not close it. The frame test is strict: for
    // an error opened in frame 120, a release in frame 120 is ignored and one in frame 121 closes
    // it.
    if (filter && !filter->activeSelf() && engine::Time::frameCount() > errorFrame &&
        engine::Input::GetMouseButtonUp(0))
        CloseMessageWindow();
}

void RankingManagerOld::SwitchTab(const std::string& tabName) {
    // The three sources are tabs of one row: choosing one leaves the others, the stored
    // scores included.
    if (tabName == "Local") {
        // Choosing the tab already shown sends no second request.
        if (localFlag) return;
        localFlag = true;
        starRankingFlag = false;  // the own rank comes from the world list
    } else if (tabName == "Star") {
        // SwitchTab sets at most one of the two flags; World is the state with neither set. Any
        // new source has to clear both.
        if (starRankingFlag && !localFlag) return;
        starRankingFlag = true;
        localFlag = false;
    } else if (tabName == "World") {
        if (!starRankingFlag && !localFlag) return;
        starRankingFlag = false;
        localFlag = false;
    } else if (tabName == "Yesterday" || tabName == "Today" || tabName == "All") {
        Period p = tabName == "Yesterday" ? Period::Yesterday
                   : tabName == "Today"   ? Period::Today
                                          : Period::All;
        // The stored scores have no period, so the period tabs do nothing while Local is chosen.
        if (localFlag || period == p) return;
        period = p;
    }
    // The widgets are matched by position, so their order here must follow the struct that
    // ShowTabs takes, not the order of the fields in this class.
    ranking_parts::ShowTabs(
        {starFilter.get(), worldFilter.get(), periodEntity.get(), selfRankEntity.get(),
         yesterdayFilter.get(), todayFilter.get(), allFillter.get(), localFilter.get()},
        starRankingFlag, static_cast<int>(period), localFlag);
    // Local has starRankingFlag cleared and so loads the world list of the stored period, which
    // brings the own rank.
    if (starRankingFlag)
        LoadWebDataStar();
    else
        LoadWebData();
}

// Fields are a flat run of name, value, name, value, and are taken by copy so that the country can
// go in front. World for today becomes country_code, the country, period, 1, battle_category, 1,
// sort_type, 2.
void RankingManagerOld::Request(const std::string& endpoint, std::vector<std::string> fields) {
    fields.insert(fields.begin(), {"country_code", Global::country});
    operation = ranking_parts::RequestList(
        this, endpoint, fields, [this](JsonOperation& a) { LoadWebDataSuccess(a); },
        [this] { LoadWebDataFailure(); },
        [this] { OpenMessageWindow(ranking_parts::LoadingText(), true); });
}

// The number of the enum value goes to the server, Yesterday as "2", so renumbering Period changes
// the request.
void RankingManagerOld::LoadWebData() {
    Request(URL::loadRankingList, {"period", std::to_string(static_cast<int>(period)),
                                   "battle_category", "1", "sort_type", "2"});
}

// No period is sent; the stored one counts again once World is chosen.
void RankingManagerOld::LoadWebDataStar() {
    Request(URL::loadStarRankingList, {"battle_category", "1", "sort_type", "2"});
}

// A rank of 0 or less, such as the initial -1, reads as out of range. Rank 12 with 3400 points
// gives "Your rank : [FFC300FF]12  [FFFFFFFF]3400pt".
std::string RankingManagerOld::SelfRankText(int rank, const std::string& points, bool japan) {
    if (japan)
        return rank <= 0 ? "現在の順位 : [FF0005FF]圏外   [FFFFFFFF]" + points + "pt"
                         : "現在の順位 : [FFC300FF]" + std::to_string(rank) + "位   [FFFFFFFF]" +
                               points + "pt";
    return rank <= 0
               ? "Your rank : [FF0005FF]out of range   [FFFFFFFF]" + points + "pt"
               : "Your rank : [FFC300FF]" + std::to_string(rank) + "  [FFFFFFFF]" + points + "pt";
}

void RankingManagerOld::LoadWebDataSuccess(JsonOperation& answer) {
    RankList* read = answer.GetJson<RankList>();
    if (!read) {
        // An answer that cannot be read is a failed load: say so rather than leave the
        // loading box up under its filter.
        LoadWebDataFailure();
        return;
    }
    // Stored before the rows are built, because CreateIndexList reads this member and, for Local,
    // overwrites its entries.
    rankList = *read;
    selfRank = rankList.userRank;
    selfPoint = std::to_string(rankList.userPoint);
    if (engine::UILabel* l = selfRankLabel.get())
        l->text = SelfRankText(selfRank, selfPoint, Global::country == "JP");
    Show(selfRankEntity.get(), true);
    CreateIndexList();
    CloseMessageWindow();
    // Offset and position are reset together, so the new list does not inherit the scroll of the
    // old one.
    if (engine::UIPanel* p = dragPanel.get()) {
        p->clipOffset = {0, 0};
        p->clipCenter.y = -44;
        p->transform()->SetLocalPosition({});
    }
}

// The rows and rank of the last good answer stay as they are behind the error.
void RankingManagerOld::LoadWebDataFailure() {
    OpenMessageWindow(ranking_parts::NetworkErrorText(), false);
    errorFrame = engine::Time::frameCount();
}

void RankingManagerOld::CreateIndexList() {
    ranking_parts::DestroyRows(indexList);
    RankingIndex* tmpl = indexOriginal.get();
    if (!tmpl) return;
    GameObject* t = tmpl->gameObject();
    // The template is active only while rows are copied from it; hidden again below, it does not
    // appear as a row itself.
    Show(t, true);
    if (localFlag) {
        // Starts from an empty list, so no server entry is left among the local ones, even without
        // save data.
        rankList.rankList.emplace();
        if (SaveData* save = SaveData::instance.get()) {
            int i = 0;
            for (const Tbl_Score& s : save->GetScore()) {
                RankList::Rank r;
                r.point = s.Score;
                r.userName = s.Name;
                r.countryCode = s.CountryCode;
                r.insertTime = s.InsertTime;
                r.rankNo = i++;
                rankList.rankList->push_back(std::move(r));
            }
        }
    }
    const int n = rankList.rankList ? static_cast<int>(rankList.rankList->size()) : 0;
    for (int i = 0; i < n; ++i) {
        const RankList::Rank& entry = (*rankList.rankList)[static_cast<size_t>(i)];
        // A skipped entry still uses up its index: points of 500, 0 and 300 give rows numbered 1
        // and 3.
        if (entry.point == 0) continue;
        RankingIndex* row = ranking_parts::CopyRow(t, i, kRowStep);
        if (!row) continue;
        indexList.emplace_back(row);
        RankingIndex::SetPlain(row->playerName, entry.userName.value_or(""));
        RankingIndex::SetPlain(row->rank,
                               ranking_parts::Ordinal(i + 1, Language::IsJapanese(false)));
        RankingIndex::SetPlain(row->date, entry.insertTime.value_or(""));
        const std::string points = std::to_string(entry.point);
        RankingIndex::SetPlain(row->point, starRankingFlag ? "★" + points : points + "pt");
        row->SetCountry(entry.countryCode.value_or(""));
        // Medal numbers run against the mission value: 3 picks "medal_1_2" and 1 picks
        // "medal_3_2". At 0 the medal is hidden.
        if (engine::UISprite* medal = row->missionSprite.get()) {
            Show(medal->gameObject(), entry.mission > 0);
            if (entry.mission > 0)
                medal->spriteName = "medal_" + std::to_string(4 - entry.mission) + "_2";
        }
    }
    Show(t, false);
    ranking_parts::ShowEmptyList(emptyLabel.get(), indexList.empty());
    // The height counts skipped entries too, since they keep their place: 10 entries give 900.
    if (engine::UIPanel* p = dragPanel.get())
        if (auto* drag = p->gameObject()->GetComponentInParent<engine::UIDragPanel>())
            drag->contentHeight = -kRowStep * static_cast<float>(n);
}

void RankingManagerOld::OpenMessageWindow(const std::string& message, bool filter) {
    ranking_parts::OpenMessageBox(messageWindow.get(), touchFillter.get(), messageText.get(),
                                  message, filter);
}

void RankingManagerOld::CloseMessageWindow() {
    ranking_parts::CloseMessageBox(messageWindow.get(), touchFillter.get());
}

void RankingManagerOld::SaveUserName() {
    SaveData* save = SaveData::instance.get();
    if (!save) return;
    // The name is stored and saved before the sync is called, so the sync can find the new one.
    // Without an input field the old name is saved and the sync still runs.
    if (engine::UIInput* in = uiInput.get()) save->data.userName = in->value;
    save->Save();
    if (links().initUserStatus) links().initUserStatus();
}

void RankingManagerOld::TouchBackButton() {
    // The title scene is loaded whether or not the link is set.
    if (links().openMapKlondikeWindow) links().openMapKlondikeWindow();
    ShellLink::LoadScene("Title");
}
