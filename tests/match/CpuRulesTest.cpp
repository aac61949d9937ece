// The decision tree of the computer seats of levels 1 to 12, as tables of hands, tables and
// rules against the cards chosen (or the pass), and their give-away choice.
#include <gtest/gtest.h>

#include "MatchTestSupport.h"
#include "match/CpuRules.h"
#include "match/GamePlayer.h"

namespace {

using namespace matchtest;
using cpu_rules::Outcome;

// Card numbers by face.
constexpr int k3 = 1, k4 = 2, k5 = 3, k6 = 4, k7 = 5, k8 = 6, k9 = 7, k10 = 8, kJ = 9, kQ = 10,
              kK = 11, kA = 12, k2 = 13, kJoker = 14;

// The helpers form a chain: `ViewOf` builds the seat, `Following` or `FollowingRun` lays a table
// on it, `Select` asks for the choice, and `Chosen` or `Nums` turns the chosen indices back into
// cards. A view that gets neither table call stands for an empty table. Googletest builds a new
// fixture for each test, so `draws_` and `seats_` start afresh every time.
class CpuRulesTest : public MatchTest {
protected:
    // The view of a seat holding `faces` (sorted and indexed by the seat itself), every card
    // playable, under a fresh record's foul rules.
    cpu_rules::View ViewOf(const std::vector<Face>& faces, int level = 1) {
        // A test may build many views in a loop, so the running number gives every seat its own
        // name.
        GamePlayer* seat = MakeSeat<GamePlayer>("Seat" + std::to_string(seats_++));
        Deal(seat, faces);
        seat->Sort();
        seat->FirstRollInit();
        cpu_rules::View v;
        v.level = level;
        // The hand and lists are copied after sorting, so the indices in a choice refer to this
        // order and not to the order in which a test wrote `faces`.
        v.hand = field_rules::ValuesOf(seat->hand);
        // One mark per hand card, by the same index. A test that replaces the marks has to keep
        // this size.
        v.marks.assign(v.hand.size(), true);
        v.pair2 = seat->pair_2List;
        v.pair3 = seat->pair_3List;
        v.pair4 = seat->pair_4List;
        // The position in `suits` stands for the suit, so this order must stay as it is; the run
        // tests expect spades to be searched first.
        v.suits = {seat->spadeList, seat->heartList, seat->diamondList, seat->clubList};
        // Under these settings 2s, jokers and 8s count as foul: 2♠ 2♥ 8♠ and a joker give a
        // `FoulCount` of 4 at level 2.
        v.twoRestriction = 1;
        v.jokerRestriction = 1;
        v.eightRestriction = true;
        v.eightEnders = true;
        return v;
    }
    // A single card (or set of n) of number `standard` on the table.
    static void Following(cpu_rules::View& v, int standard, int n = 1) {
        // Cards per play, then -1 for sets where runs have 1; the number to beat comes last.
        v.outNumber = n;
        v.sequenceFlag = -1;
        v.standardNumber = standard;
    }
    static void FollowingRun(cpu_rules::View& v, int standard, int n) {
        v.outNumber = n;
        v.sequenceFlag = 1;
        v.standardNumber = standard;
    }
    // The faces a choice selected, in selection order.
    static std::vector<Face> Chosen(const cpu_rules::View& v, const cpu_rules::Choice& c) {
        // The selection holds indices, so `v` must be the view the choice was made from.
        std::vector<Face> out;
        for (int k : c.selection) {
            const auto& cv = v.hand[static_cast<size_t>(k)];
            out.push_back({cv.num, static_cast<Suit>(cv.suit)});
        }
        return out;
    }
    // The numbers of the chosen cards of a hand-over (none otherwise).
    static std::vector<int> Nums(const cpu_rules::View& v, const cpu_rules::Choice& c) {
        // A pass or `Nothing` gives an empty list whatever is still selected, which is why those
        // table rows expect `{}`.
        std::vector<int> out;
        if (c.outcome == Outcome::HandOver)
            for (const Face& f : Chosen(v, c)) out.push_back(f.num);
        return out;
    }
    // Runs the whole choice with a fixed draw instead of chance. `remark` and `admit` stay unset,
    // so the marks are those of the view and no finished selection is judged; a mixed pair can
    // therefore come back, as in `AnUnfinishedCandidateSpoilsTheNextOne`.
    cpu_rules::Choice Select(const cpu_rules::View& v, int draw = 0) {
        cpu_rules::Requests r;
        r.random = [this, draw](int min, int max) {
            // The bounds are recorded before the fixed value is returned, so a test can tell
            // whether a draw was asked for at all, and over which range.
            draws_.push_back({min, max});
            return draw;
        };
        return cpu_rules::CardSelect(v, r);
    }
    // Bounds of the random requests in the order made. They pile up over several `Select` calls,
    // so a test clears them before checking that no draw happens.
    std::vector<std::pair<int, int>> draws_;
    int seats_ = 0;
};

// ---- leading ----

struct LeadCase {
    const char* name;
    std::vector<Face> hand;
    int level;
    bool revolution;
    // `Nothing` can be expected here because the table calls `Lead` directly; through `CardSelect`
    // a leading seat still hands something over.
    Outcome outcome;
    std::vector<int> chosenNums;  // numbers of the chosen cards, in order
};

// Several rows share a hand and change one thing, so that thing alone explains the different lead.
// 3 3 5 8 8 gives the 5 at level 10, the 8s at level 9 and the 3s at level 6; 5 5 8 8 8 J K A
// gives a single 5 normally and both 5s in revolution.
TEST_F(CpuRulesTest, LeadsByLevelAndHalf) {
    const std::vector<LeadCase> cases = {
        {"level 10 leads a lone card before its pairs",
         {S(k3), H(k3), S(k5), S(k8), H(k8)},
         10,
         false,
         Outcome::HandOver,
         {k5}},
        {"level 9 passes the pair of 3s over and leads the 8s",
         {S(k3), H(k3), S(k5), S(k8), H(k8)},
         9,
         false,
         Outcome::HandOver,
         {k8, k8}},
        {"level 6 leads the pair of 3s",
         {S(k3), H(k3), S(k5), S(k8), H(k8)},
         6,
         false,
         Outcome::HandOver,
         {k3, k3}},
        {"levels 10 to 12 find nothing in 3, 3, 3, joker, joker",
         {S(k3), H(k3), D(k3), Joker(14), Joker(15)},
         12,
         false,
         Outcome::Nothing,
         {}},
        {"level 10 with two 2s and a 7 leads both 2s",
         {S(k2), H(k2), S(k7)},
         10,
         false,
         Outcome::HandOver,
         {k2, k2}},
        {"level 6 passes the 8s over and leads a single 5 without trying pairs",
         {S(k5), H(k5), S(k8), H(k8), D(k8), S(kJ), S(kK), S(kA)},
         6,
         false,
         Outcome::HandOver,
         {k5}},
        {"revolution, level 6: 8s passed over as triple and pair, the 5s led",
         {S(k5), H(k5), S(k8), H(k8), D(k8), S(kJ), S(kK), S(kA)},
         6,
         true,
         Outcome::HandOver,
         {k5, k5}},
        {"revolution, level 10, no pair: the joker, the last card",
         {S(k4), S(k9), Joker()},
         10,
         true,
         Outcome::HandOver,
         {kJoker}},
        {"level 1 plays a quad first",
         {S(k9), S(kJ), H(kJ), D(kJ), C(kJ)},
         1,
         false,
         Outcome::HandOver,
         {kJ, kJ, kJ, kJ}},
        {"level 7 leads the first card that is not a 3",
         {S(k3), S(k6), S(kQ)},
         7,
         false,
         Outcome::HandOver,
         {k6}},
        {"level 11 end game: two pairs left, the foul pair goes first",
         {S(k5), H(k5), S(k2), H(k2)},
         11,
         false,
         Outcome::HandOver,
         {k2, k2}},
        {"level 10 has no end game: the lower pair goes first",
         {S(k5), H(k5), S(k2), H(k2)},
         10,
         false,
         Outcome::HandOver,
         {k5, k5}},
    };
    for (const LeadCase& c : cases) {
        // Names the row in any failure message. The checks below are `EXPECT`s, so a failing row
        // does not stop the ones after it.
        SCOPED_TRACE(c.name);
        cpu_rules::View v = ViewOf(c.hand, c.level);
        v.revolution = c.revolution;
        const cpu_rules::Choice choice = cpu_rules::Lead(v);
        EXPECT_EQ(choice.outcome, c.outcome);
        EXPECT_EQ(Nums(v, choice), c.chosenNums);
    }
}

TEST_F(CpuRulesTest, ALeadingSeatAlwaysActs) {
    // Where levels 10 to 12 find nothing, the seat leads as levels 7 to 9 do: the triple of
    // 3s is held back while the hand is large and the first card that is not a 3 goes alone.
    cpu_rules::View v = ViewOf({S(k3), H(k3), D(k3), Joker(14), Joker(15)}, 10);
    const cpu_rules::Choice choice = Select(v);
    EXPECT_EQ(choice.outcome, Outcome::HandOver);
    // An `ASSERT`, because the line after next reads the first chosen card, and indexing an empty
    // vector is undefined.
    ASSERT_EQ(choice.selection.size(), 1u);
    EXPECT_EQ(Chosen(v, choice)[0].num, 14);
}

// ---- following single cards and sets ----

struct FollowCase {
    const char* name;
    std::vector<Face> hand;
    int level;
    bool revolution;
    // The number on the table, which a play must exceed, or undercut in revolution.
    int standard;
    int n;
    // Becomes `lastPlayerHandSize`. The level 8 rows pin the boundary: with 4 cards left there the
    // 2 is released, with 5 it is held.
    int lastPlayerCards;
    Outcome outcome;
    std::vector<int> chosenNums;
};

TEST_F(CpuRulesTest, FollowsSetsByLevelAndHalf) {
    // Foul cards explain two neighbouring rows. With 5 5 2 against a pair of 4s, playing the 5s
    // would leave just the 2, so the seat passes. In revolution the 2 is not foul, so the same 5s
    // go out against a pair of 7s.
    const std::vector<FollowCase> cases = {
        {"the weakest card that beats the table",
         {S(k5), S(k10), S(kA), S(k2), H(k2)},
         4,
         false,
         k9,
         1,
         5,
         Outcome::HandOver,
         {k10}},
        {"the 2 is held back below level 8",
         {S(k3), S(k5), S(k9), S(k2)},
         4,
         false,
         kA,
         1,
         5,
         Outcome::Pass,
         {}},
        {"level 8 releases the 2 when the last player is down to 4",
         {S(k5), S(k7), S(k9), S(kJ), S(k2)},
         8,
         false,
         kK,
         1,
         4,
         Outcome::HandOver,
         {k2}},
        {"level 8 holds the 2 while the last player has 5",
         {S(k5), S(k7), S(k9), S(kJ), S(k2)},
         8,
         false,
         kK,
         1,
         5,
         Outcome::Pass,
         {}},
        {"level 6 keeps a pair and plays the 9",
         {S(k6), H(k6), S(k9), S(kK), S(kQ)},
         6,
         false,
         k5,
         1,
         5,
         Outcome::HandOver,
         {k9}},
        {"level 2 plays the 6; jokers stay while the hand holds 5",
         {S(k3), S(k6), S(k9), Joker(14), Joker(15)},
         2,
         false,
         k5,
         1,
         5,
         Outcome::HandOver,
         {k6}},
        {"a pair and one foul card: pass",
         {S(k5), H(k5), S(k2)},
         2,
         false,
         k4,
         2,
         5,
         Outcome::Pass,
         {}},
        {"in revolution the 2 is no foul card: the 5s are played",
         {S(k5), H(k5), S(k2)},
         2,
         true,
         k7,
         2,
         5,
         Outcome::HandOver,
         {k5, k5}},
        {"revolution: few cards beyond the groups, the first playable card",
         {S(k4), H(k4), S(k7), H(k7), S(k9), H(k9), S(kQ)},
         6,
         true,
         kK,
         1,
         5,
         Outcome::HandOver,
         {k4}},
        {"level 12 in revolution passes a quad over in the end game",
         {S(k6), H(k6), D(k6), C(k6), S(k3), S(k8), Joker()},
         12,
         true,
         kA,
         4,
         5,
         Outcome::Pass,
         {}},
        {"level 11 plays the same quad",
         {S(k6), H(k6), D(k6), C(k6), S(k3), S(k8), Joker()},
         11,
         true,
         kA,
         4,
         5,
         Outcome::HandOver,
         {k6, k6, k6, k6}},
        {"five cards of one number or more: pass",
         {S(k9), H(k9), D(k9), C(k9), Joker(14), Joker(15)},
         12,
         false,
         k5,
         5,
         5,
         Outcome::Pass,
         {}},
        {"level 6 does not take a pair out of a triple",
         {S(k6), H(k6), D(k6), S(k9), H(k9), S(kQ)},
         6,
         false,
         k5,
         2,
         5,
         Outcome::HandOver,
         {k9, k9}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        cpu_rules::View v = ViewOf(c.hand, c.level);
        v.revolution = c.revolution;
        // `ViewOf` does not set this, so each row has to supply it.
        v.lastPlayerHandSize = c.lastPlayerCards;
        Following(v, c.standard, c.n);
        const cpu_rules::Choice choice = Select(v);
        EXPECT_EQ(choice.outcome, c.outcome);
        EXPECT_EQ(Nums(v, choice), c.chosenNums);
    }
}

TEST_F(CpuRulesTest, SpadeThreeAnswersALoneJokerInRevolutionOnly) {
    // Enough cards outside groups, a lone joker on the table, the spade 3 not even marked.
    const std::vector<Face> hand = {S(k3), H(k5), D(k7), C(k9), S(kJ), H(kK)};
    for (int level : {1, 7, 12}) {
        cpu_rules::View v = ViewOf(hand, level);
        v.threeOfTheSpadeRule = true;
        v.revolution = true;
        Following(v, 14);
        // With no card marked, an ordinary candidate cannot be formed, so a hand-over must come
        // from the spade 3 step itself.
        v.marks.assign(v.hand.size(), false);
        const cpu_rules::Choice choice = Select(v);
        EXPECT_EQ(choice.outcome, Outcome::HandOver) << level;
        // Compares faces and not just numbers, since the suit of the 3 is the point of the rule.
        EXPECT_EQ(Chosen(v, choice), (std::vector<Face>{S(k3)})) << level;
        // The normal half has no such step.
        v.revolution = false;
        EXPECT_EQ(Select(v).outcome, Outcome::Pass) << level;
    }
}

TEST_F(CpuRulesTest, AnUnfinishedCandidateSpoilsTheNextOne) {
    // Following a pair: only one 6 is playable (a lock), so the 6 stays in the selection and
    // the first 9 completes a mixed pair, which the controller will refuse.
    cpu_rules::View v = ViewOf({S(k6), H(k6), S(k9), H(k9), S(kK)}, 3);
    Following(v, k4, 2);
    // Index 1 is the heart 6. The spade 6 at index 0 is added, the heart 6 is skipped, and the
    // spade 9 at index 2 brings the count to two.
    v.marks[1] = false;
    const cpu_rules::Choice choice = Select(v);
    EXPECT_EQ(choice.outcome, Outcome::HandOver);
    EXPECT_EQ(Chosen(v, choice), (std::vector<Face>{S(k6), S(k9)}));
}

TEST_F(CpuRulesTest, RevolutionPairsAreMarkedAgainAfterEachCard) {
    cpu_rules::View v = ViewOf({S(k5), H(k5), D(k5), S(kQ)}, 2);
    v.revolution = true;
    Following(v, kK, 2);
    // The selection size at each re-marking: 1 then 2 shows one call after each card added.
    std::vector<size_t> sizes;
    cpu_rules::Requests r;
    // Set up by hand because `Select` leaves `remark` unset. The answer needs one entry per hand
    // card; here index 1 is closed, so the second card becomes the diamond 5 at index 2.
    r.remark = [&](const std::vector<int>& selection) {
        sizes.push_back(selection.size());
        // The marking after the first 5 leaves the heart 5 out.
        return std::vector<bool>{true, false, true, false};
    };
    const cpu_rules::Choice choice = cpu_rules::CardSelect(v, r);
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2}));
    EXPECT_EQ(Chosen(v, choice), (std::vector<Face>{S(k5), D(k5)}));
    // In the normal half the marks stay as they were.
    v.revolution = false;
    // The table has to change with the half: a 5 (number 3) beats a K (11) in revolution, but
    // normally needs something lower, here a 4 (2). The heart 5 is chosen this time, so the
    // earlier re-marking did not alter the view's own marks.
    Following(v, k4, 2);
    sizes.clear();
    EXPECT_EQ(Chosen(v, cpu_rules::CardSelect(v, r)), (std::vector<Face>{S(k5), H(k5)}));
    EXPECT_TRUE(sizes.empty());
}

