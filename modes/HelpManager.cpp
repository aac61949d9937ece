/*
 * Runs a tabbed help reader, a rule-explanation panel with three sets of pages, and a mode screen
 * whose window opens after a delay. The constructors register handlers by name, so button messages
 * drive most of the flow. In the help reader the current tab supplies the sprite name and page
 * number, from which one page at a time is loaded. The rule panel instead switches ready-made
 * objects on and off, with `page` choosing the list and `pageNum` the entry in it. The help-seen
 * flag is kept in Prefs, while `openTutorial` is process-wide and is used up by the next Start.
 */
#include "modes/HelpManager.h"

#include <engine/Prefs.h>
#include <engine/RunStatic.h>
#include <engine/Runtime.h>
#include <engine/Time.h>

#include "data/TextFormat.h"
#include "net/RankingManager.h"
#include "shell/MainManager.h"
#include "shop/ObjectState.h"
#include "ui/ShellLink.h"

// ---- HelpManager ------------------------------------------------------------------------

HelpManager::HelpManager() {
    Message("OpenHelp", &HelpManager::OpenHelp);
    Message("NextPaper", &HelpManager::NextPaper);
    Message("PrevPaper", &HelpManager::PrevPaper);
    Message("EndPaper", &HelpManager::EndPaper);
    Message("ChangeHelp", &HelpManager::ChangeHelp);
}

// The current tab, or null when `statusIndex` is outside the list; the accessors below then answer
// with an empty name or 0. The pointer refers into `helpStatusList`, so don't keep it across a
// change to that list.
HelpManager::HelpStatus* HelpManager::HelpStatusNow() {
    if (statusIndex < 0 || statusIndex >= static_cast<int>(helpStatusList.size())) return nullptr;
    return &helpStatusList[static_cast<size_t>(statusIndex)];
}

std::string HelpManager::SpriteNameJp() {
    HelpStatus* s = HelpStatusNow();
    return s ? s->spriteNameJp : std::string();
}

std::string HelpManager::SpriteNameEn() {
    HelpStatus* s = HelpStatusNow();
    return s ? s->spriteNameEn : std::string();
}

int HelpManager::PaperMax() {
    HelpStatus* s = HelpStatusNow();
    return s ? s->paperMax : 0;
}

int HelpManager::PaperNo() {
    HelpStatus* s = HelpStatusNow();
    return s ? s->paperNo : 0;
}

// The page number lives in the tab's own record, so a tab left on page 3 reopens on page 3.
void HelpManager::SetPaperNo(int no) {
    if (HelpStatus* s = HelpStatusNow()) s->paperNo = no;
}

// A key that was never stored reads as 0, so this is false until a 1 has been saved.
bool HelpManager::HelpFlag() const {
    return engine::Prefs::GetInt(HelpFlagKey, 0) == 1;
}

void HelpManager::SetHelpFlag(bool value) {
    if (value) engine::Prefs::SetInt(HelpFlagKey, 1);
}

void HelpManager::OpenHelp() {
    // The target panel is set before InitPaper, which already loads a page through this loader.
    if (resourcesBytesLoader) resourcesBytesLoader->uiPanel = endPanel;
    InitPaper();
    if (endLabel) endLabel->text = MainManager::Japanese(false) ? "閉じる" : "Close";
    if (flagEndObject) SetActiveIf(flagEndObject.get(), HelpFlag());
}

// Shows the current tab at its remembered page. `paperName` has to be refreshed before LoadPage,
// which builds the resource name from it; a page number of 0 or less becomes 1, as pages count
// from 1.
void HelpManager::InitPaper() {
    SetActiveIf(helpPaper.get(), true);
    paperName = MainManager::Japanese(false) ? SpriteNameJp() : SpriteNameEn();
    if (PaperNo() <= 0) SetPaperNo(1);
    LoadPage();
    SetPageIndex();
    SetTabColor(statusIndex);
}

void HelpManager::LoadPage() {
    // The page number is appended without padding: page 2 of a paper named "abc" loads "abc2".
    if (resourcesBytesLoader) resourcesBytesLoader->Set(paperName + std::to_string(PaperNo()));
}

