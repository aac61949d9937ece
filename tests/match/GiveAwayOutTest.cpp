// A seat that gives its last cards away in a seven-pass has gone out: a ten-discard the same
// play set off passes it over instead of finishing it a second time.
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

}  // namespace