// ---- following runs ----

TEST_F(CpuRulesTest, FollowsRuns) {
    struct RunCase {
        const char* name;
        std::vector<Face> hand;
        bool revolution;
        int n;
        // 0 lies below the 3 (number 1) and 14 above the 2 (number 13), so rows using them let
        // every natural chain beat the table and test the search order alone.
        int standard;
        Outcome outcome;
        std::vector<Face> chosen;
    };
    // In the gap row, 5 6 7 reaches a count of three, the missing 8 starts it again, and 9 10 J Q
    // reaches the four needed.
    const std::vector<RunCase> cases = {
        {"spades are searched first",
         {H(k4), H(k5), H(k6), S(k8), S(k9), S(k10)},
         false,
         3,
         0,
         Outcome::HandOver,
         {S(k8), S(k9), S(k10)}},
        {"the lowest chain",
         {S(k5), S(k6), S(k7), S(k9), S(k10), S(kJ)},
         false,
         3,
         0,
         Outcome::HandOver,
         {S(k5), S(k6), S(k7)}},
        {"in revolution the highest chain",
         {S(k5), S(k6), S(k7), S(k9), S(k10), S(kJ)},
         true,
         3,
         14,
         Outcome::HandOver,
         {S(k9), S(k10), S(kJ)}},
        {"in revolution a chain at the start of the list",
         {S(k5), S(k6), S(k7)},
         true,
         3,
         14,
         Outcome::HandOver,
         {S(k5), S(k6), S(k7)}},
        {"the counter starts again at a gap",
         {S(k5), S(k6), S(k7), S(k9), S(k10), S(kJ), S(kQ)},
         false,
         4,
         0,
         Outcome::HandOver,
         {S(k9), S(k10), S(kJ), S(kQ)}},
        {"no joker fills a gap", {S(k5), S(k6), S(k8), Joker()}, false, 3, 0, Outcome::Pass, {}},
        {"a short heart list is skipped and clubs are searched",
         {S(k4), H(k9), H(k10), C(k6), C(k7), C(k8)},
         false,
         3,
         0,
         Outcome::HandOver,
         {C(k6), C(k7), C(k8)}},
        {"a short diamond list ends the search",
         {S(k4), C(k9), D(k10)},
         false,
         2,
         0,
         Outcome::Pass,
         {}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        cpu_rules::View v = ViewOf(c.hand, 6);
        v.revolution = c.revolution;
        FollowingRun(v, c.standard, c.n);
        const cpu_rules::Choice choice = Select(v);
        EXPECT_EQ(choice.outcome, c.outcome);
        // The faces are compared for a hand-over alone; a passing row's `chosen` is not read.
        if (choice.outcome == Outcome::HandOver) {
            EXPECT_EQ(Chosen(v, choice), c.chosen);
        }
    }
}

// ---- level 5 and level 1 ----

TEST_F(CpuRulesTest, LevelFivePassesAtRandomAgainstAStrongTable) {
    // Seven cards on purpose: the six-card hand at the end of this test makes no draw against the
    // same Q.
    const std::vector<Face> hand = {S(k4), S(k5), S(k6), S(k7), S(k9), S(kK), S(kA)};
    // A single Q: the draw decides.
    cpu_rules::View v = ViewOf(hand, 5);
    Following(v, kQ);
    // 51 and 50 pin the boundary: a draw above 50 passes, while 50 plays on and picks the K, the
    // lowest card above the Q.
    EXPECT_EQ(Select(v, 51).outcome, Outcome::Pass);
    EXPECT_TRUE(Select(v, 51).selection.empty());
    EXPECT_EQ(Select(v, 99).outcome, Outcome::Pass);
    const cpu_rules::Choice normal = Select(v, 50);
    EXPECT_EQ(normal.outcome, Outcome::HandOver);
    EXPECT_EQ(Chosen(v, normal)[0].num, kK);
    // Four `Select` calls so far, two with 51 and one each with 99 and 50, and each asked once for
    // 0 to 100.
    EXPECT_EQ(draws_, (std::vector<std::pair<int, int>>(4, {0, 100})));
    // A single J: no draw.
    draws_.clear();
    Following(v, kJ);
    // The choice is ignored; what counts is that no draw was requested.
    Select(v, 99);
    EXPECT_TRUE(draws_.empty());
    // An empty table: a draw in revolution, never in the normal half.
    cpu_rules::View lead = ViewOf(hand, 5);
    Select(lead, 99);
    EXPECT_TRUE(draws_.empty());
    lead.revolution = true;
    EXPECT_EQ(Select(lead, 99).outcome, Outcome::Pass);
    EXPECT_EQ(draws_.size(), 1u);
    // Six cards: no draw.
    draws_.clear();
    cpu_rules::View six = ViewOf({S(k4), S(k5), S(k6), S(k7), S(k9), S(kA)}, 5);
    Following(six, kQ);
    Select(six, 99);
    EXPECT_TRUE(draws_.empty());
}

TEST_F(CpuRulesTest, LevelOneCountsNoFoulCards) {
    cpu_rules::View v = ViewOf({S(k2), H(k2), S(k8), Joker()}, 1);
    EXPECT_EQ(cpu_rules::FoulCount(v), 0);
    v.level = 2;
    // Both 2s, the 8 and the joker.
    EXPECT_EQ(cpu_rules::FoulCount(v), 4);
    // In revolution the 3 is the strongest number instead of the 2.
    v.revolution = true;
    // The 2s drop out and the hand has no 3, which leaves the 8 and the joker.
    EXPECT_EQ(cpu_rules::FoulCount(v), 2);
}

// ---- give-away choice ----

TEST_F(CpuRulesTest, GivesAwayTheWeakestCards) {
    struct GiveCase {
        const char* name;
        std::vector<Face> hand;
        bool revolution;
        bool eightEnders;
        // An upper limit and not an exact count: the last row asks for one card and expects none.
        int n;
        std::vector<int> givenNums;
    };
    const std::vector<GiveCase> cases = {
        {"8s are kept under the eight-stop",
         {S(k8), H(k8), S(k9), S(k10), S(kJ)},
         false,
         true,
         2,
         {k9, k10}},
        {"without the eight-stop the weakest go",
         {S(k8), H(k8), S(k9), S(k10)},
         false,
         false,
         2,
         {k8, k8}},
        {"revolution: the strongest end first",
         {S(k3), S(k5), S(k9), S(k2), Joker()},
         true,
         false,
         2,
         {kJoker, k2}},
        {"revolution: jokers and 8s kept",
         {S(k3), S(k5), S(k9), S(k2), Joker()},
         true,
         true,
         2,
         {k2, k9}},
        {"revolution never gives the first card", {S(k3)}, true, false, 1, {}},
    };
    for (const GiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The view serves here just to get the sorted hand.
        cpu_rules::View v = ViewOf(c.hand);
        std::vector<int> nums;
        // The strict argument is left at its default. The numbers are compared in the order given,
        // so the rows also check which card goes first: with 3 5 9 2 and a joker in revolution,
        // the joker precedes the 2, and under the eight-stop the joker stays and the 2 and 9 go.
        for (int k : cpu_rules::SelectExtraCards(v.hand, c.revolution, c.eightEnders, c.n))
            nums.push_back(v.hand[static_cast<size_t>(k)].num);
        EXPECT_EQ(nums, c.givenNums);
    }
}

}  // namespace
