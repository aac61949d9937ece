// Turns, passes and clears: who is on turn after each play and pass, when a trick ends and
// who leads the next one.
#include <gtest/gtest.h>

#include "tests/match/support/Table.h"

namespace {

using namespace matchtest;
using Turn = match::Turn;

MatchRules Quiet(std::function<void(MatchRules&)> f = {}) {
    return QuietRules([&](MatchRules& r) {
        r.eightEnders = false;
        if (f) f(r);
    });
}

class TrickFlowTest : public TableTest {
protected:
    // Passes with the seat's button and waits for the badge to finish.
    void PassNow(Turn t) {
        ASSERT_EQ(gm->turn, t);
        PressPass(t);
        ASSERT_TRUE(Until(
            "the pass to show and end",
            [&] { return !seat(t)->passAnimationFlag && gm->turn != t; }, 200));
    }
    void PlayNow(Turn t, const std::vector<Face>& faces) {
        ASSERT_EQ(gm->turn, t);
        ASSERT_TRUE(Apply(t, faces));
        Settle();
    }
};

TEST_F(TrickFlowTest, ThirdPassFlagEndsTheTrickAndTheLastPlayerLeads) {
    Open(Quiet());
    SetHands({{S(1), S(10)}, {C(2), C(10)}, {D(3), D(10)}, {H(4), H(10)}});
    PlayNow(Turn::Player, {S(1)});
    PassNow(Turn::CPU1);
    PlayNow(Turn::CPU2, {D(3)});
    PassNow(Turn::CPU3);
    // The human's pass is the third flag: CPU1's old pass still counts.
    PassNow(Turn::Player);
    Settle();
    EXPECT_TRUE(gm->field.empty());
    EXPECT_EQ(gm->turn, Turn::CPU2);
    for (GamePlayer* s : gm->Seats()) EXPECT_FALSE(s->passFlag);
    EXPECT_EQ(gm->phase(), GameMode::Game);
    EXPECT_EQ(LostCards(), "");
}

// CPU1 passes, three plays follow; when the turn comes round again CPU1 is passed over at
// once under the pass restriction, and gets its turn (its flag cleared) without it.
class PassRestriction : public TrickFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PassRestriction, DecidesWhetherASeatThatPassedGetsItsTurnAgain) {
    const bool restricted = GetParam();
    Open(Quiet([&](MatchRules& r) { r.passRestriction = restricted; }));
    SetHands({{S(1), S(5), S(10)}, {C(2), C(10)}, {D(3), D(10)}, {H(4), H(10)}});
    PlayNow(Turn::Player, {S(1)});
    PassNow(Turn::CPU1);
    PlayNow(Turn::CPU2, {D(3)});
    PlayNow(Turn::CPU3, {H(4)});
    PlayNow(Turn::Player, {S(5)});
    EXPECT_EQ(gm->turn, restricted ? Turn::CPU2 : Turn::CPU1);
    EXPECT_EQ(seat(Turn::CPU1)->passFlag, restricted);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, PassRestriction, ::testing::Bool());

TEST_F(TrickFlowTest, TurnWrapsToTheHumanClearingItsLatchAndSkipsEmptyHands) {
    Open(Quiet());
    SetHands({{S(1)}, {C(2), C(10)}, {D(3), D(10)}, {H(4), H(10)}}, Turn::CPU3);
    seat(Turn::Player)->hand.clear();
    seat(Turn::Player)->movecard = true;
    gm->MoveTurn();
    EXPECT_FALSE(seat(Turn::Player)->movecard);
    EXPECT_EQ(gm->turn, Turn::CPU1);
}

TEST_F(TrickFlowTest, MoveTurnWithNoCardsLeftStopsAfterOneRound) {
    Open(Quiet());
    SetHands({{S(1)}, {C(2)}, {D(3)}, {H(4)}}, Turn::CPU2);
    for (GamePlayer* s : gm->Seats()) s->hand.clear();
    gm->MoveTurn();
    EXPECT_EQ(gm->turn, Turn::CPU2);
}

