// The daily-mission match's opening on the real "DailyMissionGame" scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "match/GameCPU.h"
#include "match/MatchSetup.h"
#include "modes/DM_ModeManager.h"
#include "tests/match/MatchTestSupport.h"

namespace {

using namespace matchtest;
using Turn = match::Turn;

// Loads the real daily-mission scene for a made-up mission and checks what the opening makes of
// it: titles, levels, deck, deal, first turn and exchange. A test that needs saved rules or
// carried titles sets them first, then calls LoadMission, which passes the mission through static
// fields of the manager and fills dm, screen and sounds. Only then does it read the seats or run
// frames towards play. Tests that load more than once call FreshRuntime between loads.
class DailyMissionSceneTest : public MatchTest {
protected:
    ServiceRecorder sounds;

    void LoadMission(const Mst_Mission& m, int seed = 2468, int gameCount = 1) {
        // The statics have to be in place before the scene loads, since tests read the seats'
        // titles right after this helper, before a frame has run.
        DM_GameManager::mission = m;
        DM_GameManager::gameCount = gameCount;
        LoadMatch("DailyMissionGame", seed);
        dm = dynamic_cast<DM_GameManager*>(gm);
        ASSERT_NE(dm, nullptr);
        screen = engine::FindObjectOfType<DM_ModeManager>();
        ASSERT_NE(screen, nullptr);
        // Starting from an empty recorder after the load limits the counts to what the test itself
        // runs.
        sounds = ServiceRecorder{};
        sounds.Install();
    }
    // Titles in seat order, the human first and then CPU1 to CPU3; 0 stands for an untitled seat.
    std::array<int, 4> Titles() const {
        std::array<int, 4> t{};
        for (size_t i = 0; i < 4; ++i) t[i] = gm->Seats()[i]->oldrank;
        return t;
    }
    // The seat index doubles as the Turn value, so this relies on Seats() following the order of
    // Turn. Turn::MAX means that nobody holds the card.
    Turn HolderOf(Face f) const {
        for (size_t i = 0; i < 4; ++i)
            for (auto& c : gm->Seats()[i]->hand)
                if (c->num == f.num && c->suit == f.suit) return static_cast<Turn>(i);
        return Turn::MAX;
    }
    static Mst_Mission Mission(int rank, int r1, int r2, int r3, int goal = 1, int jokers = 1) {
        Mst_Mission m;
        m.rank = rank;
        m.cpu_1_rank = r1;
        m.cpu_2_rank = r2;
        m.cpu_3_rank = r3;
        m.mission = goal;
        m.r_joker = jokers;
        m.game = 3;
        return m;
    }

    DM_GameManager* dm = nullptr;
    DM_ModeManager* screen = nullptr;
};

TEST_F(DailyMissionSceneTest, FirstGameTakesTheMissionTitlesAndLevelThirteen) {
    Record().cpu1Level = 2;  // not read by the daily mission
    LoadMission(Mission(3, 1, 2, 4));
    EXPECT_EQ(DM_GameManager::playerRank, 3);
    EXPECT_EQ(DM_GameManager::cpu_1Rank, 1);
    EXPECT_EQ(Titles(), (std::array<int, 4>{3, 1, 2, 4}));
    for (GamePlayer* cpu : {gm->cpu1.get(), gm->cpu2.get(), gm->cpu3.get()}) {
        EXPECT_NE(dynamic_cast<DM_GameCPU2*>(cpu), nullptr);
        EXPECT_EQ(cpu->cpuLevel, 13);
    }
    EXPECT_EQ(gm->cpu2->gameObject()->name(), "CPU2");
    EXPECT_NE(dynamic_cast<DM_GamePlayer*>(gm->player.get()), nullptr);
    EXPECT_TRUE(gm->IsDailyMission());
    EXPECT_NE(dynamic_cast<DM_Card*>(gm->cardBase.get()), nullptr);
    EXPECT_EQ(gm->animationList.size(), 23u);
}

TEST_F(DailyMissionSceneTest, LaterGamesTakeTheCarriedTitles) {
    DM_GameManager::playerRank = 2;
    DM_GameManager::cpu_1Rank = 4;
    DM_GameManager::cpu_2Rank = 1;
    DM_GameManager::cpu_3Rank = 3;
    // Game 2 keeps the statics set above. The mission's titles 1, 2, 3, 4 differ from the carried
    // 2, 4, 1, 3 at every seat, so taking even one from the mission would show.
    LoadMission(Mission(1, 2, 3, 4), 2468, 2);
    EXPECT_EQ(Titles(), (std::array<int, 4>{2, 4, 1, 3}));
    EXPECT_EQ(DM_GameManager::playerRank, 2);
}

TEST_F(DailyMissionSceneTest, UntitledSeatsStayUntitledAndSkipTheExchange) {
    LoadMission(Mission(0, 0, 0, 0));
    EXPECT_EQ(Titles(), (std::array<int, 4>{0, 0, 0, 0}));
    Frames(1);
    EXPECT_FALSE(gm->player->frameSprite->enabled());  // no title: the plate's frame is off
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::Effect), 0);  // no exchange logo
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::BattleStart), 1);
    // A partial set is completed as in the free match.
    FreshRuntime();
    LoadMission(Mission(0, 2, 3, 4));
    EXPECT_EQ(Titles(), (std::array<int, 4>{1, 2, 3, 4}));
}

