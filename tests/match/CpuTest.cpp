// The computer seats on the real match table ("Stage", "DailyMissionGame"): the per-frame
// driver and its think time, the flight and application of a play, passing, giving cards away
// in a seven-pass, foul finishes, one decision per turn, the search's choice on a real hand,
// the level fallback, berserker odds and a look-ahead that leaves the other seats untouched.
#include <engine/Tween.h>
#include <gtest/gtest.h>

#include "match/GameCPU.h"
#include "match/MatchEvents.h"
#include "tests/match/MissionSupport.h"
#include "tests/match/support/Table.h"

namespace {

using namespace matchtest;
using Turn = match::Turn;

constexpr int k3 = 1, k4 = 2, k5 = 3, k7 = 5, k9 = 7, kJ = 9, kK = 11, k2 = 13;

// Counts what the computer seats report.
struct Listener : match::MatchObserver {
    std::map<const GamePlayer*, int> decisions, passes;
    std::vector<std::pair<const GamePlayer*, Cards>> plays;
    std::vector<std::pair<const GamePlayer*, match::FinishKind>> finishes;
    void OnDecision(const GamePlayer& s, std::chrono::nanoseconds) override { ++decisions[&s]; }
    void OnPass(const GamePlayer& s) override { ++passes[&s]; }
    void OnPlay(const GamePlayer& s, const Cards& c) override { plays.push_back({&s, c}); }
    void OnFinish(const GamePlayer& s, int, match::FinishKind how) override {
        finishes.push_back({&s, how});
    }
};

class CpuTest : public TableTest {
protected:
    ~CpuTest() override { match::SetObserver(nullptr); }

    // The free match with its computer seats at `level` and no exchange, opened to play.
    void OpenStage(int level, const std::function<void(SaveData::Data&)>& rules = {},
                   const std::string& scene = "Stage") {
        SaveData::Data& d = Record();
        d.cpu1Level = level;
        d.CardExchange = 0;
        if (rules) rules(d);
        LoadMatch(scene, 1234);
        RunOpening();
        match::SetObserver(&listener);
    }
    GameCPU* cpu(Turn t) const { return dynamic_cast<GameCPU*>(seat(t)); }
    GameCPU2* cpu2(Turn t) const { return dynamic_cast<GameCPU2*>(seat(t)); }
    // Puts CPU1 on turn with a fresh think time.
    void Cpu1OnTurn(const std::vector<std::vector<Face>>& hands) {
        SetHands(hands, Turn::CPU1);
        cpu(Turn::CPU1)->timer = 0;
    }
    bool Decided(Turn t) const { return listener.decisions.count(seat(t)) > 0; }
    std::vector<Face> LastPlay() const {
        std::vector<Face> out;
        if (!listener.plays.empty())
            for (auto v : listener.plays.back().second)
                out.push_back({v.num, static_cast<Suit>(v.suit)});
        return out;
    }

    Listener listener;
};

// ---- the driver ----

TEST_F(CpuTest, DecidesInTheFirstFrameAfterHalfASecond) {
    OpenStage(1);
    Cpu1OnTurn({{S(k4)}, {S(k5), H(k9)}, {}, {}});
    // 32 frames of 1/64 s are exactly 0.5 s: not enough.
    Frames(32);
    EXPECT_FALSE(Decided(Turn::CPU1));
    Frames(1);
    EXPECT_TRUE(Decided(Turn::CPU1));
    EXPECT_FLOAT_EQ(cpu(Turn::CPU1)->timer, 0);
}

TEST_F(CpuTest, NothingToPlayIsAPassWithItsBadgeAndSound) {
    OpenStage(1);
    Cpu1OnTurn({{S(k4)}, {S(k5), H(k9)}, {}, {}});
    Trick({.outNumber = 1, .standardNumber = k2, .sequenceFlag = -1}, {D(k2)});
    ServiceRecorder sounds;
    sounds.Install();
    ASSERT_TRUE(Until(
        "CPU1 to decide", [&] { return Decided(Turn::CPU1); }, 200));
    GameCPU* c = cpu(Turn::CPU1);
    EXPECT_TRUE(c->passAnimationFlag);
    EXPECT_TRUE(c->passSprite->gameObject()->activeSelf());
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::Pass), 1);
    EXPECT_FALSE(c->animationflag);
    EXPECT_TRUE(c->selectCard.empty());
    for (const auto& card : c->hand) EXPECT_FALSE(engine::Tween::IsRunning(card->gameObject()));
    // The badge's end passes; the turn moves on.
    ASSERT_TRUE(Until(
        "the pass badge to end", [&] { return !c->passAnimationFlag && gm->turn != Turn::CPU1; },
        200));
    EXPECT_EQ(listener.passes[c], 1);
    EXPECT_NE(gm->turn, Turn::CPU1);
}

