#pragma once
// The help viewers and the mode select: the image help viewer (tabs of numbered page images
// in both languages, paged forward and back, with a read-to-end record in the preferences),
// the rule explanation screen (a main menu and three sets of pages, the local-rule pages also
// reachable by the rule's name) and the mode-select screen's controller.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "ui/InputWidgets.h"
#include "ui/MessageWindow.h"

class HelpManager : public engine::Component {
public:
    struct HelpStatus {
        std::string spriteNameJp = "help_jp_";
        std::string spriteNameEn = "help_jp_";
        int paperMax = 8;
        int paperNo = -1;  // page shown last, 1-based; 0 or less: none yet
        std::vector<engine::Ref<engine::UISprite>> tabSpriteList;
        std::vector<engine::Ref<engine::UILabel>> tabLabelList;
        std::string tabTextJp, tabTextEn;
    };

    std::vector<HelpStatus> helpStatusList;
    int statusIndex = 0;
    engine::Color tabColorOn = engine::Color::white();
    engine::Color tabColorOff = engine::Color::white();
    std::string HelpFlagKey = "HelpFlagKey";
    engine::Ref<ResourcesBytesLoader> resourcesBytesLoader;
    engine::Ref<engine::GameObject> helpPaper;
    engine::Ref<engine::UISprite> prevPaperButton, nextPaperButton;
    engine::Ref<engine::UILabel> pageIndexLabel;
    engine::Ref<engine::UILabel> endLabel;          // optional
    engine::Ref<engine::GameObject> endObject;      // optional
    engine::Ref<engine::GameObject> flagEndObject;  // optional
    engine::Ref<engine::UIPanel> endPanel;
    std::string paperName;

    HelpManager();

    // The current tab; none without tabs or with the index outside them.
    HelpStatus* HelpStatusNow();
    std::string SpriteNameJp();
    std::string SpriteNameEn();
    int PaperMax();
    int PaperNo();
    void SetPaperNo(int no);
    // The pages were read to the end once (writing false changes nothing).
    bool HelpFlag() const;
    void SetHelpFlag(bool value);

    void OpenHelp();
    void NextPaper();
    void PrevPaper();
    void EndPaper();
    void ChangeHelp(const std::string& stringIndex);
    void InitPaper();
    void SetPageIndex();
    void SetTabColor(int onIndex);

private:
    void LoadPage();
};

class RuleExplainManager : public engine::Component {
public:
    enum class Page { BasicRule = 0, MethodOfOperation = 1, LocalRule = 2 };
    enum class LocalRule {
        Revolution = 0,
        SequenceRevolution,
        CounterRevolution1,
        CounterRevolution2,
        CounterRevolution3,
        SuitLockRule,
        NumberLockRule,
        StrongLockRule,
        Restriction,
        TwoRestriction,
        JokerRestriction,
        ThreeOfTheSpadeRestriction,
        ThreeOfTheSpadeRule,
        DiscardForTens,
        Sequence,
        SequenceOverlap_1,
        SequenceOverlap_2,
        EightEnders,
        StopOfFours,
        backOfJacks,
        PassOfSevens,
        MAX
    };
    static const char* LocalRuleName(int value);

    // Open on the operation pages at the next start; nothing in the game sets it.
    static bool& openTutorial;

    int pageNum = 0;
    Page page = Page::BasicRule;
    engine::Ref<engine::UILabel> PageNum;
    std::vector<engine::Ref<engine::GameObject>> basicRulesList, methodOfOperationList,
        localRulesList;
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> descriptionPanel;
    engine::Ref<engine::GameObject> displayObject;

    RuleExplainManager();

    void DisplayMainPanel();
    void SwitchPage(const std::string& pageName);
    void SetLocalRule(const std::string& pageName);
    void NextPage();
    void BackPage();
    void HidePage();
    void DisplayPage();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::GameObject>>& CurrentList();
};

class ModeSelectManager : public engine::Component {
public:
    engine::Ref<MessageWindow> window;
    float openTimer = 0.2f;

    ModeSelectManager();
    void SetRankingToTitle();
    void FacebookLoginFinish();
    void InitStageButton() {}

    void Start() override;
    void Update() override;
};
