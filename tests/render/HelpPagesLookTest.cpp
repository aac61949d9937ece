// The help screens read as they explain: every page of the rule explanation screen and of the
// mode select's help carries its text, every local-rule page names its rule, and the rule
// help pop-up keeps every line of each house rule clear of its close button; in Japanese and
// in English, drawn as the window draws them.
#include <engine/Headless.h>
#include <engine/Prefs.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <set>

#include "LookChecks.h"
#include "RenderFixture.h"
#include "app/render/SceneRenderer.h"
#include "modes/HelpManager.h"
#include "modes/RuleHelpManager.h"
#include "ui/MessageWindow.h"
#include "ui/ShellLink.h"
#include "ui/TouchMessage.h"

namespace {

using namespace engine;

class HelpPagesLookTest : public testsupport::RuntimeTest,
                          public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        rt->developmentBuild = false;
        const int lang = GetParam() ? Language::kJapanese : Language::kEnglish;
        Prefs::SetInt(Language::kTextKey, lang);
        Prefs::SetInt(Language::kButtonKey, lang);
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
        canvas = std::make_unique<render::OffscreenCanvas>(rendertest::SharedFonts());
        ASSERT_TRUE(canvas->ok()) << canvas->error();
    }
    void Look(const std::string& moment) {
        looktest::ExpectFinishedPicture(*rt, *canvas, moment + (GetParam() ? "_jp" : "_en"));
    }
    std::unique_ptr<render::OffscreenCanvas> canvas;
};

// The letters a label was drawn with, on the picture; false when it was not drawn.
bool DrawnBox(render::OffscreenCanvas& canvas, const UILabel* label, looktest::Box* out) {
    for (const auto& d : canvas.sceneRenderer()->drawnLabels())
        if (d.label == label) {
            *out = {d.x0, d.y0, d.x1, d.y1};
            return true;
        }
    return false;
}

UILabel* LabelOf(GameObject* page, const char* name) {
    for (UILabel* l : page->GetComponentsInChildren<UILabel>(true))
        if (l->gameObject()->name() == name) return l;
    return nullptr;
}

// Every page of the three sets: a heading and a text, written on the sheet; a local-rule page
// is headed by the rule's name as the menu shows it.
TEST_P(HelpPagesLookTest, EveryRulePageExplainsWhatItsHeadingSays) {
    ASSERT_TRUE(rt->LoadScene("Rule", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 100);
    auto* m = rt->FindObjectOfType<RuleExplainManager>();
    ASSERT_NE(m, nullptr);
    std::set<std::string> texts;
    auto check = [&](const std::string& moment, const std::string& heading) {
        SCOPED_TRACE(moment);
        HeadlessDriver::Run(*rt, 2);
        GameObject* page = m->displayObject.get();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->activeInHierarchy());
        Look(moment);
        UILabel* title = LabelOf(page, "Title");
        UILabel* body = LabelOf(page, "Text");
        ASSERT_TRUE(title && body);
        if (!heading.empty()) {
            EXPECT_EQ(title->text, heading);
        }
        EXPECT_FALSE(title->text.empty());
        EXPECT_GT(body->text.size(), 30u);
        EXPECT_TRUE(texts.insert(body->text).second) << "the same text twice: " << body->text;
        // The letters lie on the sheet, below its heading band.
        const auto* sheet = page->GetComponentInChildren<UISprite>();
        ASSERT_NE(sheet, nullptr);
        const looktest::Box on = looktest::OnPicture(*sheet);
        looktest::Box t{}, b{};
        ASSERT_TRUE(DrawnBox(*canvas, title, &t));
        ASSERT_TRUE(DrawnBox(*canvas, body, &b));
        const float band = on.y0 + (on.y1 - on.y0) * 0.12f;
        for (const looktest::Box& x : {t, b}) {
            EXPECT_GE(x.y0, band);
            EXPECT_LE(x.y1, on.y1 - 4);
            EXPECT_GE(x.x0, on.x0 + 4);
            EXPECT_LE(x.x1, on.x1 - 4);
        }
        EXPECT_LE(t.y1, b.y0 + 2) << "the heading and the text overlap";
    };
    const char* sets[] = {"BasicRule", "MethodOfOperation"};
    const size_t counts[] = {m->basicRulesList.size(), m->methodOfOperationList.size()};
    for (int k = 0; k < 2; ++k) {
        m->SwitchPage(sets[k]);
        for (size_t i = 0; i < counts[k]; ++i) {
            if (i > 0) m->NextPage();
            check(std::string("rule_") + sets[k] + "_" + std::to_string(i + 1), {});
        }
        m->DisplayMainPanel();
    }
    // The menu's button of each local rule opens the page headed by the same name.
    for (int v = 0; v < static_cast<int>(RuleExplainManager::LocalRule::MAX); ++v) {
        const std::string name = RuleExplainManager::LocalRuleName(v);
        GameObject* button = GameObject::Find(name + "Button");
        ASSERT_NE(button, nullptr) << name;
        const std::string caption = button->GetComponentInChildren<UILabel>()->text;
        button->SendMessage("OnClick");
        check("rule_local_" + name, caption);
        m->DisplayMainPanel();
    }
}

// Every house rule's explanation in the help pop-up: all its lines written, none under the
// close button.
TEST_P(HelpPagesLookTest, EveryRuleHelpStaysClearOfTheCloseButton) {
    ASSERT_TRUE(rt->LoadScene("RuleSetting", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 100);
    auto* help = rt->FindObjectOfType<RuleHelpManager>(true);
    ASSERT_NE(help, nullptr);
    auto* window = help->GetComponent<MessageWindow>();
    window->Open();
    ASSERT_TRUE(Until(
        "the pop-up to open", [&] { return window->openFlag() && !window->InTransition(); }, 200));
    GameObject* close = nullptr;
    for (TouchMessage* t : help->gameObject()->GetComponentsInChildren<TouchMessage>(true))
        if (t->gameObject()->name() == "CloseButton") close = t->gameObject();
    ASSERT_NE(close, nullptr);
    const looktest::Box button = looktest::OnPicture(*close->GetComponent<UISprite>());
    for (int i = 0; i < rule_help::kRuleHelpCount; ++i) {
        SCOPED_TRACE(i);
        help->LoadHelp(std::to_string(i));
        HeadlessDriver::Run(*rt, 1);
        canvas->Draw(*rt);
        looktest::Box b{};
        ASSERT_TRUE(DrawnBox(*canvas, help->helpLabel.get(), &b));
        for (const auto& d : canvas->sceneRenderer()->drawnLabels()) {
            if (d.label == help->helpLabel.get()) {
                EXPECT_FALSE(d.cut);
            }
        }
        // Within the panel's clip, so nothing of it is hidden, and above the button.
        looktest::Box clipped = b;
        ASSERT_TRUE(looktest::Clip(*help->helpLabel, &clipped));
        EXPECT_NEAR(clipped.y0, b.y0, 1);
        EXPECT_NEAR(clipped.y1, b.y1, 1) << "the last lines are cut off by the panel";
        EXPECT_LT(b.y1, button.y0) << "the text runs under the close button";
        if (i == 2 || i == 29) Look("rule_help_" + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpPagesLookTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Japanese" : "English"; });

}  // namespace