TEST_F(CpuTest, FourCardsFlyToTheTableAndArePlayed) {
    OpenStage(1);
    FlightsOnly();
    Cpu1OnTurn({{S(k4)}, {S(k9), H(k9), D(k9), C(k9), S(kK)}, {}, {}});
    ASSERT_TRUE(Until(
        "CPU1 to decide", [&] { return Decided(Turn::CPU1); }, 200));
    GameCPU* c = cpu(Turn::CPU1);
    ASSERT_TRUE(c->animationflag);
    const GamePlayer::CardList flying = c->selectCard;
    ASSERT_EQ(flying.size(), 4u);
    ASSERT_TRUE(Until(
        "the flight to end", [&] { return !c->animationflag; }, 60));
    EXPECT_FALSE(c->animationflag);
    const float xs[] = {-20, 0, 20, 40};
    for (size_t i = 0; i < flying.size(); ++i) {
        EXPECT_FLOAT_EQ(flying[i]->transform()->localPosition().x, xs[i]);
        EXPECT_FLOAT_EQ(flying[i]->transform()->localPosition().y, 319);
        EXPECT_TRUE(flying[i]->openFlag);
    }
    EXPECT_EQ(LastPlay(), (std::vector<Face>{S(k9), H(k9), D(k9), C(k9)}));
    EXPECT_EQ(Faces(c->hand), (std::vector<Face>{S(kK)}));
    EXPECT_TRUE(c->selectCard.empty());
}

TEST_F(CpuTest, OneDecisionPerTurnWhileThePassBadgeRuns) {
    OpenStage(1);
    Cpu1OnTurn({{S(k4)}, {S(k5), H(k9)}, {S(k7)}, {H(k7)}});
    Trick({.outNumber = 1, .standardNumber = k2, .sequenceFlag = -1}, {D(k2)});
    GameCPU* c = cpu(Turn::CPU1);
    // The pass badge takes 0.5 s: the seat thinks no more meanwhile.
    for (int i = 0; i < 33 + 31; ++i) {
        Frames(1);
        if (gm->turn != Turn::CPU1) break;
    }
    EXPECT_EQ(listener.decisions[c], 1);
    EXPECT_FALSE(c->animationflag);
}

TEST_F(CpuTest, AFlightThatIsNotAppliedGivesTheCardsAndTheTurnBack) {
    OpenStage(1);
    Cpu1OnTurn({{S(k4)}, {S(k5), H(k9)}, {}, {}});
    ASSERT_TRUE(Until(
        "CPU1 to decide", [&] { return Decided(Turn::CPU1); }, 200));
    GameCPU* c = cpu(Turn::CPU1);
    ASSERT_TRUE(c->animationflag);
    // The turn leaves the seat while its card flies.
    gm->turn = Turn::CPU2;
    cpu(Turn::CPU2)->timer = 0;
    ASSERT_TRUE(Until(
        "the flight to end", [&] { return !c->animationflag; }, 60));
    EXPECT_TRUE(listener.plays.empty());
    EXPECT_FALSE(c->animationflag);
    EXPECT_TRUE(c->selectCard.empty());
    EXPECT_EQ(c->hand.size(), 2u);
    EXPECT_TRUE(rt->log().Contains("CPU1:僕のターンじゃない！"));
    // Back on turn, the seat plays again.
    gm->turn = Turn::CPU1;
    c->timer = 0;
    ASSERT_TRUE(Until(
        "CPU1's play to land", [&] { return !listener.plays.empty(); }, 200));
    EXPECT_EQ(listener.plays.size(), 1u);
}

