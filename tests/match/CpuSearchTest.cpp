// The search-based choice of levels 13 to 16 as pure functions: the level table, the foul
// outlook, the score of candidates, the order of the search, the groups and decisions of the
// winning look-ahead, and the give-away choice.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MatchTestSupport.h"
#include "match/CpuSearch.h"

namespace {

using namespace matchtest;
using cpu_search::CardValue;

constexpr int k3 = 1, k4 = 2, k5 = 3, k7 = 5, k8 = 6, k9 = 7, k10 = 8, kJ = 9, kQ = 10, kK = 11,
              kA = 12, k2 = 13;

CardValue V(Face f) {
    return {f.num, static_cast<int>(f.suit)};
}
std::vector<CardValue> Values(const std::vector<Face>& faces) {
    std::vector<CardValue> out;
    for (const Face& f : faces) out.push_back(V(f));
    return out;
}

// A hand with its lists (numbers held twice, three and four times), scored under `rules`.
struct Scored {
    std::vector<CardValue> hand;
    std::vector<int> pair2, pair3, pair4;
    MatchRules rules;
    cpu_search::ScoreContext ctx;

    explicit Scored(const std::vector<Face>& faces, MatchRules r = {}) : rules(r) {
        hand = Values(faces);
        std::map<int, int> count;
        for (CardValue c : hand)
            if (c.num < 14) ++count[c.num];
        for (auto [num, n] : count) {
            if (n >= 2) pair2.push_back(num);
            if (n >= 3) pair3.push_back(num);
            if (n >= 4) pair4.push_back(num);
        }
        ctx.hand = hand;
        ctx.pair2 = pair2;
        ctx.pair3 = pair3;
        ctx.pair4 = pair4;
        ctx.rules = &rules;
        ctx.foulRules = cpu_search::FoulRules::From(rules, false);
        for (CardValue c : hand) ctx.foulCount += cpu_search::IsFoulCard(c, ctx.foulRules, false);
        ctx.seat = 3;  // two seats after the human: no near-seat term below level 15
        ctx.humanSeat = 1;
    }
    int Score(const std::vector<Face>& selection, int level = 13, bool run = false) {
        return cpu_search::EvaluateMove(ctx, Values(selection), run,
                                        *cpu_search::LevelParameters(level), false, nullptr);
    }
};

TEST(CpuSearchLevels, ParametersOfEachLevel) {
    struct Row {
        int level;
        cpu_search::Parameters p;
    };
    const std::vector<Row> rows = {
        {13, {19, 5, 0, 2, 0, false, 0}},
        {14, {25, 5, 3, 6, 0, false, 40}},
        {15, {25, 5, 5, 6, 5, true, 40}},
        {16, {30, 10, 10, 10, 10, true, 95}},
    };
    for (const Row& r : rows) {
        auto p = cpu_search::LevelParameters(r.level);
        ASSERT_TRUE(p) << r.level;
        EXPECT_EQ(p->mixedJokerPenalty, r.p.mixedJokerPenalty);
        EXPECT_EQ(p->breakRankPenalty, r.p.breakRankPenalty);
        EXPECT_EQ(p->anyLocksReward, r.p.anyLocksReward);
        EXPECT_EQ(p->lowerCardReward, r.p.lowerCardReward);
        EXPECT_EQ(p->nearUserReward, r.p.nearUserReward);
        EXPECT_EQ(p->enabledCheckVictory, r.p.enabledCheckVictory);
        EXPECT_EQ(p->berserkerModeProbability, r.p.berserkerModeProbability);
    }
    for (int level : {0, 1, 12, 17, -3}) EXPECT_FALSE(cpu_search::LevelParameters(level)) << level;
}

TEST(CpuSearchScore, LeadingScoresOfAFreshRecord) {
    // 3♠ 3♥ 7♦ 9♣ K♠ 2♥ at level 13 on an empty table: the pair of 3s is the best lead.
    Scored s({S(k3), H(k3), D(k7), C(k9), S(kK), H(k2)});
    EXPECT_EQ(s.ctx.foulCount, 1);
    EXPECT_EQ(s.Score({S(k3), H(k3)}), 131);
    EXPECT_EQ(s.Score({S(k3)}), 72);
    EXPECT_EQ(s.Score({D(k7)}), 124);
    EXPECT_EQ(s.Score({C(k9)}), 120);
    EXPECT_EQ(s.Score({S(kK)}), 112);
    EXPECT_EQ(s.Score({H(k2)}), 108);
}

TEST(CpuSearchScore, FoulOutlookRunsJokersAndEights) {
    {
        // Leaving only foul cards, or finishing on one, scores -1.
        Scored s({S(k5), H(k2), S(k2)});
        EXPECT_EQ(s.Score({S(k5)}), -1);
        Scored last({H(k2)});
        EXPECT_EQ(last.Score({H(k2)}), -1);
        EXPECT_EQ(cpu_search::EvaluateAboutFoulCards(3, 2, 1, 1), -1000);
        EXPECT_EQ(cpu_search::EvaluateAboutFoulCards(3, 1, 1, 1), 0);
        EXPECT_EQ(cpu_search::EvaluateAboutFoulCards(1, 1, 1, 0), -1000);
    }
    {
        // A lone joker on the table: every candidate that keeps a clean card scores 100.
        Scored s({S(k4), S(kQ), S(k2), Joker()});
        s.ctx.standardNumber = 14;
        EXPECT_EQ(s.Score({S(k4)}), 100);
        EXPECT_EQ(s.Score({S(kQ)}), 100);
    }
    {
        // A run gains 50 and is penalised by the groups it breaks.
        Scored s({S(k5), S(k7), H(k7), S(k8), S(kK)});
        const int run = s.Score({S(k5), Joker(), S(k7)}, 13, true);
        const int set = s.Score({S(k5), Joker(), S(k7)}, 13, false);
        // As a run: +50, and the pair of 7s it breaks costs 5 x 3.
        EXPECT_EQ(run - set, 50 - 5 * 3);
    }
    {
        // A joker in the play at level 16 with 10 cards in hand costs 300 once.
        std::vector<Face> hand = {S(k3), H(k4), D(k5), C(k7), S(k9),
                                  H(kJ), D(kQ), C(kK), S(kA), Joker()};
        Scored s(hand);
        const int withJoker = s.Score({D(kQ), Joker()}, 16);
        const int natural = s.Score({D(kQ)}, 16);
        // 30 x 10 for the joker, the mean strength (10 + 14) / 2 = 12 against 10, one card more.
        EXPECT_EQ(natural - withJoker, 300 + 10 * (12 - 10) + 1);
    }
    {
        // Under the eight-stop an 8 is worth 50 more once at most five cards remain.
        Scored s({S(k4), H(k5), S(k8), C(kJ), D(kK), S(kA)});
        const int early = s.Score({S(k8)});
        s.rules.eightEnders = false;
        EXPECT_EQ(early - s.Score({S(k8)}), 50);
    }
}

TEST(CpuSearchScore, LocksEffectsAndNearSeats) {
    MatchRules r;
    r.numberLockRule = true;
    r.passOfSevens = true;
    r.discardForTens = true;
    Scored s({S(k7), H(k7), S(k10), D(kK)}, r);
    s.ctx.standardNumber = k7 - 1;
    s.ctx.combos = {1, 0, 0, 0};
    // The 7♠ is one above the standard (+1) and keeps the spade combo going (+1).
    EXPECT_EQ(cpu_search::EvaluateAboutAnyLocks(s.ctx, Values({S(k7)})), 2);
    EXPECT_EQ(cpu_search::EvaluateAboutAnyLocks(s.ctx, Values({H(k7)})), 1);
    s.ctx.numberLock = true;
    EXPECT_EQ(cpu_search::EvaluateAboutAnyLocks(s.ctx, Values({H(k7)})), 0);
    EXPECT_EQ(cpu_search::EvaluateAboutDiscard(s.ctx, Values({S(k7), H(k7)})), 100);
    EXPECT_EQ(cpu_search::EvaluateAboutDiscard(s.ctx, Values({S(k10)})), 50);
    // Level 16: the seat after the human gains 2 x 10, the one after that 10.
    s.ctx.numberLock = false;
    s.ctx.seat = 2;
    const int next = s.Score({D(kK)}, 16);
    s.ctx.seat = 3;
    const int second = s.Score({D(kK)}, 16);
    s.ctx.seat = 4;
    const int third = s.Score({D(kK)}, 16);
    EXPECT_EQ(next - third, 20);
    EXPECT_EQ(second - third, 10);
}

TEST(CpuSearchScore, BerserkerReplacesNonNegativeScores) {
    Scored s({S(k3), H(k3), D(k7), C(k9), S(kK), H(k2)});
    const auto p = *cpu_search::LevelParameters(16);
    std::vector<std::pair<int, int>> draws;
    auto random = [&](int lo, int hi) {
        draws.push_back({lo, hi});
        return 777;
    };
    EXPECT_EQ(cpu_search::EvaluateMove(s.ctx, Values({D(k7)}), false, p, true, random), 777);
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{1, 1000}}));
    Scored foul({S(k5), H(k2), S(k2)});
    EXPECT_EQ(cpu_search::EvaluateMove(foul.ctx, Values({S(k5)}), false, p, true, random), -1);
    EXPECT_EQ(draws.size(), 1u);
}

