#include "scenes/RuleScene.h"

#include <iterator>
#include <string>

#include "modes/HelpManager.h"
#include "modes/ScreenParts.h"
#include "scenes/Registry.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using engine::Vector3;
using namespace screen_parts;

namespace {

constexpr int kBasicPages = 6;
constexpr int kOperationPages = 5;

std::string Pick(const char* jp, const char* en) {
    return Language::IsJapanese(false) ? jp : en;
}

// The local rules' titles on the help list, as the rule settings name them, in the order of
// RuleExplainManager::LocalRule.
struct RuleTitle {
    const char* jp;
    const char* en;
};
const RuleTitle kLocalRuleTitles[] = {
    {"革命", "Revolution"},
    {"階段革命", "Sequence revolution"},
    {"革命返し（遅延）", "Counter-revolution: Delay"},
    {"革命返し（即時）", "Counter-revolution: Immediately"},
    {"革命返し（なんでも）", "Counter-revolution: What ever"},
    {"縛り", "Suit lock rule"},
    {"数字縛り", "Number lock rule"},
    {"激縛り", "Intense lock rule"},
    {"禁止あがり", "Forbidden last card"},
    {"2あがり禁止", "Go out with two"},
    {"ジョーカーあがり禁止", "Go out with Joker"},
    {"スペ3あがり禁止", "Go out with three of spades"},
    {"スペ3返し", "Three of spades rule"},
    {"10捨て", "Discard for tens"},
    {"階段", "Sequence"},
    {"階段の強さ（重なる）", "The rank of sequence: Overlap"},
    {"階段の強さ（重ならない）", "The rank of sequence: No overlap"},
    {"8切り", "Eight enders"},
    {"4止め", "Stop of fours"},
    {"11バック", "Jack back"},
    {"7渡し", "Pass of sevens"},
};
static_assert(std::size(kLocalRuleTitles) ==
              static_cast<size_t>(RuleExplainManager::LocalRule::MAX));

// One page: its picture, named by set and number, in the frame of the description panel.
GameObject* Page(GameObject* parent, const std::string& name) {
    GameObject* page = Object(parent, name);
    Sprite(page, "Picture", name, {0, 20, 0}, 440, 560, 2);
    page->SetActive(false);
    return page;
}

}  // namespace

void BuildRuleScene(engine::Scene&) {
    Screen s = ScreenRoot("Rule");
    GameObject* screen = s.screen;
    auto* m = screen->AddComponent<RuleExplainManager>();
    Sprite(screen, "Background", "rule_bg", {}, 480, 800, 0);

    GameObject* main = Object(screen, "MainPanel");
    Button(main, "BasicRuleButton", "bt_basic_rule", {0, 300, 0},
           {{screen, "SwitchPage", "BasicRule"}});
    Button(main, "MethodOfOperationButton", "bt_method_of_operation", {0, 220, 0},
           {{screen, "SwitchPage", "MethodOfOperation"}});
    engine::UILabel* caption =
        Label(main, "LocalRuleCaption", {0, 150, 0}, Pick("ローカルルール", "Local rules"), 2, 24);
    caption->width = 300;
    caption->height = 36;
    caption->overflow = engine::UILabel::Overflow::ShrinkContent;
    for (int v = 0; v < static_cast<int>(RuleExplainManager::LocalRule::MAX); ++v) {
        const char* name = RuleExplainManager::LocalRuleName(v);
        Vector3 at{-108 + 216 * static_cast<float>(v % 2), 105 - 41 * static_cast<float>(v / 2), 0};
        TouchMessage* b = Button(main, std::string(name) + "Button", "frame_1", at,
                                 {{screen, "SetLocalRule", name}}, {}, 206, 40);
        const RuleTitle& t = kLocalRuleTitles[v];
        engine::UILabel* l = Label(b->gameObject(), "Label", {}, Pick(t.jp, t.en), 7, 18);
        l->width = 192;
        l->height = 34;
        l->overflow = engine::UILabel::Overflow::ShrinkContent;
    }
    m->mainPanel = main;

    GameObject* description = Object(screen, "DescriptionPanel");
    Sprite(description, "Frame", "window_frame", {0, 20, 0}, 460, 600, 1);
    GameObject* pages = Object(description, "Pages");
    for (int i = 1; i <= kBasicPages; ++i)
        m->basicRulesList.emplace_back(Page(pages, "rule_basic_" + std::to_string(i)));
    for (int i = 1; i <= kOperationPages; ++i)
        m->methodOfOperationList.emplace_back(Page(pages, "rule_operation_" + std::to_string(i)));
    for (int v = 0; v < static_cast<int>(RuleExplainManager::LocalRule::MAX); ++v)
        m->localRulesList.emplace_back(
            Page(pages, std::string("rule_local_") + RuleExplainManager::LocalRuleName(v)));
    m->PageNum = Label(description, "PageNum", {0, -300, 0}, {}, 3, 24);
    Button(description, "BackPageButton", "bt_prev", {-170, -300, 0}, {{screen, "BackPage"}}, {},
           80, 60);
    Button(description, "NextPageButton", "bt_next", {170, -300, 0}, {{screen, "NextPage"}}, {}, 80,
           60);
    Button(description, "MenuButton", "bt_menu", {0, -360, 0}, {{screen, "DisplayMainPanel"}}, {},
           160, 50);
    description->SetActive(false);
    m->descriptionPanel = description;

    Button(screen, "BackButton", "bt_back", {-160, -360, 0}, {}, "Title", 120, 60);
}

DAIFUGO_SCENE("Rule", BuildRuleScene)