TEST_F(CpuTest, GivingTheLastCardsInASevenPassIsAnOrdinaryFinish) {
    OpenStage(1, [](SaveData::Data& d) {
        d.passOfSevens = true;
        d.sevensNumberOfSheets = false;
    });
    // Three 7s (a seven-pass of three) and two cards left: both go, the 2 and the joker too.
    Cpu1OnTurn({{S(k4)}, {S(k7), H(k7), D(k7), S(k2), Joker()}, {S(kK), H(kK)}, {}});
    GameCPU* c = cpu(Turn::CPU1);
    GamePlayer* next = seat(Turn::CPU2);
    ASSERT_TRUE(RunUntil([&] { return c->hand.empty(); }, 600));
    Settle();
    EXPECT_EQ(c->rank, 1);
    EXPECT_EQ(next->hand.size(), 4u);
    ASSERT_FALSE(listener.finishes.empty());
    EXPECT_EQ(listener.finishes.back().second, match::FinishKind::Normal);
    EXPECT_EQ(c->messageMode, GamePlayer::MessageMode::None);
}

TEST_F(CpuTest, FinishingOnASingleTwoIsFoul) {
    OpenStage(1);
    Cpu1OnTurn({{S(k4), H(k5)}, {S(k2)}, {}, {}});
    ASSERT_TRUE(RunUntil([&] { return cpu(Turn::CPU1)->rank > 0; }, 600));
    EXPECT_EQ(cpu(Turn::CPU1)->rank, 4);
    ASSERT_FALSE(listener.finishes.empty());
    EXPECT_EQ(listener.finishes.back().second, match::FinishKind::Foul);
}

TEST_F(CpuTest, ALeadingSeatOfLevelTenActsOnADeadEnd) {
    OpenStage(10, [](SaveData::Data& d) { d.jokerNumberOfSheets = 2; });
    Cpu1OnTurn({{S(k4)}, {S(k3), H(k3), D(k3), Joker(14), Joker(15)}, {}, {}});
    ASSERT_TRUE(Until(
        "CPU1's play to land", [&] { return !listener.plays.empty(); }, 200));
    EXPECT_EQ(listener.plays.size(), 1u);
    EXPECT_EQ(cpu(Turn::CPU1)->hand.size(), 4u);
}

TEST_F(CpuTest, ARefusedChoiceIsAPassAndLeavesNothingSelected) {
    OpenStage(3);
    Cpu1OnTurn({{S(k4)}, {S(6), D(6), S(k9), H(k9)}, {}, {}});
    Trick({.outNumber = 2, .standardNumber = k5, .sequenceFlag = -1}, {S(k5), H(k5)});
    GameCPU* c = cpu(Turn::CPU1);
    // A mixed pair, as an unfinished candidate of the tree leaves it.
    c->selectCard = Cards(Turn::CPU1, {S(6), S(k9)});
    c->MoveSelectCard();
    EXPECT_TRUE(c->passAnimationFlag);
    EXPECT_FALSE(c->animationflag);
    EXPECT_TRUE(c->selectCard.empty());
    // Its next turn is not spoiled by what it had selected.
    ASSERT_TRUE(Until(
        "the pass badge to end", [&] { return !c->passAnimationFlag; }, 200));
    SetHands({{S(k4)}, {S(6), D(6), S(k9), H(k9)}, {}, {}}, Turn::CPU1);
    Trick({.outNumber = 2, .standardNumber = k5, .sequenceFlag = -1}, {S(k5), H(k5)});
    c->timer = 0;
    ASSERT_TRUE(Until(
        "CPU1's play to land", [&] { return !listener.plays.empty(); }, 200));
    EXPECT_EQ(LastPlay(), (std::vector<Face>{S(6), D(6)}));
}

