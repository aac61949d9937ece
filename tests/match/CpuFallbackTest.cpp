// The rule-based computer seats hand over only what the test of a whole selection accepts: a
// refused candidate gives way to the next one, else to a pass (a leading seat to its first
// card alone); runs are followed without jokers; and the give-away choice has the exact count
// the exact-count settings and the exchange ask.
#include <gtest/gtest.h>

#include "match/CpuRules.h"
#include "match/Marking.h"
#include "tests/match/CardValues.h"

namespace {

using namespace cardvalues;

using namespace field_rules;
using cpu_rules::Outcome;

constexpr int k3 = 1, k5 = 3, k6 = 4, k8 = 6, k9 = 7, k10 = 8, kQ = 10, k2 = 13;

// A seat of `level` holding `cards` on the trick `t`: its view with the lists a seat builds
// (a joker in the list of the suit it carries) and the marks of a marking pass.
struct Seat {
    cpu_rules::View view;
    TrickState trick;
    MatchRules rules;

    Seat(Play cards, const TrickState& t, int level = 1) : trick(t) {
        rules.twoRestriction = 0;
        rules.jokerRestriction = 0;
        rules.eightRestriction = false;
        cards = Sorted(cards);
        view.level = level;
        view.hand = cards;
        for (size_t i = 0; i < cards.size(); ++i) {
            const int num = cards[i].num;
            const long same = std::count_if(cards.begin(), cards.begin() + static_cast<long>(i),
                                            [&](CardValue v) { return v.num == num; });
            if (same == 1) view.pair2.push_back(num);
            if (same == 2) view.pair3.push_back(num);
            if (same == 3) view.pair4.push_back(num);
            view.suits[static_cast<size_t>(cards[i].suit)].push_back(num);
        }
        view.outNumber = t.outNumber;
        view.sequenceFlag = t.sequenceFlag;
        view.standardNumber = t.standardNumber;
        view.revolution = t.revolution;
        view.marks = Marks({});
    }
    std::vector<bool> Marks(const std::vector<int>& selection) const {
        std::vector<match::MarkCard> hand;
        for (CardValue v : view.hand) hand.push_back({v, false, false});
        const match::Marks m = match::ComputeMarks(hand, selection, match::MarkTrick(trick),
                                                   match::MarkRules::From(rules, false));
        std::vector<bool> out;
        for (size_t i = 0; i < view.hand.size(); ++i) out.push_back(m.Active(static_cast<int>(i)));
        return out;
    }
    Play Values(const std::vector<int>& selection) const {
        Play out;
        for (int k : selection) out.push_back(view.hand[static_cast<size_t>(k)]);
        return out;
    }
    cpu_rules::Choice Choose() const {
        cpu_rules::Requests r;
        r.random = [](int min, int) { return min; };
        r.remark = [this](const std::vector<int>& selection) { return Marks(selection); };
        r.admit = [this](const std::vector<int>& selection) {
            return Admit(view.hand, Values(selection), trick, rules).fits();
        };
        return cpu_rules::CardSelect(view, r);
    }
};

TEST(CpuFallback, ALockedOutPairGivesWayToTheNextNumber) {
    TrickState t = Sets(2, k6);
    t.heartHold = true;
    // The 10s are both marked before anything is selected, but neither is a heart.
    const Seat seat({d(k10), c(k10), h(kQ), d(kQ), s(k3)}, t);
    const cpu_rules::Choice choice = seat.Choose();
    ASSERT_EQ(choice.outcome, Outcome::HandOver);
    EXPECT_EQ(Sorted(seat.Values(choice.selection)), (Play{h(kQ), d(kQ)}));
}

TEST(CpuFallback, WithoutAnotherCandidateTheSeatPasses) {
    TrickState t = Sets(2, k5);
    t.clubHold = true;
    // The 6s of spades and hearts are added first; without a club they may not follow.
    const Seat seat({s(k6), h(k6), c(k6), s(k3)}, t);
    EXPECT_EQ(seat.Choose().outcome, Outcome::Pass);
}

TEST(CpuFallback, BothJokersNeverFillAPair) {
    // The number lock leaves the 7s unmarked; the jokers alone may not follow.
    TrickState t = Sets(2, k6);
    t.numberLock = true;
    const Seat seat({s(k9), h(k9), jk(14), jk(15)}, t);
    EXPECT_EQ(seat.Choose().outcome, Outcome::Pass);
}

TEST(CpuFallback, RunsAreFollowedWithoutJokers) {
    TrickState t = Sets(2, k5);
    t.sequenceFlag = 1;
    Seat seat({jk(14), jk(15), h(k9), h(k10)}, t, 12);
    seat.rules.sequenceNum = 2;
    const cpu_rules::Choice choice = seat.Choose();
    ASSERT_EQ(choice.outcome, Outcome::HandOver);
    EXPECT_EQ(Sorted(seat.Values(choice.selection)), (Play{h(k9), h(k10)}));
    // With the jokers as the only run, the seat passes.
    Seat jokers({jk(14), jk(15), h(k3), d(k9)}, t, 12);
    jokers.rules.sequenceNum = 2;
    EXPECT_EQ(jokers.Choose().outcome, Outcome::Pass);
}

TEST(CpuFallback, ALeadTheSeatMayNotPlayBecomesItsFirstCard) {
    // A lead is always a set or a single card; a test that refuses it still leaves the seat
    // acting with its first card.
    Seat seat({s(k5), h(k5), d(k9)}, TrickState{});
    cpu_rules::Requests r;
    r.admit = [](const std::vector<int>& selection) { return selection.size() == 1; };
    const cpu_rules::Choice choice = cpu_rules::CardSelect(seat.view, r);
    ASSERT_EQ(choice.outcome, Outcome::HandOver);
    EXPECT_EQ(choice.selection, (std::vector<int>{0}));
}

struct GiveCase {
    const char* name;
    Play hand;
    bool revolution;
    int count;
    bool strict;
    size_t given;
};

class GiveAway : public ::testing::TestWithParam<GiveCase> {};

TEST_P(GiveAway, GivesTheCountAsked) {
    const GiveCase& k = GetParam();
    const std::vector<int> chosen =
        cpu_rules::SelectExtraCards(k.hand, k.revolution, true, k.count, k.strict);
    EXPECT_EQ(chosen.size(), k.given);
    std::vector<int> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a card twice";
}

const GiveCase kGive[] = {
    // The 8s are kept back under the eight-stop rule, unless the count asks for them.
    {"UpToLeavesTheEights", {s(k8), h(k8), s(k9)}, false, 3, false, 1},
    {"ExactFillsWithTheEights", {s(k8), h(k8), s(k9)}, false, 3, true, 3},
    // In revolution the first card and the jokers are kept back as well.
    {"RevolutionUpTo", {s(k3), s(k5), s(k9), s(k2), jk()}, true, 5, false, 3},
    {"RevolutionExact", {s(k3), s(k5), s(k9), s(k2), jk()}, true, 5, true, 5},
    {"ExactNeverMoreThanAsked", {s(k3), s(k5), s(k9), s(k2), jk()}, true, 2, true, 2},
    {"OneCardInRevolution", {s(k5)}, true, 1, true, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, GiveAway, ::testing::ValuesIn(kGive), CaseName());

}  // namespace
