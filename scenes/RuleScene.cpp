/*
 * Builds the rule explanation screen as two sibling panels under one RuleExplainManager: a menu of
 * buttons, and a description panel holding the pages. The pages are created up front, switched
 * off, and filed in three lists of the manager, one per set. Buttons reach the manager by messages
 * to the screen object that name a method and, where needed, a page set or local rule as text.
 * Those names are plain strings, so a method renamed in the manager must be renamed here too.
 */
#include "scenes/RuleScene.h"

#include <string>

#include "modes/HelpManager.h"
#include "modes/RuleExplainTexts.h"
#include "modes/ScreenParts.h"
#include "scenes/Registry.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using engine::Vector3;
using namespace screen_parts;

namespace {

// The description panel's frame (600 high) sits this high, so that the paging buttons under
// it stay clear of its rim and of the back button below them.
constexpr float kFrameY = 30;

// The language is read at the moment of the call, so the chosen text stays as it is once the scene
// is built.
std::string Pick(const char* jp, const char* en) {
    return Language::IsJapanese(false) ? jp : en;
}

// One page in the frame of the description panel: its sheet, named by set and number, with
// the page's heading under the sheet's band and its text below, in the player's language.
GameObject* Page(GameObject* parent, const std::string& name, const rule_explain::PageText& text) {
    // `name` serves both as the object's name and as the sprite name of the sheet, so it must
    // match a picture.
    GameObject* page = Object(parent, name);
    Sprite(page, "Picture", name, {0, kFrameY, 0}, 416, 560, 2);
    engine::UILabel* title = Label(page, "Title", {0, kFrameY + 192, 0}, text.title, 3, 26);
    title->color = kInk;
    title->width = 380;
    title->height = 40;
    title->overflow = engine::UILabel::Overflow::ShrinkContent;
    // The text fills the sheet below the heading, shrunk to fit it when it is long.
    PageWords(page, "Text", {0, kFrameY - 50, 0}, 376, 420, 3, text.body);
    // Pages lie on top of each other in the same frame, so each starts hidden until the manager
    // shows it.
    page->SetActive(false);
    return page;
}

// The page texts are looked up by the enum's values, so the build stops if a local rule is added
// to one side without the other.
static_assert(rule_explain::kLocalRulePages ==
              static_cast<int>(RuleExplainManager::LocalRule::MAX));

}  // namespace

void BuildRuleScene(engine::Scene&) {
    Screen s = ScreenRoot("Rule");
    GameObject* screen = s.screen;
    auto* m = screen->AddComponent<RuleExplainManager>();
    const bool jp = Language::IsJapanese(false);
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
        // Two columns, filled row by row: v = 0 is at (-108, 105), v = 1 at (108, 105) and v = 2
        // at (-108, 64). The step of 41 leaves a gap of 1 between the 40 high buttons.
        Vector3 at{-108 + 216 * static_cast<float>(v % 2), 105 - 41 * static_cast<float>(v / 2), 0};
        TouchMessage* b = Button(main, std::string(name) + "Button", "frame_1", at,
                                 {{screen, "SetLocalRule", name}}, {}, 206, 40);
        engine::UILabel* l =
            Label(b->gameObject(), "Label", {}, rule_explain::LocalRule(v, jp).title, 7, 18);
        l->width = 192;
        l->height = 34;
        l->overflow = engine::UILabel::Overflow::ShrinkContent;
    }
    m->mainPanel = main;

    GameObject* description = Object(screen, "DescriptionPanel");
    Sprite(description, "Frame", "window_frame", {0, kFrameY, 0}, 440, 600, 1);
    GameObject* pages = Object(description, "Pages");
    // Indices count from 0 but the sheets from 1, so i = 0 uses "rule_basic_1".
    for (int i = 0; i < rule_explain::kBasicPages; ++i)
        m->basicRulesList.emplace_back(
            Page(pages, "rule_basic_" + std::to_string(i + 1), rule_explain::BasicRule(i, jp)));
    for (int i = 0; i < rule_explain::kOperationPages; ++i)
        m->methodOfOperationList.emplace_back(
            Page(pages, "rule_operation_" + std::to_string(i + 1), rule_explain::Operation(i, jp)));
    // Filled in enum order, so the position in the list is the LocalRule value whose name the menu
    // button sends.
    for (int v = 0; v < static_cast<int>(RuleExplainManager::LocalRule::MAX); ++v)
        m->localRulesList.emplace_back(
            Page(pages, std::string("rule_local_") + RuleExplainManager::LocalRuleName(v),
                 rule_explain::LocalRule(v, jp)));
    // The frame ends at 30 - 300 = -270; the 48 high buttons at -302 start at -278, and the menu
    // button below them at -335.
    m->PageNum = Label(description, "PageNum", {0, -302, 0}, {}, 3, 24);
    Button(description, "BackPageButton", "bt_prev", {-170, -302, 0}, {{screen, "BackPage"}}, {},
           80, 48);
    Button(description, "NextPageButton", "bt_next", {170, -302, 0}, {{screen, "NextPage"}}, {}, 80,
           48);
    Button(description, "MenuButton", "bt_menu", {0, -360, 0}, {{screen, "DisplayMainPanel"}}, {},
           160, 50);
    description->SetActive(false);
    m->descriptionPanel = description;

    // Hangs on the screen rather than on a panel, so it stays when the panels are swapped.
    Button(screen, "BackButton", "bt_back", {-160, -360, 0}, {}, "Title", 120, 60);
}

DAIFUGO_SCENE("Rule", BuildRuleScene)