// ---- the search ----

TEST_F(CpuTest, LevelThirteenLeadsThePairOfThrees) {
    OpenStage(13);
    Cpu1OnTurn({{S(k4)}, {S(k3), H(k3), D(k7), C(k9), S(kK), H(k2)}, {}, {}});
    ASSERT_TRUE(Until(
        "CPU1's play to land", [&] { return !listener.plays.empty(); }, 200));
    EXPECT_EQ(LastPlay(), (std::vector<Face>{S(k3), H(k3)}));
}

TEST_F(CpuTest, AnUnknownLevelPlaysAtSixteen) {
    OpenStage(13);
    Cpu1OnTurn({{S(k4)}, {S(k5), H(k9)}, {}, {}});
    cpu(Turn::CPU1)->cpuLevel = 20;
    ASSERT_TRUE(Until(
        "CPU1 to decide", [&] { return Decided(Turn::CPU1); }, 200));
    EXPECT_EQ(cpu(Turn::CPU1)->cpuLevel, 16);
    EXPECT_TRUE(rt->log().Contains("[error] CPUレベルで落ちてる"));
    EXPECT_EQ(cpu2(Turn::CPU1)->mixedJokerPenalty, 30);
}

TEST_F(CpuTest, BerserkerOdds) {
    OpenStage(16);
    SetHands({{S(k4)}, {S(k5), H(k9), S(kK)}, {S(k7), H(kJ)}, {D(k7), C(kJ)}}, Turn::CPU1);
    Trick({.outNumber = 1, .standardNumber = k4, .sequenceFlag = -1}, {D(k4)});
    engine::Random::InitState(7);
    auto rate = [&](GameCPU2* s) {
        int berserk = 0;
        for (int i = 0; i < 2000; ++i) {
            s->InitParameters();
            s->InitForCardSelect();
            s->DetermineSelectCard();
            berserk += s->isBerserker;
        }
        return berserk / 2000.0;
    };
    // The seat after the human, following while CPU2 and CPU3 still play: 95 %.
    EXPECT_NEAR(rate(cpu2(Turn::CPU1)), 0.95, 0.02);
    // Any other seat: an even chance.
    EXPECT_NEAR(rate(cpu2(Turn::CPU2)), 0.5, 0.04);
    // Level 13 never.
    cpu2(Turn::CPU1)->cpuLevel = 13;
    EXPECT_EQ(rate(cpu2(Turn::CPU1)), 0.0);
}

