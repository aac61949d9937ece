// The hand's re-layout pass over cards at, near and away from their slots.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match/HandLayout.h"
#include "tests/match/MatchTestSupport.h"

namespace {

using namespace matchtest;
using engine::Vector3;

// The tests fill the seat's hand, run UpdateHandPosition and read the queues of targets on the
// cards, which show what the pass asked for before any frame has run.
class HandRelayoutTest : public MatchTest {
protected:
    GamePlayer* seat = MakeSeat();

    // Numbers run from 1 to 13 and start over, so a hand of 21 holds the faces 1 to 8 twice. The
    // returned order is the slot order: cards[k - 1] belongs in slot k.
    std::vector<Card*> HandOf(int n) {
        std::vector<Card*> cards;
        for (int i = 0; i < n; ++i) cards.push_back(MakeCard({i % 13 + 1, Suit::Spade}, seat));
        return cards;
    }
    // Puts every card exactly at its slot for the hand's size.
    void PlaceAll() {
        // Find is read unchecked below, so the hand must hold at most 20 cards; an empty hand
        // skips the loop.
        const int n = static_cast<int>(seat->hand.size());
        for (int k = 1; k <= n; ++k) {
            auto* tr = seat->hand[static_cast<size_t>(k - 1)]->transform();
            tr->SetLocalPosition(*HandPosition::Find(n, k));
            tr->SetLocalEulerAngles(*HandRotation::Find(n, k));
        }
    }
    static size_t Moves(const Card* c) { return c->moveTargetPositionX.size(); }
    static size_t Turns(const Card* c) { return c->rotateTargetPositionZ.size(); }
};

TEST_F(HandRelayoutTest, SizesWithoutSlotsAreLeftAlone) {
    seat->UpdateHandPosition(0);  // empty hand
    std::vector<Card*> cards = HandOf(21);
    seat->UpdateHandPosition(0);
    for (Card* c : cards) {
        EXPECT_EQ(Moves(c), 0u);
        EXPECT_EQ(Turns(c), 0u);
    }
}

TEST_F(HandRelayoutTest, OutOfPlaceCardsGetAMoveAndATurnWithTheGivenDelay) {
    std::vector<Card*> cards = HandOf(5);
    seat->UpdateHandPosition(0.125f);
    for (int k = 1; k <= 5; ++k) {
        const Card* c = cards[static_cast<size_t>(k - 1)];
        ASSERT_EQ(Moves(c), 1u);
        ASSERT_EQ(Turns(c), 1u);
        const Vector3 slot = *HandPosition::Find(5, k);
        EXPECT_EQ(Vector3(c->moveTargetPositionX[0], c->moveTargetPositionY[0],
                          c->moveTargetPositionZ[0]),
                  slot);
        EXPECT_EQ(c->rotateTargetPositionZ[0], HandRotation::Find(5, k)->z);
        EXPECT_EQ(c->movetime[0], 0.1f);
        EXPECT_EQ(c->movedelay[0], 0.125f);
        EXPECT_EQ(c->rotatedelay[0], 0.125f);
        // The move carries a completion call to the card's own object; the turn has no such
        // target.
        EXPECT_EQ(c->onCompleteMove, "MoveTweenEnd");
        EXPECT_EQ(c->onCompleteTargetMove.get(), c->gameObject());
        EXPECT_EQ(c->onCompleteTargetRotate.get(), nullptr);
    }
    // The cards carry the moves out themselves and end at their slots.
    ASSERT_TRUE(Until(
        "every card's move and turn to end",
        [&] {
            for (const auto* c : cards)
                if (c->moveToFlag || c->rotateToFlag) return false;
            return true;
        },
        200));
    for (int k = 1; k <= 5; ++k) {
        const auto* tr = cards[static_cast<size_t>(k - 1)]->transform();
        EXPECT_EQ(tr->localPosition(), *HandPosition::Find(5, k));
        // Angles a full circle apart are the same turn: card 5 has -20, and a reading of 340 gives
        // a difference of 360, which remainder folds to 0.
        EXPECT_NEAR(std::remainder(tr->localEulerAngles().z - HandRotation::Find(5, k)->z, 360.0f),
                    0.0f, 1e-4f);
    }
    // The cards now rest at their slots, so another pass has to start nothing; a card that stopped
    // noticeably off would be sent again.
    seat->UpdateHandPosition(0);
    for (Card* c : cards) EXPECT_FALSE(c->moveToFlag || c->rotateToFlag);
}

TEST_F(HandRelayoutTest, OnlyTheFirstCardIsTestedOnItsTurn) {
    std::vector<Card*> cards = HandOf(5);
    PlaceAll();
    // Slot 1 of five is turned by 20 and slot 3 by 0, so both cards are now wrongly turned while
    // their positions still fit.
    cards[0]->transform()->SetLocalEulerAngles({0, 0, 5});
    cards[2]->transform()->SetLocalEulerAngles({0, 0, 45});
    seat->UpdateHandPosition(0);
    EXPECT_EQ(Moves(cards[0]), 1u);  // a move to where it already is, and the turn
    EXPECT_EQ(Turns(cards[0]), 1u);
    EXPECT_EQ(Moves(cards[2]), 0u);
    EXPECT_EQ(Turns(cards[2]), 0u);
    for (Card* c : {cards[1], cards[3], cards[4]}) EXPECT_EQ(Moves(c) + Turns(c), 0u);
}

TEST_F(HandRelayoutTest, OneCardHand) {
    std::vector<Card*> cards = HandOf(1);
    PlaceAll();
    seat->UpdateHandPosition(0);
    EXPECT_EQ(Moves(cards[0]), 0u);
    EXPECT_EQ(cards[0]->transform()->localPosition(), Vector3(30, 12, 0));
}

TEST_F(HandRelayoutTest, BusyCardsAreSkippedAndTheRestStillLaidOut) {
    std::vector<Card*> cards = HandOf(3);
    cards[1]->animationFlag = true;
    cards[2]->animationFlag = true;
    seat->UpdateHandPosition(0);
    EXPECT_EQ(Moves(cards[0]), 1u);
    EXPECT_EQ(Moves(cards[1]), 0u);
    EXPECT_EQ(Moves(cards[2]), 0u);
}

TEST_F(HandRelayoutTest, ToleranceOfThePlaceTest) {
    // Card 1's slot has z = 0: a card 0.00001 off it is out of place, 0.000005 off is not.
    struct Case {
        float offset;
        bool relaid;
    };
    // Both signs count, so the distance is what matters. Not-a-number fails every ordered
    // comparison, so a plain test for too far would miss it; such a card has to be laid out again.
    const Case cases[] = {{0.00001f, true},
                          {-0.00001f, true},
                          {0.000005f, false},
                          {0, false},
                          {std::numeric_limits<float>::quiet_NaN(), true}};
    for (const Case& c : cases) {
        // The seat is shared by the cases; without this the second case would lay out six cards
        // instead of three.
        seat->hand.clear();
        std::vector<Card*> cards = HandOf(3);
        PlaceAll();
        // At z = 0 the offset survives the addition unrounded; next to a value such as -150 it
        // would be lost or changed.
        cards[0]->transform()->SetLocalPosition(*HandPosition::Find(3, 1) +
                                                Vector3{0, 0, c.offset});
        seat->UpdateHandPosition(0);
        EXPECT_EQ(Moves(cards[0]) == 1u, c.relaid) << c.offset;
    }
}

TEST_F(HandRelayoutTest, RepeatedPassesAddTurnsButNoSecondMove) {
    // No frame runs between the passes, so the first move is still waiting; its target is
    // unchanged and it is not queued again, while the turn is appended each time.
    std::vector<Card*> cards = HandOf(4);
    seat->UpdateHandPosition(0);
    seat->UpdateHandPosition(0);
    seat->UpdateHandPosition(0);
    for (Card* c : cards) {
        EXPECT_EQ(Moves(c), 1u);
        EXPECT_EQ(Turns(c), 3u);
    }
}

TEST_F(HandRelayoutTest, AGrowingHandMovesEachCardToTheNewFan) {
    // As in a deal: a card dealt earlier in the frame gets a further move for each new size.
    Card* first = MakeCard(S(1), seat);
    seat->UpdateHandPosition(0.025f);
    MakeCard(S(2), seat);
    // The first card is sent from slot 1 of one, x = 30, to slot 1 of two, x = 10, and the new
    // target follows the old one in the queue instead of replacing it.
    seat->UpdateHandPosition(0.05f);
    EXPECT_EQ(Moves(first), 2u);
    EXPECT_EQ(first->moveTargetPositionX[1], HandPosition::Position2_1.x);
    EXPECT_EQ(first->movedelay[1], 0.05f);
    // The completion is the one the idle queue started with.
    EXPECT_EQ(first->onCompleteMove, "MoveTweenEnd");
}

}  // namespace