TEST_F(DailyMissionSceneTest, JokersLeftoversAndNoBlindCards) {
    for (int jokers : {0, 1, 2, 5}) {
        SCOPED_TRACE(jokers);
        FreshRuntime();
        Record().blindCard = true;         // not read by the daily mission
        Record().jokerNumberOfSheets = 0;  // nor this
        LoadMission(Mission(1, 2, 3, 4, 1, jokers));
        Frames(1);
        // More than two jokers count as two, so 5 gives 54 cards. Leftovers go to the first seats
        // instead of the field: 53 cards deal 14, 13, 13, 13 and 54 deal 14, 14, 13, 13.
        const size_t deck = 52 + static_cast<size_t>(std::min(jokers, 2));
        EXPECT_EQ(gm->cardDeck.size(), deck);
        EXPECT_TRUE(gm->field.empty());
        EXPECT_EQ(gm->player->hand.size(), deck >= 53 ? 14u : 13u);
        EXPECT_EQ(gm->cpu1->hand.size(), deck >= 54 ? 14u : 13u);
        EXPECT_EQ(gm->cpu3->hand.size(), 13u);
    }
}

TEST_F(DailyMissionSceneTest, TheThreeOfHeartsAlwaysLeads) {
    Record().start = 4;  // the saved rule is not read
    LoadMission(Mission(1, 2, 3, 4));
    Frames(1);
    EXPECT_EQ(gm->turn, HolderOf(H(1)));
    ASSERT_TRUE(RunToPlay());
    // The holder is looked up again because the exchange may have moved the card since the first
    // frame.
    EXPECT_EQ(gm->turn, HolderOf(H(1)));
}

TEST_F(DailyMissionSceneTest, TurnLightOfTheHumanIsLower) {
    // A seed whose deal gives the human the three of hearts.
    int seed = 0;
    // Repeats the match's own shuffle for each seed until one fits; 0 means none was found, hence
    // the start at 1. The deck must be built in the match's order, with the one joker that
    // Mission() defaults to, or the predicted deal would not match.
    for (int s = 1; s < 500 && !seed; ++s) {
        std::vector<Face> deck;
        for (int i = 0; i < 52; ++i) deck.push_back({i % 13 + 1, static_cast<Suit>(i / 13)});
        deck.push_back(Joker());
        ShuffleRandom gen(static_cast<uint32_t>(s));
        do {
            match_setup::ShufflePass(deck, gen);
        } while (match_setup::IsBadLastCard(deck.back().num));
        // Cards are dealt in turn from the human on, so indices 0, 4, 8 up to 52 are the human's
        // 14 cards.
        for (size_t i = 0; i < deck.size(); i += 4)
            if (deck[i] == H(1)) seed = s;
    }
    ASSERT_NE(seed, 0);
    Record().CardExchange = 0;  // no exchange, so the dealt three of hearts stays put
    LoadMission(Mission(1, 2, 3, 4), seed);
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(gm->turn, Turn::Player);
    EXPECT_EQ(gm->turnLight->transform()->localPosition(), engine::Vector3(0, -195, 0));
}

TEST_F(DailyMissionSceneTest, DealConditionsOfTheMission) {
    for (int seed : {11, 12, 13}) {
        FreshRuntime();
        LoadMission(Mission(1, 2, 3, 4, 5), seed);  // four of a number for seat number 1
        Frames(1);
        std::map<int, int> counts;
        // Jokers are numbered above 13 and must not count towards four of a number.
        for (auto& c : gm->player->hand)
            if (c->num <= 13) ++counts[c->num];
        EXPECT_TRUE(std::any_of(counts.begin(), counts.end(), [](auto& kv) {
            return kv.second == 4;
        })) << seed;
    }
}

TEST_F(DailyMissionSceneTest, SavedExchangeOffSkipsTheExchangeLogo) {
    Record().CardExchange = 0;
    // All four seats have titles, so only the saved setting can be what skips the exchange here.
    LoadMission(Mission(1, 2, 3, 4));
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::Effect), 0);
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::ChangeCard), 0);
}

}  // namespace
