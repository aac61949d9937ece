// A seat that gives its last cards away in a seven-pass has gone out: a ten-discard the same
// play set off passes it over instead of finishing it a second time, and after an eight-stop
// of the same play the seat after it leads.
#include <gtest/gtest.h>

#include "tests/match/support/Table.h"

namespace {

using namespace matchtest;
using Turn = match::Turn;

class GiveAwayOutTest : public TableTest {};

TEST_F(GiveAwayOutTest, NoTenDiscardAfterTheSevenPassEmptiedTheHand) {
    Open(TableRules([](MatchRules& r) {
        r.passOfSevens = true;
        r.discardForTens = true;
        r.eightEnders = false;
        r.revolution = false;
    }));
    // A run 7, 8, 9, 10 of spades leaves one card for the seven-pass and none for the discard.
    SetHands({{S(5), S(6), S(7), S(8), D(12)}, {S(1), H(2)}, {S(2), H(3)}, {S(3), H(4)}},
             Turn::Player);
    GamePlayer* human = gm->player.get();
    ASSERT_TRUE(Apply(Turn::Player, {S(5), S(6), S(7), S(8)}));
    Settle();
    ASSERT_EQ(gm->phase(), GameMode::PassOfSeven);
    Select(Turn::Player, {D(12)});
    PressPlay(Turn::Player);
    Settle();
    EXPECT_TRUE(human->hand.empty());
    EXPECT_EQ(human->rank, 1);
    EXPECT_NE(human->messageMode, GamePlayer::MessageMode::Discardfortens);
    EXPECT_NE(gm->phase(), GameMode::DiscardForTens);
    // One title for the seat, and the others still free.
    int titled = 0;
    for (GamePlayer* s : gm->Seats()) titled += s->rank >= 1;
    EXPECT_EQ(titled, 1);
    EXPECT_EQ(LostCards(), "");
}

// The eight-stop's player went out by the seven-pass of the same play: the lead goes to the
// next seat after it with cards, the seat that took the passed card. (The eight-stop's clear
// used to forget whom it named while the title was shown, and the finish's clear then gave
// the lead to the first seat of the table with cards: here the same seat, one seat round the
// table in the next case the human.)
MatchRules EightStopAndSevenPass() {
    return TableRules([](MatchRules& r) {
        r.eightEnders = true;
        r.passOfSevens = true;
        r.finishEnders = true;
        r.sequenceNum = 2;
        r.stopOfFours = false;
        r.discardForTens = false;
        r.revolution = false;
    });
}

TEST_F(GiveAwayOutTest, AfterAnEightStopTheSeatAfterTheGoneSeatLeads) {
    Open(EightStopAndSevenPass());
    // CPU3 plays D4 D5; the human S7 S8 with D10 left, passes D10 to CPU1 and goes out.
    SetHands({{S(5), S(6), D(8)}, {}, {}, {D(2), D(3), H(9)}}, Turn::CPU3);
    GamePlayer* human = gm->player.get();
    ASSERT_TRUE(Apply(Turn::CPU3, {D(2), D(3)}));
    Settle();
    ASSERT_EQ(gm->turn, Turn::Player);
    ASSERT_TRUE(Apply(Turn::Player, {S(5), S(6)}));
    Settle();
    ASSERT_EQ(gm->phase(), GameMode::PassOfSeven);
    Select(Turn::Player, {D(8)});
    PressPlay(Turn::Player);
    Settle();
    EXPECT_TRUE(human->hand.empty());
    EXPECT_EQ(human->rank, 1);
    EXPECT_TRUE(gm->field.empty());
    EXPECT_EQ(gm->phase(), GameMode::Game);
    EXPECT_EQ(gm->turn, Turn::CPU1);
    EXPECT_EQ(gm->cpu1->hand.size(), 4u);
    EXPECT_EQ(LostCards(), "");
}

// The same by CPU2, passing to CPU3: CPU3 leads, not the first seat of the table.
TEST_F(GiveAwayOutTest, AfterAnEightStopTheSeatAfterTheGoneSeatLeadsAroundTheTable) {
    Open(EightStopAndSevenPass());
    SetHands({{}, {D(2), D(3), H(9)}, {S(5), S(6), D(8)}, {}}, Turn::CPU1);
    GamePlayer* gone = gm->cpu2.get();
    ASSERT_TRUE(Apply(Turn::CPU1, {D(2), D(3)}));
    Settle();
    ASSERT_EQ(gm->turn, Turn::CPU2);
    ASSERT_TRUE(Apply(Turn::CPU2, {S(5), S(6)}));
    Settle();
    ASSERT_EQ(gm->phase(), GameMode::PassOfSeven);
    Select(Turn::CPU2, {D(8)});
    PressPlay(Turn::CPU2);
    Settle();
    EXPECT_TRUE(gone->hand.empty());
    EXPECT_EQ(gm->phase(), GameMode::Game);
    EXPECT_EQ(gm->turn, Turn::CPU3);
    EXPECT_EQ(gm->cpu3->hand.size(), 4u);
    EXPECT_EQ(LostCards(), "");
}

}  // namespace
