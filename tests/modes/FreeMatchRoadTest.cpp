// The road of a free match, headless from the title: rule settings, a whole match with the
// human seat driven through its cards and buttons, the result, a replay, and the record saved
// and read again by a new process.
#include "ModesTestSupport.h"
#include "match/GameManager.h"
#include "modes/RuleSetting.h"
#include "modes/StageModeManager.h"
#include "support/HumanSeatDriver.h"

namespace modestest {
namespace {

using Vellora::Components::Web::Json::URL;

class FreeMatchRoadTest : public ModesTest {
protected:
    std::vector<ServerRecorder::Request> Actions(const std::string& category) const {
        return server.Actions(category);
    }

    // Plays the match in the loaded "Stage" up to the end of its result handling.
    StageModeManager* PlayMatch() {
        auto* screen = engine::FindObjectOfType<StageModeManager>();
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        engine::Ref<StageModeManager> ref(screen);
        bool done = RunUntil(
            [&] {
                driver.Step();
                return !ref || ref->clearFlag;
            },
            64 * 60 * 20);
        EXPECT_TRUE(done) << "the match did not end";
        return ref.get();
    }
};

class FreeMatchRoadSeedTest : public FreeMatchRoadTest,
                              public ::testing::WithParamInterface<uint32_t> {};

TEST_P(FreeMatchRoadSeedTest, TitleToResultAndReplayCarriesTitlesAndPoints) {
    ReachTitle();
    engine::Random::InitState(GetParam());
    Record().chancePoint = 5;
    Record().cpuAutoLevel = true;
    Record().cpu1Level = 3;

    // Rule settings: no card exchange and no jokers, set through the screen's buttons.
    Tap("RuleSettingButton");
    ASSERT_TRUE(WaitForScene("RuleSetting"));
    auto* rs = engine::FindObjectOfType<RuleSetting>();
    Tap(rs->cardExchangeOffSprite->gameObject());
    Tap(rs->zeroJokerButton->gameObject());
    EXPECT_EQ(Record().CardExchange, 0);
    EXPECT_EQ(Record().jokerNumberOfSheets, 0);
    Tap("PlayButton");
    ASSERT_TRUE(WaitForScene("Stage"));
    EXPECT_EQ(Record().chancePoint, 4);
    EXPECT_EQ(Actions("1000").size(), 1u);

    // The first match.
    StageModeManager* screen = PlayMatch();
    ASSERT_NE(screen, nullptr);
    auto* gm = engine::FindObjectOfType<GameManager>();
    std::vector<int> titles{gm->player->rank, gm->cpu1->rank, gm->cpu2->rank, gm->cpu3->rank};
    std::vector<int> sorted = titles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Record().playerRank, titles[0]);
    EXPECT_EQ(Record().cpu1Rank, titles[1]);
    EXPECT_EQ(Record().cpu2Rank, titles[2]);
    EXPECT_EQ(Record().cpu3Rank, titles[3]);
    const int points[] = {0, 5, 3, 1, 0};
    EXPECT_EQ(StageModeManager::score, points[titles[0]]);
    ASSERT_EQ(server.To(URL::insertUserScore).size(), 1u);
    EXPECT_EQ(server.To(URL::insertUserScore)[0].Field("user_value01"),
              std::to_string(points[titles[0]]));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The result window's main button: a prize after a first place, then the replay.
    if (!screen->resultWindow)
        GTEST_SKIP() << "scene \"Stage\" does not hold the free-match screen's own parts "
                        "(AddStageScreen) yet";
    ASSERT_TRUE(ResultUnfolded(*screen));
    Tap("ResultButton");
    RecordProperty("human_title", titles[0]);
    if (titles[0] == 1) {
        EXPECT_EQ(SaveData::instance->oRMAccess->GetCollection().size(), 1u);
        ASSERT_TRUE(RunUntil([&] { return !screen->gachaAnimationFlag; }, 400));
        ASSERT_TRUE(Until(
            "the prize window to finish opening",
            [&] { return screen->getWindow->openFlag() && !screen->getWindow->InTransition(); },
            200));
        Tap("GetWindow/Window/NextButton");
    }
    ASSERT_TRUE(RunUntil([] { return Record().chancePoint == 3; }, 200));
    ASSERT_TRUE(WaitForScene("Stage"));
    // The replay starts with the titles of the first match and reports its points.
    EXPECT_EQ(Actions("1000").back().Field("action_state01"), std::to_string(points[titles[0]]));
    gm = engine::FindObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
    Frames(2);
    EXPECT_EQ(gm->player->oldrank, titles[0]);
    EXPECT_EQ(gm->cpu1->oldrank, titles[1]);

    // A save point, then a new process reads what the matches left.
    int level = Record().cpu1Level;
    rt->SendApplicationPause(true);
    Restart();
    ReachTitle();
    EXPECT_EQ(Record().playerRank, titles[0]);
    EXPECT_EQ(Record().cpu1Rank, titles[1]);
    EXPECT_EQ(Record().cpu2Rank, titles[2]);
    EXPECT_EQ(Record().cpu3Rank, titles[3]);
    EXPECT_EQ(Record().cpu1Level, level);
    EXPECT_EQ(Record().CardExchange, 0);
    EXPECT_EQ(Record().jokerNumberOfSheets, 0);
    EXPECT_EQ(Record().chancePoint, 3);
}

// Seeds whose first matches end with the human first (a prize before the replay) and not.
INSTANTIATE_TEST_SUITE_P(Deals, FreeMatchRoadSeedTest, ::testing::Values(1u, 2u, 3u, 4u, 5u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace modestest
