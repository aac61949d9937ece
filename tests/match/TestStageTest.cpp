// The auto-play table "TestStage" and its harness: four computer seats play match after match,
// the titles are counted and carried over, and a title reversal ends a game too.
#include <gtest/gtest.h>

#include "MatchTestSupport.h"
#include "match/GameCPU.h"
#include "match/MatchEvents.h"
#include "match/TestMaster.h"
#include "scenes/TestStageScene.h"

namespace {

using namespace matchtest;

class TestStageTest : public MatchTest {
protected:
    void Open(int level, int playerLevel = 0) {
        Record().cpu1Level = level;
        scenes::TestStageSettings().playerLevel = playerLevel;
        engine::Random::InitState(99);
        ASSERT_TRUE(rt->LoadScene(TestMaster::kSceneName, engine::LoadSceneMode::Single));
        Frames(1);
    }
    int GamesCounted() const {
        const TestMaster* tm = TestMaster::Instance();
        int n = 0;
        if (tm)
            for (const auto& row : tm->rankCount) n += row[0];
        return n;
    }
};

TEST_F(TestStageTest, EveryPlaceIsAComputerSeatOfItsLevel) {
    Open(14, 3);
    GameManager* table = engine::FindObjectOfType<GameManager>();
    ASSERT_NE(table, nullptr);
    auto* human = dynamic_cast<GameCPU*>(table->player.get());
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(dynamic_cast<GameCPU2*>(table->player.get()), nullptr);
    EXPECT_EQ(human->cpuLevel, 3);
    EXPECT_FALSE(human->messageWindow);
    EXPECT_FALSE(human->rightButton);
    for (GamePlayer* s : {table->cpu1.get(), table->cpu2.get(), table->cpu3.get()}) {
        ASSERT_NE(dynamic_cast<GameCPU2*>(s), nullptr);
        EXPECT_EQ(s->cpuLevel, 14);
    }
    // The computer level in the human's place defaults to the table's.
    FreshRuntime();
    Open(13);
    table = engine::FindObjectOfType<GameManager>();
    ASSERT_NE(dynamic_cast<GameCPU2*>(table->player.get()), nullptr);
    EXPECT_EQ(table->player->cpuLevel, 13);
}

TEST_F(TestStageTest, PlaysMatchAfterMatchCountingAndCarryingTheTitles) {
    Open(16);
    ASSERT_TRUE(RunUntil([&] { return GamesCounted() == 3; }, 40000));
    const TestMaster* tm = TestMaster::Instance();
    // Each game gives every title once.
    for (int t = 0; t < 4; ++t) {
        int given = 0;
        for (const auto& row : tm->rankCount) given += row[static_cast<size_t>(t)];
        EXPECT_EQ(given, 3) << t;
    }
    // The last titles are the record's previous titles for the next game.
    const SaveData::Data& d = Record();
    std::array<int, 4> last{d.playerRank, d.cpu1Rank, d.cpu2Rank, d.cpu3Rank};
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, (std::array<int, 4>{1, 2, 3, 4}));
    // Its lines go to the engine's log.
    EXPECT_GE(rt->log().Count("rank: "), 12);
    EXPECT_TRUE(rt->log().Contains(tm->CountLine(0)));
    // One harness for the whole run.
    EXPECT_EQ(rt->FindObjectsOfType<TestMaster>().size(), 1u);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
}

TEST_F(TestStageTest, CountLinesShowTwoDigits) {
    Open(1);
    TestMaster* tm = TestMaster::Instance();
    ASSERT_NE(tm, nullptr);
    tm->rankCount[1] = {3, 0, 12, 7};
    Frames(1);
    EXPECT_EQ(tm->CountLine(1), "seat2: 03 00 12 07");
}

TEST_F(TestStageTest, AGameEndingInATitleReversalStillLeadsToTheNext) {
    // A title reversal ends the game before every title has had its animation.
    struct Reversals : match::MatchObserver {
        int count = 0;
        void OnSound(int s) override {
            count += s == static_cast<int>(MatchServices::SoundType::ReverseTitles);
        }
    } reversals;
    Record().reverseTitles = true;
    Open(12);
    match::SetObserver(&reversals);
    ASSERT_TRUE(RunUntil([&] { return reversals.count > 0; }, 300000));
    const int upTo = GamesCounted();
    EXPECT_TRUE(RunUntil([&] { return GamesCounted() > upTo; }, 20000));
    match::SetObserver(nullptr);
}

}  // namespace