// ---- the order of the search ----

// A host over plain values: every card is marked unless `blocked` says otherwise for the
// current selection; `fits` and `score` judge a selection of hand indices.
class FakeHost : public cpu_search::SearchHost {
public:
    int size = 0;
    std::function<bool(const std::vector<int>&, int)> blocked = [](auto&, int) { return false; };
    std::function<bool(const std::vector<int>&)> fits = [](auto&) { return true; };
    std::function<int(const std::vector<int>&)> score = [](auto&) { return 1; };
    std::vector<int> selection, best;
    std::vector<std::vector<int>> visited;
    int marks = 0;

    int HandSize() const override { return size; }
    void Mark() override {
        ++marks;
        marked_.assign(static_cast<size_t>(size), true);
        for (int k = 0; k < size; ++k) marked_[static_cast<size_t>(k)] = !blocked(selection, k);
    }
    bool Marked(int k) const override { return marked_[static_cast<size_t>(k)]; }
    void Add(int k) override { selection.push_back(k); }
    void Remove(int k) override {
        selection.erase(std::find(selection.begin(), selection.end(), k));
    }
    bool Fits() override {
        visited.push_back(selection);
        return fits(selection);
    }
    int Score() override { return score(selection); }
    void KeepBest() override { best = selection; }

private:
    std::vector<bool> marked_;
};