TEST_F(TrickFlowTest, PassRestrictionWithEverySeatFlaggedEndsTheTrick) {
    Open(Quiet([](MatchRules& r) { r.passRestriction = true; }));
    SetHands({{S(1), S(10)}, {C(2), C(10)}, {D(3), D(10)}, {H(4), H(10)}}, Turn::Player);
    Trick({.outNumber = 1, .standardNumber = 1, .sequenceFlag = -1}, {H(1)});
    // Every seat has passed, yet the count asks for more passes than there are seats: the
    // chain of seats passed over at once ends the trick instead of going round for ever.
    gm->lastUser = 6;
    for (GamePlayer* s : gm->Seats()) s->passFlag = true;
    gm->MoveTurn();
    Settle();
    EXPECT_TRUE(gm->field.empty());
    EXPECT_EQ(gm->phase(), GameMode::Game);
}

TEST_F(TrickFlowTest, LeaderPassingWithTwoSeatsLeftClearsAnEmptyTableAtOnce) {
    Open(Quiet());
    SetHands({{S(1), S(10)}, {C(2)}, {D(3)}, {H(4)}}, Turn::Player);
    // CPU2 and CPU3 have finished.
    for (Turn t : {Turn::CPU2, Turn::CPU3}) seat(t)->hand.clear();
    gm->lastUser = 2;
    // A seat that leads cannot pass with its button; a computer seat's empty choice can.
    PressPass(Turn::Player);
    Frames(2);
    EXPECT_FALSE(seat(Turn::Player)->passAnimationFlag);
    seat(Turn::Player)->PassAnimation();
    ASSERT_TRUE(Until(
        "the pass animation to end", [&] { return !seat(Turn::Player)->passAnimationFlag; }, 200));
    EXPECT_TRUE(gm->EffectsIdle());
    EXPECT_EQ(gm->phase(), GameMode::Game);
    EXPECT_EQ(gm->turn, Turn::CPU1);
    EXPECT_FALSE(seat(Turn::Player)->passFlag);
}

TEST_F(TrickFlowTest, AfterAFinishingPlayEveryOtherSeatMustPassAndTheSeatAfterTheLastPasserLeads) {
    Open(Quiet());
    SetHands({{S(11)}, {C(2), C(10)}, {D(3), D(10)}, {H(4), H(10)}});
    PlayNow(Turn::Player, {S(11)});
    EXPECT_EQ(seat(Turn::Player)->rank, 1);
    EXPECT_EQ(gm->turn, Turn::CPU1);
    PassNow(Turn::CPU1);
    PassNow(Turn::CPU2);
    EXPECT_FALSE(gm->field.empty());
    PassNow(Turn::CPU3);
    Settle();
    EXPECT_TRUE(gm->field.empty());
    EXPECT_EQ(gm->turn, Turn::CPU1);
}

TEST_F(TrickFlowTest, ClearsKeepRevolutionAndLowerElevenBack) {
    Open(Quiet());
    SetHands({{S(1), S(10)}, {C(2), C(10)}, {D(3), D(10)}, {H(4), H(10)}});
    Trick({.outNumber = 1,
           .standardNumber = 5,
           .sequenceFlag = -1,
           .revolution = true,
           .backOfJacksCount = 2,
           .heartHold = true,
           .numberLock = true,
           .revolutionDeclaration = 1},
          {H(5)});
    gm->DashField(false);
    EXPECT_TRUE(gm->revolution);
    EXPECT_EQ(gm->backOfJacksCount, 1);
    EXPECT_FALSE(gm->numberLock);
    EXPECT_FALSE(gm->heartHold);
    EXPECT_EQ(gm->revolutionDeclaration, -1);
    EXPECT_EQ(gm->outNumber, 0);
    EXPECT_EQ(gm->discarded.size(), 1u);
}

}  // namespace
