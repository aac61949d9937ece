// Whether a play fits the trick: the pure rule over card values, by tables of cases.
#include <gtest/gtest.h>

#include "match/FieldRules.h"
#include "tests/match/CardValues.h"

namespace {

using namespace cardvalues;
using namespace field_rules;

// One row of a table: a play judged against a trick under given rules, with the verdict it must
// get. The name becomes part of the test's name through CaseName, so it has to be unique within
// its suite.
struct Case {
    const char* name;
    Play play;
    TrickState trick;
    MatchRules rules;
    Misfit expected;
    // Compared just for accepted plays, so refused rows leave it out. An accepted run, stop of
    // fours or spade three has to name its kind, or the row is checked against Set.
    PlayKind kind = PlayKind::Set;
};

// Holds no state of its own. The four tables below feed the same test body, so a new family of
// cases needs just another table with its own prefix.
class FieldRulesCases : public ::testing::TestWithParam<Case> {};

TEST_P(FieldRulesCases, Judges) {
    const Case& k = GetParam();
    const Verdict v = Judge(k.play, k.trick, k.rules);
    EXPECT_EQ(v.misfit, k.expected);
    // A refused play has no kind worth relying on, so the kind is left unchecked there.
    if (k.expected == Misfit::None) {
        EXPECT_EQ(v.kind, k.kind);
    }
    // Fits answers yes or no where Judge gives the reason. Checking both on each row keeps the two
    // from drifting apart.
    EXPECT_EQ(Fits(k.play, k.trick, k.rules), k.expected == Misfit::None);
}

// The rows show what this set holds: a run needs three cards, and neither the stop of fours nor
// the spade three is in force.
const MatchRules kDefault = Rules();
const MatchRules kRunsOfTwo = Rules([](MatchRules& r) { r.sequenceNum = 2; });
const MatchRules kStopOfFours = Rules([](MatchRules& r) { r.stopOfFours = true; });
const MatchRules kSpadeThree = Rules([](MatchRules& r) { r.threeOfTheSpadeRule = true; });
// Setting 3 is the "whatever" rule: once a revolution has happened in the trick, count and shape
// still matter but strength does not.
const MatchRules kWhatever = Rules([](MatchRules& r) { r.counterRevolution = 3; });

// Card values run two below the face, so 6 is an eight and 2 is a four. The number of eights sets
// both the trick's count and the fours needed to answer: two for one eight, four for two.
TrickState EightStop(int eights) {
    TrickState t = Sets(eights, 6);
    t.eightEnders = true;
    t.eightsOnField = eights;
    return t;
}
// Takes the trick by value, so the caller's stays as it was. The revolution flag matters too:
// without "whatever", 13 on a standard of 12 is refused because the order is reversed.
TrickState AfterRevolution(TrickState t) {
    t.counterRevolution = true;
    t.revolution = true;
    return t;
}

// An empty table asks for no count or strength, so shape alone decides. A joker fills a gap: 5, 7
// and a joker make 5, 6, 7. Values do not wrap, so 12, 13, 1 is no run. Two neighbours of one suit
// are ShortRun when three are needed and a run when two are enough, while strangers are Shape.
INSTANTIATE_TEST_SUITE_P(
    Leads, FieldRulesCases,
    ::testing::Values(
        Case{"Empty", {}, Lead(), kDefault, Misfit::Empty},
        Case{"Single", {h(5)}, Lead(), kDefault, Misfit::None},
        Case{"LoneJoker", {jk()}, Lead(), kDefault, Misfit::None},
        Case{"PairWithJoker", {h(5), jk()}, Lead(), kDefault, Misfit::None},
        Case{"TwoJokers", {jk(14), jk(15)}, Lead(), kDefault, Misfit::None},
        // The whole lead is looked at: two equal first cards do not carry a stranger.
        Case{"PairAndStranger", {h(5), s(5), d(6)}, Lead(), kDefault, Misfit::Shape},
        Case{"Run", {s(5), s(6), s(7)}, Lead(), kDefault, Misfit::None, PlayKind::Run},
        Case{"RunAnyOrder", {s(7), s(5), s(6)}, Lead(), kDefault, Misfit::None, PlayKind::Run},
        Case{"RunGapFilled", {s(5), s(7), jk()}, Lead(), kDefault, Misfit::None, PlayKind::Run},
        Case{"RunJokerOnTop", {s(12), s(13), jk()}, Lead(), kDefault, Misfit::None, PlayKind::Run},
        Case{"RunGapNoJoker", {s(5), s(7), s(8)}, Lead(), kDefault, Misfit::Shape},
        Case{"RunTwoSuits", {s(5), h(6), s(7)}, Lead(), kDefault, Misfit::Shape},
        Case{"RunDoesNotWrap", {s(12), s(13), s(1)}, Lead(), kDefault, Misfit::Shape},
        Case{"TwoCardRunUnderThree", {s(5), s(6)}, Lead(), kDefault, Misfit::ShortRun},
        Case{"TwoCardRunUnderTwo", {s(5), s(6)}, Lead(), kRunsOfTwo, Misfit::None, PlayKind::Run},
        Case{"TwoStrangers", {s(5), h(9)}, Lead(), kRunsOfTwo, Misfit::Shape}),
    CaseName());

// Revolution and eleven-back each reverse the order, so together they cancel and 6 beats 5 again.
// A pair with a joker is as strong as its natural card: 1 and a joker lose to 8, 9 and a joker
// win. Two jokers have no natural card and win. On a lone joker, standard 14, both a 13 and the
// other joker are refused.
INSTANTIATE_TEST_SUITE_P(
    Sets, FieldRulesCases,
    ::testing::Values(
        Case{"WrongCount", {h(9), s(9)}, Sets(1, 5), kDefault, Misfit::Count},
        Case{"Stronger", {h(6)}, Sets(1, 5), kDefault, Misfit::None},
        Case{"Equal", {h(5)}, Sets(1, 5), kDefault, Misfit::Strength},
        Case{"Weaker", {h(4)}, Sets(1, 5), kDefault, Misfit::Strength},
        Case{"WeakerInRevolution", {h(4)}, Revolution(Sets(1, 5)), kDefault, Misfit::None},
        Case{"StrongerInRevolution", {h(6)}, Revolution(Sets(1, 5)), kDefault, Misfit::Strength},
        Case{"WeakerUnderElevenBack", {h(4)}, ElevenBack(Sets(1, 5)), kDefault, Misfit::None},
        Case{"BothReversalsCancel",
             {h(6)},
             ElevenBack(Revolution(Sets(1, 5))),
             kDefault,
             Misfit::None},
        Case{"JokerOnSingle", {jk()}, Sets(1, 13), kDefault, Misfit::None},
        // A joker beside a weak card does not carry it past the table.
        Case{"WeakPairWithJoker", {h(1), jk()}, Sets(2, 8), kDefault, Misfit::Strength},
        Case{"StrongPairWithJoker", {h(9), jk()}, Sets(2, 8), kDefault, Misfit::None},
        Case{"JokerPair", {jk(14), jk(15)}, Sets(2, 8), kDefault, Misfit::None},
        Case{"PairOfStrangers", {h(9), s(10)}, Sets(2, 8), kDefault, Misfit::Shape},
        Case{"RunOnSets", {s(9), s(10), s(11)}, Sets(3, 2), kDefault, Misfit::Shape},
        Case{"NothingOnLoneJoker", {h(13)}, Sets(1, 14), kDefault, Misfit::Strength},
        Case{"NoJokerOnLoneJoker", {jk(15)}, Sets(1, 14), kDefault, Misfit::Strength},
        // Only jokers beat a standard of 14 left by a pair with a joker.
        Case{"NaturalOnFourteen", {h(13), s(13)}, Sets(2, 14), kDefault, Misfit::Strength},
        // After a revolution under "whatever", any four cards of the trick's shape.
        Case{"WhateverAfterRevolution",
             {h(1), s(1), d(1), c(1)},
             AfterRevolution(Sets(4, 12)),
             kWhatever,
             Misfit::None},
        Case{"WhateverStillNeedsASet",
             {h(1), s(2), d(1), c(1)},
             AfterRevolution(Sets(4, 12)),
             kWhatever,
             Misfit::Shape},
        Case{"WhateverOnlyUnderThree",
             {h(13), s(13), d(13), c(13)},
             AfterRevolution(Sets(4, 12)),
             kDefault,
             Misfit::Strength}),
    CaseName());

// In the normal order 4, 5, 6 passes a standard of 5 because its highest card is 6. Under
// eleven-back the lowest card counts: 4 is below 5, so the run passes in the reversed order. With
// a revolution as well, the order is normal again but the lowest card still counts, and 4 does not
// beat 5.
INSTANTIATE_TEST_SUITE_P(
    Runs, FieldRulesCases,
    ::testing::Values(
        Case{"Higher", {h(6), h(7), h(8)}, Runs(3, 5), kDefault, Misfit::None, PlayKind::Run},
        // The run compares its highest card in the normal order.
        Case{"Overlapping", {h(4), h(5), h(6)}, Runs(3, 5), kDefault, Misfit::None, PlayKind::Run},
        Case{"Lower", {h(1), h(2), h(3)}, Runs(3, 5), kDefault, Misfit::Strength},
        Case{"LowerInRevolution",
             {h(1), h(2), h(3)},
             Revolution(Runs(3, 5)),
             kDefault,
             Misfit::None,
             PlayKind::Run},
        Case{"ElevenBackComparesLowest",
             {h(4), h(5), h(6)},
             ElevenBack(Runs(3, 5)),
             kDefault,
             Misfit::None,
             PlayKind::Run},
        Case{"BothComparesLowest",
             {h(4), h(5), h(6)},
             ElevenBack(Revolution(Runs(3, 5))),
             kDefault,
             Misfit::Strength},
        // A joker at the end does not lift a weak run past the table.
        Case{"WeakRunWithJoker", {s(1), s(2), jk()}, Runs(3, 8), kDefault, Misfit::Strength},
        Case{"AllJokers", {jk(14), jk(15)}, Runs(2, 8), kRunsOfTwo, Misfit::None, PlayKind::Run},
        Case{"WrongShape", {h(6), h(7), s(8)}, Runs(3, 5), kDefault, Misfit::Shape},
        Case{"SetOnRuns", {h(9), s(9), d(9)}, Runs(3, 5), kDefault, Misfit::Shape},
        Case{"WrongCount", {h(6), h(7), h(8), h(9)}, Runs(3, 5), kDefault, Misfit::Count}),
    CaseName());

// When a stop waits for its answer, a wrong play is refused with that rule's own misfit, even if
// its count or strength would fail too. A joker may stand in for a four.
INSTANTIATE_TEST_SUITE_P(
    Answers, FieldRulesCases,
    ::testing::Values(
        Case{"PairOfFoursStopsOneEight",
             {h(2), s(2)},
             EightStop(1),
             kStopOfFours,
             Misfit::None,
             PlayKind::StopOfFours},
        Case{"FourAndJoker",
             {h(2), jk()},
             EightStop(1),
             kStopOfFours,
             Misfit::None,
             PlayKind::StopOfFours},
        Case{"SingleFour", {h(2)}, EightStop(1), kStopOfFours, Misfit::StopOfFours},
        Case{"FourAndStranger", {h(2), s(3)}, EightStop(1), kStopOfFours, Misfit::StopOfFours},
        Case{"StrongerPairIsNoAnswer",
             {h(9), s(9)},
             EightStop(1),
             kStopOfFours,
             Misfit::StopOfFours},
        Case{"FourFoursStopTwoEights",
             {h(2), s(2), d(2), c(2)},
             EightStop(2),
             kStopOfFours,
             Misfit::None,
             PlayKind::StopOfFours},
        Case{"TwoFoursOnTwoEights", {h(2), s(2)}, EightStop(2), kStopOfFours, Misfit::StopOfFours},
        Case{"SpadeThreeOnLoneJoker",
             {s(1)},
             Sets(1, 14),
             kSpadeThree,
             Misfit::None,
             PlayKind::SpadeThree},
        Case{"HeartThreeOnLoneJoker", {h(1)}, Sets(1, 14), kSpadeThree, Misfit::SpadeThree},
        // The spade 3 answers alone.
        Case{"SpadeThreeWithCompany", {s(1), h(1)}, Sets(1, 14), kSpadeThree, Misfit::SpadeThree}),
    CaseName());

TEST(FieldRules, RunShapeAndSetShapeOfPlays) {
    EXPECT_TRUE(IsSet({h(7), s(7), jk()}));
    EXPECT_TRUE(IsSet({jk(14), jk(15)}));
    EXPECT_FALSE(IsSet({h(7), s(8)}));
    EXPECT_TRUE(IsRun({s(5), jk(), jk(), s(8)}));
    // From 5 to 9 three cards are missing, and one joker fills just one of them.
    EXPECT_FALSE(IsRun({s(5), jk(), s(9)}));
    // One card is no run whatever the rules' minimum length, which IsRun is not given.
    EXPECT_FALSE(IsRun({s(5)}));
    EXPECT_FALSE(IsRun({s(5), s(5)}));
    // Order is by value, then spade before heart at the same value, with the joker last.
    EXPECT_EQ(Sorted({jk(), s(9), h(3), s(3)}), (Play{s(3), h(3), s(9), jk()}));
}

}  // namespace
