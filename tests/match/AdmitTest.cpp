// The test of a whole selection (field_rules::Admit) by tables of hands, tricks and plays,
// among them the plays computer seats used to make that the human's marking never allows;
// the play button of the marking agrees with it; and applying a play (field_rules::Apply)
// without a scene.
#include <gtest/gtest.h>

#include "match/FieldRules.h"
#include "match/Marking.h"
#include "tests/match/CardValues.h"

namespace {

using namespace cardvalues;

using namespace field_rules;

constexpr int k4 = 2, k5 = 3, k6 = 4, k7 = 5, k8 = 6, k9 = 7, k10 = 8, kJ = 9, kK = 11, kA = 12;

struct Case {
    const char* name;
    Play hand;
    Play play;
    TrickState trick;
    MatchRules rules;
    Misfit expected;
};

class AdmitCases : public ::testing::TestWithParam<Case> {};

TEST_P(AdmitCases, SaysWhetherAndWhyNot) {
    const Case& k = GetParam();
    const Verdict v = Admit(k.hand, k.play, k.trick, k.rules);
    EXPECT_EQ(v.misfit, k.expected) << MisfitName(v.misfit);
}

// A set of `eights` 8s on the table whose eight-stop waits for its stop of fours.
TrickState EightsWaiting(int eights) {
    TrickState t = Sets(eights, k8);
    t.eightEnders = true;
    t.eightsOnField = eights;
    return t;
}

const Case kCases[] = {
    // A pair onto a one-suit lock: the locked suit must be in it, a natural card or a joker
    // standing for it.
    {"PairOffTheLockedSuit",
     {d(k10), c(k10), s(k4)},
     {d(k10), c(k10)},
     Hearts(Sets(2, k6)),
     Rules(),
     Misfit::SuitLock},
    {"PairOffTheLockedSuitWithAJokerInHand",
     {d(k10), c(k10), jk()},
     {d(k10), c(k10)},
     Hearts(Sets(2, k6)),
     Rules(),
     Misfit::SuitLock},
    {"PairWithTheLockedSuit",
     {d(k10), h(k10)},
     {h(k10), d(k10)},
     Hearts(Sets(2, k6)),
     Rules(),
     Misfit::None},
    {"PairWithAJokerForTheLockedSuit",
     {d(k10), c(k10), jk()},
     {d(k10), jk()},
     Hearts(Sets(2, k6)),
     Rules(),
     Misfit::None},
    // Three cards of a number, one of them of the locked suit.
    {"PairBesideTheLockedCard",
     {s(k6), h(k6), c(k6)},
     {s(k6), h(k6)},
     Clubs(Sets(2, k5)),
     Rules(),
     Misfit::SuitLock},
    {"PairWithTheLockedCard",
     {s(k6), h(k6), c(k6)},
     {s(k6), c(k6)},
     Clubs(Sets(2, k5)),
     Rules(),
     Misfit::None},
    // A triple onto two locked suits: each one held or stood for.
    {"TripleMissingALockedSuit",
     {s(kA), h(kA), d(kA), jk()},
     {s(kA), h(kA), d(kA)},
     DiamondsAndClubs(Sets(3, k9)),
     Rules(),
     Misfit::SuitLock},
    {"TripleWithAJokerForTheOtherLockedSuit",
     {s(kA), h(kA), d(kA), jk()},
     {s(kA), d(kA), jk()},
     DiamondsAndClubs(Sets(3, k9)),
     Rules(),
     Misfit::None},
    {"QuadIsFreeOfTheLocks",
     {s(kA), h(kA), d(kA), c(kA)},
     {s(kA), h(kA), d(kA), c(kA)},
     Hearts(Sets(4, k9)),
     Rules(),
     Misfit::None},
    // A single card or a run of the first locked suit only.
    {"SingleOffTheLock", {s(kK)}, {s(kK)}, Hearts(Sets(1, k9)), Rules(), Misfit::SuitLock},
    {"JokerOnALockedSingle", {jk()}, {jk()}, Hearts(Sets(1, k9)), Rules(), Misfit::None},
    {"RunOffTheLock",
     {s(k7), s(k8), s(k9)},
     {s(k7), s(k8), s(k9)},
     Hearts(Runs(3, k5)),
     Rules(),
     Misfit::SuitLock},
    // Jokers alone never follow two cards or more, as a pair or as a run.
    {"BothJokersOnAPair",
     {jk(14), jk(15), s(k4)},
     {jk(14), jk(15)},
     Sets(2, k9),
     Rules(),
     Misfit::JokersOnly},
    {"BothJokersAsARun",
     {jk(14), jk(15)},
     {jk(14), jk(15)},
     Runs(2, k9),
     Rules([](MatchRules& r) { r.sequenceNum = 2; }),
     Misfit::JokersOnly},
    {"JokerAndANaturalOnAPair", {s(kK), jk()}, {s(kK), jk()}, Sets(2, k9), Rules(), Misfit::None},
    {"BothJokersLeadAPair",
     {jk(14), jk(15)},
     {jk(14), jk(15)},
     TrickState{},
     Rules(),
     Misfit::None},
    // The number lock: the number's own cards are out, so both jokers may not stand in.
    {"BothJokersUnderTheNumberLock",
     {s(k6), h(k6), jk(14), jk(15)},
     {jk(14), jk(15)},
     NumberLock(Sets(2, k4)),
     Rules(),
     Misfit::JokersOnly},
    {"NaturalPairOffTheLockedNumber",
     {s(k6), h(k6)},
     {s(k6), h(k6)},
     NumberLock(Sets(2, k4)),
     Rules(),
     Misfit::NumberLock},
    {"NaturalPairOfTheLockedNumber",
     {s(k5), h(k5)},
     {s(k5), h(k5)},
     NumberLock(Sets(2, k4)),
     Rules(),
     Misfit::None},
    {"NumberLockInRevolution",
     {s(k5), h(k5), s(k6)},
     {s(k6)},
     With(NumberLock(Sets(1, k7)), [](TrickState& t) { t.revolution = true; }),
     Rules(),
     Misfit::None},
    // A gapped run with a joker in the hand but not selected: only played jokers fill gaps.
    {"GappedRunJokerInHandOnly",
     {s(k5), s(k7), s(k8), jk()},
     {s(k5), s(k7), s(k8)},
     Runs(3, k4),
     Rules(),
     Misfit::Shape},
    {"GappedRunWithItsJoker",
     {s(k5), s(k7), s(k8), jk()},
     {s(k5), jk(), s(k7), s(k8)},
     Runs(4, k4),
     Rules(),
     Misfit::None},
    // Every natural card of a following run beats the table.
    {"RunReachingBelowTheStandard",
     {s(k4), s(k5), s(k6)},
     {s(k4), s(k5), s(k6)},
     Runs(3, k5),
     Rules(),
     Misfit::Strength},
    // Sets the jokers in the hand rule out.
    {"FiveWithBothJokersInHand",
     {s(k9), h(k9), d(k9), c(k9), jk(14), jk(15)},
     {s(k9), h(k9), d(k9), c(k9), jk(14)},
     Sets(5, k7),
     Rules(),
     Misfit::JokerLimit},
    {"FiveWithOneJokerInHand",
     {s(k9), h(k9), d(k9), c(k9), jk(14)},
     {s(k9), h(k9), d(k9), c(k9), jk(14)},
     Sets(5, k7),
     Rules(),
     Misfit::None},
    // The stop of fours and the spade 3 answer their tables whatever the locks.
    {"StopOfFoursUnderALock",
     {s(k4), d(k4)},
     {s(k4), d(k4)},
     Hearts(With(Sets(1, k8),
                 [](TrickState& t) {
                     t.eightEnders = true;
                     t.eightsOnField = 1;
                 })),
     Rules([](MatchRules& r) { r.stopOfFours = true; }),
     Misfit::None},
    // The marking offers a stop of fours against one or two 8s only: four 4s and both jokers
    // answer no three 8s, though they are twice as many cards.
    {"StopOfFoursOnTwoEights",
     {s(k4), h(k4), d(k4), c(k4)},
     {s(k4), h(k4), d(k4), c(k4)},
     EightsWaiting(2),
     Rules([](MatchRules& r) { r.stopOfFours = true; }),
     Misfit::None},
    {"StopOfFoursOnThreeEights",
     {s(k4), h(k4), d(k4), c(k4), jk(14), jk(15)},
     {s(k4), h(k4), d(k4), c(k4), jk(14), jk(15)},
     EightsWaiting(3),
     Rules([](MatchRules& r) { r.stopOfFours = true; }),
     Misfit::Unmarked},
    {"SpadeThreeOnALoneJokerUnderALock",
     {s(1)},
     {s(1)},
     Hearts(Sets(1, 14)),
     Rules([](MatchRules& r) { r.threeOfTheSpadeRule = true; }),
     Misfit::None},
    // The selection is the seat's own.
    {"NotInTheHand", {s(kK)}, {h(kK)}, Sets(1, k9), Rules(), Misfit::NotInHand},
    {"TwiceTheSameCard", {s(kK), s(kA)}, {s(kK), s(kK)}, Sets(2, k9), Rules(), Misfit::NotInHand},
};

INSTANTIATE_TEST_SUITE_P(Table, AdmitCases, ::testing::ValuesIn(kCases), CaseName());

// ---- the play button of the marking follows the test ----

struct ButtonCase {
    const char* name;
    Play hand;      // sorted as a seat sorts it
    Play selected;  // cards of the hand
    TrickState trick;
    bool white;
};

class PlayButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(PlayButton, LightsExactlyForWhatMayBePlayed) {
    const ButtonCase& k = GetParam();
    std::vector<match::MarkCard> hand;
    std::vector<int> selection;
    for (size_t i = 0; i < k.hand.size(); ++i) {
        hand.push_back({k.hand[i], true, false});
        if (std::find(k.selected.begin(), k.selected.end(), k.hand[i]) != k.selected.end())
            selection.push_back(static_cast<int>(i));
    }
    const match::Marks m = match::ComputeMarks(hand, selection, match::MarkTrick(k.trick),
                                               match::MarkRules::From(MatchRules{}, false));
    EXPECT_EQ(m.playButton, k.white ? match::ButtonTint::White : match::ButtonTint::Grey);
}

const ButtonCase kButtons[] = {
    {"GappedRunWithTheJokerLeftInTheHand",
     {s(k5), s(k7), s(k8), jk()},
     {s(k5), s(k7), s(k8)},
     Runs(3, k4),
     false},
    {"RunWithoutGap", {s(k6), s(k7), s(k8), jk()}, {s(k6), s(k7), s(k8)}, Runs(3, k4), true},
    {"PairOffTheLock", {d(k10), c(k10), jk()}, {d(k10), c(k10)}, Hearts(Sets(2, k6)), false},
    {"LeadingTwoCardRunUnderRunsOfThree", {s(k7), s(k8)}, {s(k7), s(k8)}, TrickState{}, false},
    {"LeadingPair", {s(k7), h(k7)}, {s(k7), h(k7)}, TrickState{}, true},
    {"NothingSelected", {s(k7), h(k7)}, {}, TrickState{}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, PlayButton, ::testing::ValuesIn(kButtons), CaseName());

// ---- applying a play ----

Outcome Play1(const TrickState& t, const Play& play, const MatchRules& rules = MatchRules{},
              bool keepsCards = true) {
    const Verdict v = Judge(play, t, rules);
    EXPECT_TRUE(v.fits());
    return Apply(t, play, v, rules, keepsCards);
}

TEST(Apply, LeadingFixesCountShapeAndStandard) {
    const Outcome o = Play1(TrickState{}, {s(k7), s(k5), s(k6)});
    EXPECT_EQ(o.trick.outNumber, 3);
    EXPECT_EQ(o.trick.sequenceFlag, 1);
    // With the overlap rule (on by default) the standard is the first card's number.
    EXPECT_EQ(o.trick.standardNumber, k5);
    EXPECT_TRUE(o.ordinary);
    EXPECT_EQ(o.effectCount, 0);
    MatchRules noOverlap;
    noOverlap.sequenceOverlap = false;
    EXPECT_EQ(Play1(TrickState{}, {h(k5), jk()}, noOverlap).trick.standardNumber, 14);
}

TEST(Apply, ASuitLocksOnItsSecondPlayInARow) {
    TrickState t = Play1(TrickState{}, {h(k5)}).trick;
    EXPECT_FALSE(t.heartHold);
    EXPECT_EQ(t.heartCombo, 1);
    const Outcome o = Play1(t, {h(k7)});
    EXPECT_TRUE(o.trick.heartHold);
    ASSERT_EQ(o.effectCount, 1);
    EXPECT_EQ(o.effects[0], Effect::SuitLock);
}

TEST(Apply, TheNumberLockStartsOneStepUp) {
    MatchRules r;
    r.numberLockRule = true;
    r.suitLockRule = false;
    const Outcome o = Play1(Sets(1, k5), {d(k6)}, r);
    EXPECT_TRUE(o.trick.numberLock);
    EXPECT_EQ(o.trick.holdnumCombo, 1);
    EXPECT_TRUE(o.Has(Effect::NumberLock));
    // A lone joker under the number lock takes the next number, and counts as it.
    r.passOfSevens = true;
    const Outcome joker = Play1(o.trick, {jk()}, r);
    EXPECT_EQ(joker.trick.standardNumber, k7);
    EXPECT_TRUE(joker.Has(Effect::PassOfSevens));
    EXPECT_EQ(joker.passOfSevensNum, 1);
}

TEST(Apply, JokersOfARunCountAsTheNumbersTheyStandFor) {
    MatchRules r;
    r.passOfSevens = true;
    const Outcome o = Play1(TrickState{}, {s(k6), jk(), s(k8)}, r);
    EXPECT_TRUE(o.Has(Effect::PassOfSevens));
    EXPECT_EQ(o.passOfSevensNum, 1);
    EXPECT_TRUE(o.Has(Effect::EightStop));
    EXPECT_TRUE(o.leadsAfterClear && o.setsLeadFlag);
    // No seven-pass for a seat that goes out with the play; the eight-stop all the same.
    const Outcome last = Play1(TrickState{}, {s(k6), jk(), s(k8)}, r, false);
    EXPECT_FALSE(last.Has(Effect::PassOfSevens));
    EXPECT_TRUE(last.Has(Effect::EightStop));
}

TEST(Apply, RevolutionAndItsQueueOrder) {
    MatchRules r;
    r.backOfJacks = true;
    r.strengBackOfJacks = true;
    const Outcome o = Play1(TrickState{}, {s(kJ), h(kJ), d(kJ), jk()}, r);
    EXPECT_TRUE(o.trick.revolution);
    EXPECT_EQ(o.music, Music::Revolution);
    EXPECT_TRUE(o.revolted);
    ASSERT_EQ(o.effectCount, 2);
    EXPECT_EQ(o.effects[0], Effect::Revolution);
    EXPECT_EQ(o.effects[1], Effect::BackOfJacks);
    // Three J with the strengthened eleven-back.
    EXPECT_EQ(o.trick.backOfJacksCount, 2);
    // A second one is the counter-revolution.
    TrickState again = o.trick;
    again.outNumber = 0;
    again.sequenceFlag = 0;
    again.standardNumber = 0;
    const Outcome counter = Play1(again, {s(k9), h(k9), d(k9), c(k9)}, r);
    EXPECT_FALSE(counter.trick.revolution);
    EXPECT_EQ(counter.music, Music::Game);
    EXPECT_EQ(counter.effects[0], Effect::CounterRevolution);
}

TEST(Apply, WithoutCounterRevolutionFourCardsEndTheTrick) {
    MatchRules r;
    r.counterRevolution = 0;
    r.sequenceRevolution = false;
    const Outcome o = Play1(TrickState{}, {s(k5), s(k6), s(k7), s(k8)}, r);
    EXPECT_FALSE(o.trick.revolution);
    EXPECT_TRUE(o.Has(Effect::NotCounterRevolution));
    EXPECT_TRUE(o.leadsAfterClear);
}

TEST(Apply, TheStopOfFoursAndTheSpadeThreeChangeNoCount) {
    MatchRules r;
    r.stopOfFours = true;
    r.threeOfTheSpadeRule = true;
    TrickState eight = Sets(1, k8);
    eight.eightEnders = true;
    eight.eightsOnField = 1;
    const Outcome stop = Play1(eight, {s(k4), h(k4)}, r);
    EXPECT_FALSE(stop.ordinary);
    EXPECT_TRUE(stop.leadsAfterClear);
    EXPECT_FALSE(stop.setsLeadFlag);
    EXPECT_EQ(stop.trick.outNumber, 1);
    EXPECT_EQ(stop.effects[0], Effect::StopOfFours);
    const Outcome spade = Play1(Sets(1, 14), {s(1)}, r);
    EXPECT_TRUE(spade.firstCardOnly);
    EXPECT_TRUE(spade.setsLeadFlag);
    EXPECT_EQ(spade.effects[0], Effect::SpadeThree);
}

}  // namespace