// Matches the buttons to the position: at 1/3 only the next button shows, at 2/3 both arrows, and
// at 3/3 the previous button together with `endObject`.
void HelpManager::SetPageIndex() {
    int no = PaperNo();
    int max = PaperMax();
    if (pageIndexLabel) pageIndexLabel->text = std::to_string(no) + "/" + std::to_string(max);
    if (endObject) SetActiveIf(endObject.get(), no == max);
    if (prevPaperButton) SetActiveIf(prevPaperButton->gameObject(), no > 1);
    if (nextPaperButton) SetActiveIf(nextPaperButton->gameObject(), no < max);
}

void HelpManager::SetTabColor(int onIndex) {
    bool japaneseButtons = MainManager::Japanese(true);
    for (size_t i = 0; i < helpStatusList.size(); ++i) {
        HelpStatus& tab = helpStatusList[i];
        engine::Color c = static_cast<int>(i) == onIndex ? tabColorOn : tabColorOff;
        for (auto& s : tab.tabSpriteList)
            if (s) s->color = c;
        for (auto& l : tab.tabLabelList) {
            if (!l) continue;
            l->color = c;
            l->text = japaneseButtons ? tab.tabTextJp : tab.tabTextEn;
        }
    }
}

void HelpManager::NextPaper() {
    // Clamped to the last page, so on page 3 of 3 another press stays at 3 and loads the same page
    // again.
    SetPaperNo(std::min(PaperNo() + 1, PaperMax()));
    SetPageIndex();
    LoadPage();
}

void HelpManager::PrevPaper() {
    SetPaperNo(std::max(PaperNo() - 1, 1));
    SetPageIndex();
    LoadPage();
}

void HelpManager::EndPaper() {
    // Stored before the paper is hidden; from the next OpenHelp on, `flagEndObject` is shown.
    engine::Prefs::SetInt(HelpFlagKey, 1);
    SetActiveIf(helpPaper.get(), false);
}

// The tab index arrives as text. Text that is not a number, the tab already open and an index
// outside the list are all ignored, which keeps `statusIndex` valid for HelpStatusNow.
void HelpManager::ChangeHelp(const std::string& stringIndex) {
    std::optional<int> index = textformat::ParseInt(stringIndex);
    if (!index || *index == statusIndex) return;
    if (*index < 0 || *index >= static_cast<int>(helpStatusList.size())) return;
    statusIndex = *index;
    InitPaper();
}

// ---- RuleExplainManager -----------------------------------------------------------------

namespace {
engine::RunStatic<bool> theOpenTutorial;
}  // namespace

// Bound during static initialisation, which follows definition order within a source file, so
// `theOpenTutorial` must stay defined above this line.
bool& RuleExplainManager::openTutorial = *theOpenTutorial;

namespace {

// Indexed by the LocalRule value, which is also the page index in `localRulesList`. Order and
// spelling both matter: SetLocalRule compares these texts exactly, and the table needs an entry
// for each value below LocalRule::MAX.
const char* const kLocalRuleNames[] = {
    "Revolution",          "SequenceRevolution", "CounterRevolution1", "CounterRevolution2",
    "CounterRevolution3",  "SuitLockRule",       "NumberLockRule",     "StrongLockRule",
    "Restriction",         "TwoRestriction",     "JokerRestriction",   "ThreeOfTheSpadeRestriction",
    "ThreeOfTheSpadeRule", "DiscardForTens",     "Sequence",           "SequenceOverlap_1",
    "SequenceOverlap_2",   "EightEnders",        "StopOfFours",        "backOfJacks",
    "PassOfSevens",
};
}  // namespace

const char* RuleExplainManager::LocalRuleName(int value) {
    if (value < 0 || value >= static_cast<int>(LocalRule::MAX)) return "MAX";
    return kLocalRuleNames[value];
}

RuleExplainManager::RuleExplainManager() {
    Message("DisplayMainPanel", &RuleExplainManager::DisplayMainPanel);
    Message("SwitchPage", &RuleExplainManager::SwitchPage);
    Message("SetLocalRule", &RuleExplainManager::SetLocalRule);
    Message("NextPage", &RuleExplainManager::NextPage);
    Message("BackPage", &RuleExplainManager::BackPage);
    Message("HidePage", &RuleExplainManager::HidePage);
    Message("DisplayPage", &RuleExplainManager::DisplayPage);
}

std::vector<engine::Ref<engine::GameObject>>& RuleExplainManager::CurrentList() {
    switch (page) {
        case Page::MethodOfOperation:
            return methodOfOperationList;
        case Page::LocalRule:
            return localRulesList;
        default:
            return basicRulesList;
    }
}

