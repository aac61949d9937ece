// In Japanese the screens write Japanese: no English word on the record screen (tabs, rows,
// trophies), on the rule settings' switches, in the settings dialog, or in the present box and
// on the older ranking without a server (which say that it could not be reached), nor on any
// other screen the render tests draw (the menus, the help pages, the table, the map with its
// windows, the stage, the room, the video's stand-in). Names, codes, the game's own short marks
// (OK, FULL, pt ...) and the joker's face may stay, and so do the ready window's "STAGE:" and
// "STAGE", which are the game's own words in both languages. In English the same screens write no
// Japanese: the help pages' headings, the stage's caption, the world's name and the video's
// stand-in.
#include <engine/Headless.h>
#include <engine/Prefs.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "LookChecks.h"
#include "RenderFixture.h"
#include "ads/VideoAds.h"
#include "app/render/Art.h"
#include "app/render/SceneRenderer.h"
#include "data/SaveData.h"
#include "shell/MainManager.h"
#include "shop/GiftWindow.h"
#include "ui/MessageWindow.h"
#include "ui/ShellLink.h"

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
        static const std::set<std::string> kept = {"FULL", "CPU", "YOU",   "English",
                                                   "DEV",  "BGM", "STAGE", "JOKER"};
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
    // The labels and lettering drawn now that hold Japanese letters (kana or kanji).
    std::set<std::string> JapaneseTexts() {
        canvas->Draw(*rt);
        std::set<std::string> found;
        auto add = [&](const std::string& text) {
            if (HasJapanese(text)) found.insert(text);
        };
        for (const auto& d : canvas->sceneRenderer()->drawnLabels()) add(d.label->StrippedText());
        for (UISprite* s : rt->FindObjectsOfType<UISprite>())
            if (s->isActiveAndEnabled() && s->finalAlpha() > 0.01f)
                add(render::DescribeSprite(s->spriteName, 'e').text);
        return found;
    }
    static bool HasJapanese(const std::string& text) {
        for (size_t i = 0; i + 2 < text.size(); ++i) {
            const auto b0 = static_cast<unsigned char>(text[i]);
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            if (b0 == 0xE3 && b1 >= 0x81 && b1 <= 0x83) return true;  // kana
            if (b0 >= 0xE4 && b0 <= 0xE9) return true;                // kanji
        }
        return false;
    }
    void SetLanguage(int language) {
        Prefs::SetInt(Language::kTextKey, language);
        Prefs::SetInt(Language::kButtonKey, language);
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(rt->LoadScene(scene, LoadSceneMode::Single));
        HeadlessDriver::Run(*rt, 200);
    }
    bool Tap(const std::string& name) { return looktest::Tap(*rt, name); }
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
    // The older ranking without a server: its network error. (A player with a name: the older
    // name dialog, which would ask first, speaks the device country's language.)
    SaveData::instance->data.userName = "たろう";
    ASSERT_TRUE(rt->LoadScene("Ranking", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 100);
    ASSERT_TRUE(Tap("OldRankingButton"));
    HeadlessDriver::Run(*rt, 64);
    EXPECT_EQ(EnglishWords(), std::set<std::string>{}) << "the older ranking";
}

// The screens of the render tests, each in Japanese with no English word and in English with
// no Japanese.
struct Moment {
    const char* name;
    const char* scene;
    std::vector<const char*> taps;  // buttons tapped after the scene has settled
};

const Moment kMoments[] = {
    {"title", "Title", {}},
    {"modes", "ModeSelect", {}},
    {"help page", "ModeSelect", {"HelpButton"}},
    {"collection", "ModeSelect", {"CollectionButton"}},
    {"rule list", "Rule", {}},
    {"ranking", "Ranking", {}},
    {"calendar", "DailyMission", {}},
    {"table", "Stage", {}},
    {"test table", "TestStage", {}},
    {"map", "StageSelect000", {}},
    {"map's worlds", "StageSelect000", {"WorldsButton"}},
    {"ready window", "StageSelect000", {"001"}},
    {"time attack", "StageSelect000", {"TimeAttackButton"}},
    {"map's shop", "StageSelect000", {"ShopButton"}},
    {"map's coins", "StageSelect000", {"CoinButton"}},
    {"stage", "PyramidStage", {}},
    {"room", "Cage", {}},
};

class EveryScreenTest : public JapaneseWordsTest, public testing::WithParamInterface<Moment> {};

TEST_P(EveryScreenTest, JapaneseWritesNoEnglishAndEnglishNoJapanese) {
    const Moment& m = GetParam();
    for (bool japanese : {true, false}) {
        SCOPED_TRACE(japanese ? "in Japanese" : "in English");
        SetLanguage(japanese ? Language::kJapanese : Language::kEnglish);
        Load(m.scene);
        for (const char* tap : m.taps) {
            ASSERT_TRUE(Tap(tap)) << tap;
            HeadlessDriver::Run(*rt, 64);
        }
        std::string shot = std::string("Words_") + m.name + (japanese ? "_jp" : "_en");
        std::replace(shot.begin(), shot.end(), ' ', '_');
        std::replace(shot.begin(), shot.end(), '\'', '_');
        looktest::ExpectFinishedPicture(*rt, *canvas, shot);
        if (japanese)
            EXPECT_EQ(EnglishWords(), std::set<std::string>{});
        else
            EXPECT_EQ(JapaneseTexts(), std::set<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenTest, testing::ValuesIn(kMoments),
                         [](const testing::TestParamInfo<Moment>& i) {
                             std::string n;
                             for (char ch : std::string(i.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
                             return n;
                         });

// The video's stand-in, shown while the phone plays a rewarded video.
TEST_F(JapaneseWordsTest, TheVideosStandInSpeaksTheTextLanguage) {
    for (bool japanese : {true, false}) {
        SCOPED_TRACE(japanese ? "in Japanese" : "in English");
        SetLanguage(japanese ? Language::kJapanese : Language::kEnglish);
        ASSERT_NE(MainManager::instance(), nullptr);
        VideoAdsManager* v = MainManager::instance()->videoAdsManager.get();
        ASSERT_NE(v, nullptr);
        v->gameObject()->SetActive(true);
        v->gameObject()->SendMessage("ResultCallback", engine::Value(std::string("Finished")));
        HeadlessDriver::Run(*rt, 2);
        ASSERT_TRUE(v->standIn->activeSelf());
        const std::string caption = v->standInCaption->text;
        EXPECT_EQ(caption, japanese ? "動画" : "VIDEO");
        if (japanese)
            EXPECT_TRUE(Words(caption).empty()) << caption;
        else
            EXPECT_FALSE(HasJapanese(caption)) << caption;
        HeadlessDriver::Run(*rt, 64 * 4);
        ASSERT_FALSE(v->standIn->activeSelf());
    }
}

}  // namespace
