// In Japanese the screens write Japanese: no English word on the record screen (tabs, rows,
// trophies), on the rule settings' switches, in the settings dialog, or in the present box and
// on the older ranking without a server (which say that it could not be reached). Names, codes and
// the game's own short marks (OK, FULL, pt ...) may stay.
#include <engine/Headless.h>
#include <engine/Prefs.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "LookChecks.h"
#include "RenderFixture.h"
#include "app/render/Art.h"
#include "app/render/SceneRenderer.h"
#include "data/SaveData.h"
#include "shop/GiftWindow.h"
#include "ui/MessageWindow.h"
#include "ui/ShellLink.h"
#include "ui/TouchMessage.h"

namespace {

using namespace engine;

// Runs of three or more Latin letters in `text`.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string w;
    for (char ch : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            w += ch;
            continue;
        }
        if (w.size() >= 3) out.push_back(w);
        w.clear();
    }
    return out;
}

class JapaneseWordsTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        rt->developmentBuild = false;
        Prefs::SetInt(Language::kTextKey, Language::kJapanese);
        Prefs::SetInt(Language::kButtonKey, Language::kJapanese);
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
        canvas = std::make_unique<render::OffscreenCanvas>(rendertest::SharedFonts());
        ASSERT_TRUE(canvas->ok()) << canvas->error();
        ASSERT_TRUE(rt->LoadScene("Start", LoadSceneMode::Single));
        ASSERT_TRUE(RunUntil(
            [&] { return rt->activeScene() && rt->activeScene()->name == "Title"; }, 64 * 30));
    }
    // The English words drawn on the picture now: the labels' texts and the lettering of the
    // pictures.
    std::set<std::string> EnglishWords() {
        static const std::set<std::string> kept = {"FULL", "CPU", "YOU", "English", "DEV", "BGM"};
        canvas->Draw(*rt);
        std::set<std::string> found;
        auto add = [&](const std::string& text) {
            for (const std::string& w : Words(text))
                if (!kept.count(w)) found.insert(w);
        };
        for (const auto& d : canvas->sceneRenderer()->drawnLabels()) add(d.label->StrippedText());
        for (UISprite* s : rt->FindObjectsOfType<UISprite>())
            if (s->isActiveAndEnabled() && s->finalAlpha() > 0.01f)
                add(render::DescribeSprite(s->spriteName, 'j').text);
        return found;
    }
    bool Tap(const std::string& name) {
        for (TouchMessage* t : rt->FindObjectsOfType<TouchMessage>())
            if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy()) {
                t->gameObject()->SendMessage("OnClick");
                return true;
            }
        return false;
    }
    std::unique_ptr<render::OffscreenCanvas> canvas;
};

TEST_F(JapaneseWordsTest, TheScreensAroundThePlayerWriteJapanese) {
    SaveData::instance->data.playTime = 5 * 3600 + 120;
    SaveData::instance->data.loginTotal = 12;
    HeadlessDriver::Run(*rt, 200);
    // The present box without a server says so, in place of an empty list.
    for (MessageWindow* w : rt->FindObjectsOfType<MessageWindow>()) w->SetOpenFlag(false);
    HeadlessDriver::Run(*rt, 64);
    ASSERT_TRUE(Tap("PresentButton"));
    HeadlessDriver::Run(*rt, 64);
    auto* gifts = rt->FindObjectOfType<GiftWinodw>();
    ASSERT_NE(gifts, nullptr);
    ASSERT_TRUE(gifts->errorLabel->gameObject()->activeInHierarchy());
    EXPECT_EQ(gifts->errorLabel->text, "通信に失敗しました。\nサーバーに接続できません。");
    looktest::ExpectFinishedPicture(*rt, *canvas, "Gifts_offline_jp");
    EXPECT_EQ(EnglishWords(), std::set<std::string>{}) << "the present box";
    gifts->messageWindow->SetOpenFlag(false);
    HeadlessDriver::Run(*rt, 64);
    ASSERT_TRUE(Tap("AndroidMoreButton"));
    HeadlessDriver::Run(*rt, 100);
    EXPECT_EQ(EnglishWords(), std::set<std::string>{}) << "the settings dialog";
    for (const char* scene : {"Record", "RuleSetting"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(rt->LoadScene(scene, LoadSceneMode::Single));
        HeadlessDriver::Run(*rt, 200);
        EXPECT_EQ(EnglishWords(), std::set<std::string>{});
        if (std::string(scene) == "Record") {
            ASSERT_TRUE(Tap("TrophyTab"));
            HeadlessDriver::Run(*rt, 16);
            EXPECT_EQ(EnglishWords(), std::set<std::string>{}) << "the trophies";
        }
    }
    // The older ranking without a server: its network error.
    ASSERT_TRUE(rt->LoadScene("Ranking", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 100);
    ASSERT_TRUE(Tap("OldRankingButton"));
    HeadlessDriver::Run(*rt, 64);
    EXPECT_EQ(EnglishWords(), std::set<std::string>{}) << "the older ranking";
}

}  // namespace
