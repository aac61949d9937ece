// What the simulator holds every play and every give-away to: the human could make the play
// with that hand at that moment (the test of a whole selection, and some order of the human's
// taps selects it with the play button lit), a break names the position, and a give-away has
// the count the rules ask.
#include <gtest/gtest.h>

#include "app/sim/Recorder.h"
#include "tests/match/CardValues.h"

namespace {

using namespace cardvalues;

using field_rules::Play;

TrickState Trick(int out, int standard, int shape) {
    TrickState t;
    t.outNumber = out;
    t.standardNumber = standard;
    t.sequenceFlag = shape;
    return t;
}

struct FaultCase {
    const char* name;
    Play hand, play;
    TrickState trick;
    std::string fault;  // "" none
};

class PlayFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PlayFaults, NameWhatTheHumanCouldNotDo) {
    const FaultCase& k = GetParam();
    EXPECT_EQ(sim::PlayFault(k.hand, k.play, k.trick, MatchRules{}), k.fault);
}

TrickState HeartsLockedPair() {
    TrickState t = Trick(2, 4, -1);
    t.heartHold = true;
    return t;
}

const FaultCase kFaults[] = {
    {"LegalPair", {d(8), h(8), s(2)}, {d(8), h(8)}, HeartsLockedPair(), ""},
    {"LockedOut", {d(8), c(8), jk(14)}, {c(8), d(8)}, HeartsLockedPair(), "breaks a suit lock"},
    {"JokersAlone",
     {s(2), jk(14), jk(15)},
     {jk(14), jk(15)},
     Trick(2, 4, -1),
     "jokers alone on a trick of two or more cards"},
    // A run the rules take but the human's marking never builds: the 5 of hearts has no heart
    // beside it to start a run from.
    {"RunTheMarkingDoesNotBuild",
     {h(3), jk(14), jk(15)},
     {h(3), jk(14), jk(15)},
     Trick(3, 2, 1),
     "the marking of the hand drops a card of it"},
    {"Lead", {h(3), s(9)}, {s(9)}, TrickState{}, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, PlayFaults, ::testing::ValuesIn(kFaults), CaseName());

TEST(PlayFaults, ThePositionOfABreak) {
    TrickState t = HeartsLockedPair();
    t.eightsOnField = 1;
    EXPECT_EQ(
        sim::PositionText({d(8), jk(14)}, t),
        R"({"hand":["D10","JK1"],"trick":{"outNumber":2,"standardNumber":4,"sequenceFlag":-1,)"
        R"("revolution":false,"backOfJacksCount":0,"counterRevolution":false,"eightEnders":false,)"
        R"("eightsOnField":1,"holds":[false,true,false,false],"numberLock":false}})");
}

TEST(GiveAwayCount, ExactOrAtMost) {
    EXPECT_EQ(sim::CountFault(2, 2, true), "");
    EXPECT_EQ(sim::CountFault(1, 2, true), "1 cards of exactly 2");
    EXPECT_EQ(sim::CountFault(0, 2, false), "");
    EXPECT_EQ(sim::CountFault(3, 2, false), "3 cards of at most 2");
}

}  // namespace