TEST_F(CpuTest, TheLookAheadSavesTheBeatableGroupForLast) {
    struct Case {
        const char* name;
        std::vector<Face> others;  // one card each for the human, CPU2 and CPU3
        std::vector<Face> led;
    };
    // Groups 5s, 9s, K. Nothing beatable: the group after the first clean one (the 9s). Only
    // the K beatable (by a single A): the group after it, the first (the 5s).
    const std::vector<Case> cases = {
        {"nothing beatable", {S(k3), D(k3), C(k3)}, {S(k9), H(k9)}},
        {"only the K beatable", {S(k3), D(12), C(k3)}, {S(k5), H(k5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRuntime();
        listener = Listener{};
        OpenStage(15);
        Cpu1OnTurn(
            {{c.others[0]}, {S(k5), H(k5), S(k9), H(k9), S(kK)}, {c.others[1]}, {c.others[2]}});
        ASSERT_TRUE(Until(
            "CPU1's play to land", [&] { return !listener.plays.empty(); }, 200));
        EXPECT_EQ(LastPlay(), c.led);
    }
}

TEST_F(CpuTest, JokersAloneAreOneGroupOfTheLookAhead) {
    OpenStage(16, [](SaveData::Data& d) { d.jokerNumberOfSheets = 2; });
    Cpu1OnTurn({{S(k4)}, {Joker(14), Joker(15)}, {}, {}});
    ASSERT_TRUE(Until(
        "CPU1's play to land", [&] { return !listener.plays.empty(); }, 200));
    // The look-ahead finds the jokers' group unbeatable but foul and gives up; every lead
    // scores -1, and the seat leads the first of them.
    EXPECT_EQ(LastPlay(), (std::vector<Face>{Joker(14)}));
}

TEST_F(CpuTest, ALeadingSeatWithOnlyFoulCardsStillLeads) {
    // Two seats left, each holding only 2s: were they to pass on the lead, neither would ever
    // play again.
    for (int level : {13, 16}) {
        SCOPED_TRACE(level);
        FreshRuntime();
        listener = Listener{};
        OpenStage(level);
        Cpu1OnTurn({{S(k4)}, {S(k2), H(k2)}, {}, {}});
        ASSERT_TRUE(Until(
            "CPU1's play to land", [&] { return !listener.plays.empty(); }, 200));
        EXPECT_EQ(LastPlay(), (std::vector<Face>{S(k2)}));
    }
}

TEST_F(CpuTest, TheLookAheadLeavesTheHumanSeatUntouched) {
    OpenStage(15);
    Cpu1OnTurn({{S(k5), H(k5), S(kK)}, {S(k7), H(k7), S(k9)}, {D(k4)}, {C(k4)}});
    GamePlayer* human = seat(Turn::Player);
    // A selection the human seat holds while another seat thinks (its card lifted).
    Select(Turn::Player, {S(k5)});
    ASSERT_TRUE(Until(
        "the selected five to rise", [&] { return human->selectCard.at(0)->chachFlag; }, 60));
    cpu(Turn::CPU1)->timer = 0;
    struct Look {
        bool active, chosen;
        engine::Vector3 picture;
    };
    auto look = [&] {
        std::vector<Look> out;
        for (const auto& c : human->hand)
            out.push_back({c->activeFlag, c->chachFlag, c->sprite->transform()->localPosition()});
        return out;
    };
    const std::vector<Look> before = look();
    const engine::Color right = human->rightButton->color, left = human->leftButton->color;
    ServiceRecorder sounds;
    sounds.Install();
    ASSERT_TRUE(Until(
        "CPU1 to decide", [&] { return Decided(Turn::CPU1); }, 200));
    ASSERT_TRUE(Decided(Turn::CPU1));
    const std::vector<Look> after = look();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].active, before[i].active) << i;
        EXPECT_EQ(after[i].chosen, before[i].chosen) << i;
        EXPECT_FLOAT_EQ(after[i].picture.y, before[i].picture.y) << i;
    }
    EXPECT_EQ(human->selectCard.size(), 1u);
    EXPECT_EQ(human->rightButton->color.r, right.r);
    EXPECT_EQ(human->leftButton->color.r, left.r);
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::SelectCard), 0);
}

// ---- the daily-mission seats ----

TEST_F(CpuTest, ADailyMissionSideSeatLaysItsCardsInAColumn) {
    Record();
    StartMission(3, 1, 2, 4);
    OpenStage(13, {}, "DailyMissionGame");
    FlightsOnly();
    ASSERT_NE(dynamic_cast<DM_GameCPU2*>(seat(Turn::CPU1)), nullptr);
    Cpu1OnTurn({{S(k4)}, {S(k9), H(k9), D(k9)}, {}, {}});
    ASSERT_TRUE(Until(
        "CPU1 to decide", [&] { return Decided(Turn::CPU1); }, 200));
    GameCPU* c = cpu(Turn::CPU1);
    ASSERT_EQ(c->selectCard.size(), 3u);
    const GamePlayer::CardList flying = c->selectCard;
    ASSERT_TRUE(Until(
        "the flight to end", [&] { return !c->animationflag; }, 60));
    for (size_t i = 0; i < flying.size(); ++i) {
        EXPECT_FLOAT_EQ(flying[i]->transform()->localPosition().x, -20) << i;
        EXPECT_FLOAT_EQ(flying[i]->transform()->localPosition().y, 319 + 20.0f * i) << i;
    }
}

}  // namespace