void RuleExplainManager::Awake() {
    if (MainManager* m = MainManager::instance()) m->AllSpriteTranslationInit();
}

void RuleExplainManager::Start() {
    pageNum = 0;
    // The main panel comes first because SwitchPage, through DisplayPage, hides it again when the
    // tutorial is wanted.
    DisplayMainPanel();
    if (openTutorial) {
        SwitchPage("MethodOfOperation");
        // Cleared once used, so a later visit starts at the main panel unless the flag is set
        // again.
        openTutorial = false;
    }
}

void RuleExplainManager::Update() {
    if (PageNum)
        PageNum->text = std::to_string(pageNum + 1) + "/" + std::to_string(CurrentList().size());
}

void RuleExplainManager::DisplayMainPanel() {
    SetActiveIf(mainPanel.get(), true);
    HidePage();
    SetActiveIf(descriptionPanel.get(), false);
}

void RuleExplainManager::SwitchPage(const std::string& pageName) {
    pageNum = 0;
    if (pageName == "BasicRule") {
        page = Page::BasicRule;
    } else if (pageName == "MethodOfOperation") {
        page = Page::MethodOfOperation;
    } else {
        return;
    }
    DisplayPage();
}

// Opens the page of a rule by its name: "Sequence" is entry 14 of the table, so `pageNum` becomes
// 14.
void RuleExplainManager::SetLocalRule(const std::string& pageName) {
    page = Page::LocalRule;
    for (int v = 0; v < static_cast<int>(LocalRule::MAX); ++v) {
        if (pageName != kLocalRuleNames[v]) continue;
        pageNum = v;
        if (v < static_cast<int>(localRulesList.size()))
            SetActiveIf(localRulesList[static_cast<size_t>(v)].get(), true);
        DisplayPage();
        return;
    }
}

void RuleExplainManager::HidePage() {
    SetActiveIf(displayObject.get(), false);
}

void RuleExplainManager::DisplayPage() {
    auto& list = CurrentList();
    // A set without that page shows nothing.
    if (pageNum < 0 || pageNum >= static_cast<int>(list.size())) return;
    // Remembered so that HidePage can later switch off exactly this object.
    displayObject = list[static_cast<size_t>(pageNum)];
    SetActiveIf(displayObject.get(), true);
    SetActiveIf(mainPanel.get(), false);
    SetActiveIf(descriptionPanel.get(), true);
}

// HidePage must run before DisplayPage, which overwrites `displayObject`; in the other order the
// new page would be hidden and the old one left showing.
void RuleExplainManager::NextPage() {
    HidePage();
    int n = static_cast<int>(CurrentList().size());
    // Wraps from the last page to the first: with 5 pages, 4 goes to 0. An empty list also gives
    // 0, and DisplayPage then shows nothing.
    pageNum = pageNum + 1 >= n ? 0 : pageNum + 1;
    DisplayPage();
}

void RuleExplainManager::BackPage() {
    HidePage();
    int n = static_cast<int>(CurrentList().size());
    // Wraps from the first page to the last: with 5 pages, 0 goes to 4. The max keeps an empty
    // list at 0 instead of -1.
    pageNum = pageNum - 1 < 0 ? std::max(n - 1, 0) : pageNum - 1;
    DisplayPage();
}

// ---- ModeSelectManager ------------------------------------------------------------------

ModeSelectManager::ModeSelectManager() {
    Message("SetRankingToTitle", &ModeSelectManager::SetRankingToTitle);
    Message("FacebookLoginFinish", &ModeSelectManager::FacebookLoginFinish);
    Message("InitStageButton", &ModeSelectManager::InitStageButton);
}

void ModeSelectManager::Start() {
    if (window) SetActiveIf(window->gameObject(), false);
}

// Counts `openTimer` down by frame time while the window reports itself closed and opens it once
// the timer reaches 0; without a window, or with it open, the timer stands still.
void ModeSelectManager::Update() {
    MessageWindow* w = window.get();
    if (!w || w->openFlag()) return;
    openTimer -= engine::Time::deltaTime();
    if (openTimer <= 0) w->SetOpenFlag(true);
}

void ModeSelectManager::SetRankingToTitle() {
    RankingManager::stageSelectToRankingFlag = false;
}

void ModeSelectManager::FacebookLoginFinish() {
    ShellLink::LoadScene("StageSelect000");
}