TEST(CpuSearchOrder, DepthFirstInLexicographicOrder) {
    FakeHost host;
    host.size = 3;
    int opt = 0;
    cpu_search::ExploreNeighborhood(host, 0, opt);
    const std::vector<std::vector<int>> expected = {{0}, {0, 1}, {0, 1, 2}, {0, 2},
                                                    {1}, {1, 2}, {2}};
    EXPECT_EQ(host.visited, expected);
    // Equal scores: the first one formed wins.
    EXPECT_EQ(host.best, (std::vector<int>{0}));
    EXPECT_EQ(opt, 1);
    EXPECT_TRUE(host.selection.empty());
}

TEST(CpuSearchOrder, OnlyMarkedCardsGrowASelectionAndTheBestScoreWins) {
    FakeHost host;
    host.size = 4;
    // Card 3 is never marked; a selection of two cards shuts every other card out.
    host.blocked = [](const std::vector<int>& sel, int k) {
        if (k == 3) return true;
        if (sel.size() >= 2) return std::find(sel.begin(), sel.end(), k) == sel.end();
        return false;
    };
    host.fits = [](const std::vector<int>& sel) { return sel.size() == 2; };
    host.score = [](const std::vector<int>& sel) { return sel[0] * 10 + sel[1]; };
    int opt = 0;
    cpu_search::ExploreNeighborhood(host, 0, opt);
    for (const auto& v : host.visited) {
        EXPECT_LE(v.size(), 2u);
        EXPECT_EQ(std::count(v.begin(), v.end(), 3), 0);
    }
    EXPECT_EQ(host.best, (std::vector<int>{1, 2}));
    EXPECT_EQ(opt, 12);
}

