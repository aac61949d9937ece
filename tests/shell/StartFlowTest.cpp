// The start of the game: the start scene's objects, their order, the hand-over to the title
// and the language choice of a first run.
#include <engine/Widgets.h>

#include "ShellTestSupport.h"

namespace shelltest {
namespace {

using StartFlowTest = ShellTest;

TEST_F(StartFlowTest, RecordIsLoadedBeforeTheMainManagerStarts) {
    // A previous run left four logins and three lives in the database.
    LoadStart();
    Record().loginTotal = 3;
    Record().chancePoint = 3;
    Record().addChanceTimer = 500;
    ASSERT_TRUE(SaveData::instance->Save());
    Restart();

    LoadStart();
    Frames(1);  // the start steps
    // The main manager counted this start on top of the stored count, so the record was
    // already in memory when it started.
    EXPECT_EQ(Record().loginTotal, 4);
    EXPECT_EQ(Record().chancePoint, 3);
}

TEST_F(StartFlowTest, StartSceneRequestsTitleOnceOnItsSecondFrame) {
    LoadStart();
    StartManager* start = engine::FindObjectOfType<StartManager>();
    ASSERT_NE(start, nullptr);
    Frames(1);  // first frame of the start screen
    EXPECT_TRUE(SceneManager2::instance()->nextSceneName.empty());
    Frames(1);  // second frame
    EXPECT_EQ(SceneManager2::instance()->nextSceneName, "Title");
    EXPECT_TRUE(BlockerUp());
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Title"; }));
    EXPECT_EQ(engine::FindObjectOfType<StartManager>(), nullptr);
}

TEST_F(StartFlowTest, ProcessWideObjectsSurviveTheChangeToTitle) {
    ReachTitle();
    EXPECT_NE(SaveData::instance.get(), nullptr);
    EXPECT_NE(MainManager::instance(), nullptr);
    EXPECT_NE(SceneManager2::instance(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<TitleManager>(), nullptr);
    EXPECT_FALSE(BlockerUp());
    EXPECT_EQ(Audio().Played(), std::vector<std::string>{"bgm_map"});  // not restarted
}

struct CountryCase {
    const char* name;
    const char* country;
    int language;
};

class FirstRunLanguageTest : public ShellTest, public ::testing::WithParamInterface<CountryCase> {};

TEST_P(FirstRunLanguageTest, ChosenFromTheDeviceCountry) {
    std::string country = GetParam().country;
    SaveData::hooks.countryCode = [country] { return country; };
    ReachTitle();
    EXPECT_EQ(engine::Prefs::GetInt(MainManager::settingLanguageKey, -1), GetParam().language);
    EXPECT_EQ(engine::Prefs::GetInt(MainManager::settingButtonLanguageKey, -1),
              GetParam().language);
    // The title logo follows the choice.
    bool jp = GetParam().language == 0;
    bool found = false;
    for (auto* s : engine::FindObjectsOfType<engine::UISprite>(true))
        if (s->gameObject()->name() == "Logo") {
            found = true;
            EXPECT_EQ(s->spriteName, jp ? "title_logo_jp" : "title_logo_en");
        }
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Countries, FirstRunLanguageTest,
                         ::testing::Values(CountryCase{"Japan", "JP", 0},
                                           CountryCase{"LowerCaseJapan", "jp", 1},
                                           CountryCase{"UnitedStates", "US", 1},
                                           CountryCase{"Unknown", "", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartFlowTest, StoredLanguageIsKeptOnLaterRuns) {
    engine::Prefs::SetInt(MainManager::settingLanguageKey, 1);
    SaveData::hooks.countryCode = [] { return std::string("JP"); };
    ReachTitle();
    EXPECT_EQ(engine::Prefs::GetInt(MainManager::settingLanguageKey), 1);
    EXPECT_EQ(engine::Prefs::GetInt(MainManager::settingButtonLanguageKey), 0);
}

TEST_F(StartFlowTest, StartCancelsScheduledNotifications) {
    VL::LocalNotification::SetNotificationAndroid(2, "t", "x", "", "", 100, true);
    ASSERT_TRUE(Device().IsScheduled(2));
    LoadStart();
    Frames(1);
    EXPECT_FALSE(Device().IsScheduled(2));
    EXPECT_FALSE(engine::Prefs::HasKey(VL::LocalNotification::IdsKey));
}

TEST_F(StartFlowTest, FailingNotificationServiceDoesNotStopStartUp) {
    Device().failing = true;
    LoadStart();
    Frames(1);
    EXPECT_EQ(Device().CallCount(engine::HeadlessNotifications::Call::Cancel), 1);
    // The steps after the cancel still ran, and the game goes on to the title.
    EXPECT_EQ(Record().loginTotal, 1);
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Title"; }));
}

}  // namespace
}  // namespace shelltest
