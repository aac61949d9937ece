#include "scenes/RuleScene.h"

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
    Button(main, "BasicRuleButton", "tx_basic_rule_jp", {0, 250, 0},
           {{screen, "SwitchPage", "BasicRule"}});
    Button(main, "MethodOfOperationButton", "tx_method_of_operation_jp", {0, 160, 0},
           {{screen, "SwitchPage", "MethodOfOperation"}});
    Label(main, "LocalRuleCaption", {0, 90, 0}, Pick("ローカルルール", "Local rules"), 2, 24);
    for (int v = 0; v < static_cast<int>(RuleExplainManager::LocalRule::MAX); ++v) {
        const char* name = RuleExplainManager::LocalRuleName(v);
        Vector3 at{-120 + 240 * static_cast<float>(v % 2), 40 - 46 * static_cast<float>(v / 2), 0};
        TouchMessage* b = Button(main, std::string(name) + "Button", "frame_1", at,
                                 {{screen, "SetLocalRule", name}}, {}, 220, 40);
        Label(b->gameObject(), "Label", {}, name, 7, 16);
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