TEST(CpuSearchOrder, NothingAboveZeroLeavesNoChoice) {
    FakeHost host;
    host.size = 3;
    host.score = [](const std::vector<int>& sel) { return sel.size() == 1 ? 0 : -1; };
    int opt = 0;
    cpu_search::ExploreNeighborhood(host, 0, opt);
    EXPECT_TRUE(host.best.empty());
    EXPECT_EQ(opt, 0);
}

TEST(CpuSearchOrder, SimpleChoiceKeepsFoulCardsForTheEnd) {
    FakeHost host;
    host.size = 3;
    host.Mark();
    cpu_search::SimpleSelect(host, {false, false, false}, 0);
    EXPECT_EQ(host.selection, (std::vector<int>{0, 1, 2}));
    // Two foul cards in a hand of three: only the foul ones are taken, each marked again.
    FakeHost foul;
    foul.size = 3;
    foul.Mark();
    cpu_search::SimpleSelect(foul, {false, true, true}, 2);
    EXPECT_EQ(foul.selection, (std::vector<int>{1, 2}));
    EXPECT_EQ(foul.marks, 3);
}

// ---- winning look-ahead ----

TEST(CpuSearchLookAhead, GroupsOfTheHand) {
    const auto groups =
        cpu_search::CreateRanks(Values({S(k4), H(k4), D(k7), C(kJ), S(kJ), Joker(14), Joker(15)}));
    EXPECT_EQ(groups, (std::vector<std::vector<int>>{{0, 1}, {2}, {3, 4, 5, 6}}));
    // Jokers alone are one group.
    EXPECT_EQ(cpu_search::CreateRanks(Values({Joker(14), Joker(15)})),
              (std::vector<std::vector<int>>{{0, 1}}));
    EXPECT_TRUE(cpu_search::CreateRanks({}).empty());
}

struct VictoryCase {
    const char* name;
    std::vector<Face> hand;
    std::set<int> beatableNums;  // first numbers of the groups another seat can beat
    bool eightEnders, stopOfFours;
    std::array<int, 3> fours;
    std::optional<std::vector<int>> expected;
};

TEST(CpuSearchLookAhead, Decisions) {
    const std::vector<VictoryCase> cases = {
        {"one beatable clean group: the group after it is led",
         {S(k4), H(k4), D(k9), C(kA)},
         {k9},
         false,
         false,
         {},
         std::vector<int>{3}},
        {"the beatable group is the last one: the first group is led",
         {S(k4), H(k4), D(k9), C(kA)},
         {kA},
         false,
         false,
         {},
         std::vector<int>{0, 1}},
        {"a single beatable group is led itself",
         {S(k4), H(k4)},
         {k4},
         false,
         false,
         {},
         std::vector<int>{0, 1}},
        {"two beatable groups: no decision",
         {S(k4), D(k9), C(kA)},
         {k4, k9},
         false,
         false,
         {},
         std::nullopt},
        {"the beatable group holds a foul card",
         {S(k4), D(k9), C(k2)},
         {k2},
         false,
         false,
         {},
         std::nullopt},
        {"nothing beatable: the group after the first clean one",
         {S(k4), D(k9), C(k2)},
         {},
         false,
         false,
         {},
         std::vector<int>{1}},
        {"an eight-stop is unbeatable without the stop of fours",
         {S(k4), S(k8), H(k8)},
         {k4, k8},
         true,
         false,
         {},
         std::vector<int>{1, 2}},
        {"with the stop of fours a seat holding 2 x E fours beats it",
         {S(k4), S(k8), H(k8)},
         {k4},
         true,
         true,
         {0, 4, 0},
         std::nullopt},
        {"jokers alone are one group", {Joker(14), Joker(15)}, {}, false, false, {}, std::nullopt},
    };
    for (const VictoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CardValue> hand = Values(c.hand);
        MatchRules rules;
        cpu_search::LookAheadInput in;
        in.hand = hand;
        for (CardValue v : hand)
            in.foul.push_back(
                cpu_search::IsFoulCard(v, cpu_search::FoulRules::From(rules, false), false));
        in.eightEnders = c.eightEnders;
        in.stopOfFours = c.stopOfFours;
        in.othersFours = c.fours;
        in.beatable = [&](int standard, int, int) { return c.beatableNums.count(standard) > 0; };
        EXPECT_EQ(cpu_search::CheckVictory(in), c.expected);
    }
}

TEST(CpuSearchLookAhead, JacksAreTriedUnderElevenBack) {
    const std::vector<CardValue> hand = Values({S(k4), S(kJ), H(kJ)});
    cpu_search::LookAheadInput in;
    in.hand = hand;
    in.foul = {false, false, false};
    in.backOfJacks = true;
    std::vector<std::array<int, 3>> asked;
    in.beatable = [&](int s, int n, int b) {
        asked.push_back({s, n, b});
        return false;
    };
    cpu_search::CheckVictory(in);
    EXPECT_EQ(asked, (std::vector<std::array<int, 3>>{{k4, 1, 0}, {kJ, 2, 1}}));
}

// ---- give-away ----

TEST(CpuSearchGiveAway, KeepsPairsStrongAndFoulCards) {
    MatchRules rules;
    const auto foulRules = cpu_search::FoulRules::From(rules, false);
    auto give = [&](const std::vector<Face>& faces, bool revolution, int n, bool strict) {
        std::vector<CardValue> hand = Values(faces);
        std::vector<bool> foul;
        int foulCount = 0;
        std::map<int, int> count;
        for (CardValue c : hand) {
            foul.push_back(cpu_search::IsFoulCard(c, foulRules, revolution));
            foulCount += foul.back();
            ++count[c.num];
        }
        std::vector<int> pair2;
        for (auto [num, k] : count)
            if (k >= 2 && num < 14) pair2.push_back(num);
        std::vector<int> nums;
        for (int k :
             cpu_search::SelectExtraCards(hand, foul, pair2, foulCount, revolution, n, strict))
            nums.push_back(hand[static_cast<size_t>(k)].num);
        return nums;
    };
    // Pairs, jokers, A and 2 only: nothing to give when the count may fall short.
    const std::vector<Face> kept = {S(k5), H(k5), S(kA), S(k2), Joker()};
    EXPECT_TRUE(give(kept, false, 2, false).empty());
    // The exchange asks for exactly N: filled up in the seat's order.
    EXPECT_EQ(give(kept, false, 2, true), (std::vector<int>{k5, k5}));
    // The weakest loose cards first.
    EXPECT_EQ(give({S(k4), D(k7), C(k7), S(k9), H(kQ), S(kA)}, false, 2, false),
              (std::vector<int>{k4, k9}));
    // In revolution the seat's order is reversed: high numbers go first, 3s and 4s stay.
    EXPECT_EQ(give({S(kK), H(kQ), S(k9), D(k4), C(k3)}, true, 2, false),
              (std::vector<int>{kK, kQ}));
    // The whole hand asked for: the whole hand.
    EXPECT_EQ(give({S(k2), Joker()}, false, 3, false), (std::vector<int>{k2, 14}));
    // When the rest would be only foul cards, the last chosen card is kept back.
    EXPECT_EQ(give({S(k4), S(k9), S(k2)}, false, 2, false), (std::vector<int>{k4}));
}

}  // namespace
