// The human's touch on the real match table: presses, moves and releases scripted in screen
// coordinates, as the pointer reaches the cards' colliders, and what they do to the selection
// and the table.
#include <engine/Tween.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "match/DM_GameManager.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "tests/match/MatchTestSupport.h"
#include "tests/match/PointerScript.h"

namespace {

using namespace matchtest;
using engine::Vector2;
using engine::Vector3;
using Turn = match::Turn;

constexpr int k3 = 1, k5 = 3, k7 = 5, k9 = 7, kJ = 9, kK = 11, kA = 12;

class TouchTest : public MatchTest {
protected:
    // Loads a match scene, runs it to the human's first turn and gives the human `faces`.
    void Open(const std::vector<Face>& faces, const std::string& scene = "Stage") {
        Record().CardExchange = 0;  // straight from the deal to the game
        LoadMatch(scene, 1234);
        ASSERT_TRUE(RunToPlay());
        sounds.Install();
        human = gm->player.get();
        pointer.Aim(human);
        // The computer seats wait: only the human acts in these tests.
        for (GamePlayer* cpu : {gm->cpu1.get(), gm->cpu2.get(), gm->cpu3.get()})
            cpu->SetEnabled(false);
        GiveHand(faces);
        TurnToHuman();
    }

    // Replaces the values of the human's hand: the first cards take `faces`, the others leave.
    void GiveHand(const std::vector<Face>& faces) {
        ASSERT_LE(faces.size(), human->hand.size());
        for (size_t i = faces.size(); i < human->hand.size(); ++i)
            human->hand[i]->gameObject()->SetActive(false);
        human->hand.resize(faces.size());
        for (size_t i = 0; i < faces.size(); ++i) {
            human->hand[i]->num = faces[i].num;
            human->hand[i]->suit = faces[i].suit;
        }
        human->Sort();
        human->FirstRollInit();
        human->UpdateHandPosition(0);
        ASSERT_TRUE(Until(
            "the hand to lie in its fan",
            [&] {
                for (const auto& c : human->hand)
                    if (c->moveToFlag || c->rotateToFlag) return false;
                return true;
            },
            200));
    }

    void TurnToHuman() {
        gm->turn = Turn::Player;
        human->MovecardReset();
        Frames(1);
    }

    Card* CardOf(Face f) const {
        for (auto& c : human->hand)
            if (c->num == f.num && c->suit == f.suit) return c.get();
        return nullptr;
    }

    // The pointer, aimed at the human's hand.
    Vector2 On(const Card* c) const { return pointer.On(c); }
    Vector2 InHand(float x, float y) const { return pointer.InHand(x, y); }
    Vector2 Nowhere() const { return pointer.Nowhere(); }
    void Press(Vector2 p) { pointer.Press(p); }
    void MoveTo(Vector2 p) { pointer.MoveTo(p); }
    void Release(Vector2 p) { pointer.Release(p); }
    void Tap(Vector2 p) { pointer.Tap(p); }
    void Drag(Vector2 from, float x, float y) { pointer.Drag(from, x, y); }
    void Select(Face f) {
        Card* c = CardOf(f);
        ASSERT_NE(c, nullptr);
        pointer.Select(c);
    }

    bool InHandList(const Card* c) const {
        return std::any_of(human->hand.begin(), human->hand.end(),
                           [&](const auto& r) { return r.get() == c; });
    }
    bool OnTable(const Card* c) const {
        return std::any_of(gm->field.begin(), gm->field.end(),
                           [&](const auto& r) { return r.get() == c; });
    }
    float Lift(const Card* c) const { return c->sprite->transform()->localPosition().y; }
    // Runs until no card of the hand rises, sinks or moves any more.
    ::testing::AssertionResult HandAtRest() {
        return Until(
            "the hand's cards to come to rest",
            [&] {
                for (const auto& c : human->hand)
                    if (c->moveToFlag || c->rotateToFlag ||
                        engine::Tween::IsRunning(c->gameObject()) ||
                        engine::Tween::IsRunning(c->sprite->gameObject()))
                        return false;
                return true;
            },
            200);
    }
    std::vector<Face> Selection() const { return Faces(human->selectCard); }

    // A pair of 5s on the table, the human to follow.
    void PairOnTheTable() {
        gm->outNumber = 2;
        gm->standardNumber = k5;
        gm->sequenceFlag = -1;
        Frames(1);
    }

    GamePlayer* human = nullptr;
    ServiceRecorder sounds;
    PointerScript pointer{[this](int n) { Frames(n); }};
};

const std::vector<Face> kHand = {S(k3), H(k7), S(k9), D(k9), C(kJ), S(kK), H(kK), D(kK), S(kA)};

TEST_F(TouchTest, ATapLiftsAndASecondTapLowers) {
    Open(kHand);
    Card* nine = CardOf(S(k9));
    const Vector3 place = nine->transform()->localPosition();
    Press(On(nine));
    EXPECT_EQ(Selection(), (std::vector<Face>{S(k9)}));
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::SelectCard), 1);
    EXPECT_TRUE(nine->clickFlag);
    Release(On(nine));  // the release of the selecting tap changes nothing
    EXPECT_FALSE(nine->clickFlag);
    ASSERT_TRUE(HandAtRest());
    EXPECT_TRUE(nine->chachFlag);
    EXPECT_FLOAT_EQ(Lift(nine), Card::kLiftY);
    EXPECT_EQ(nine->transform()->localPosition(), place);  // only the picture rises

    Tap(On(nine));
    EXPECT_TRUE(Selection().empty());
    ASSERT_TRUE(HandAtRest());
    EXPECT_FALSE(nine->chachFlag);
    EXPECT_FLOAT_EQ(Lift(nine), 0);
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::SelectCard), 1);
    EXPECT_EQ(nine->transform()->localPosition(), place);
}

TEST_F(TouchTest, ACardThatCannotJoinLowersTheOthers) {
    Open(kHand);
    // While another seat is on turn every card may be touched.
    gm->turn = Turn::CPU1;
    Frames(1);
    Select(S(k9));
    Select(D(k9));
    ASSERT_EQ(Selection(), (std::vector<Face>{S(k9), D(k9)}));
    Card* jack = CardOf(C(kJ));
    Press(On(jack));
    // The two 9s go down; the J stays in the selection without rising.
    EXPECT_EQ(Selection(), (std::vector<Face>{C(kJ)}));
    Release(On(jack));
    ASSERT_TRUE(HandAtRest());
    EXPECT_FALSE(CardOf(S(k9))->chachFlag);
    EXPECT_FALSE(CardOf(D(k9))->chachFlag);
    EXPECT_FLOAT_EQ(Lift(jack), 0);
    Select(C(kJ));  // a second tap lifts it alone
    EXPECT_TRUE(jack->chachFlag);
    EXPECT_EQ(Selection(), (std::vector<Face>{C(kJ)}));
}

TEST_F(TouchTest, OnlyMarkedCardsCanBeSelected) {
    Open(kHand);
    PairOnTheTable();
    // Against a pair of 5s only the 9s and Ks may be touched.
    EXPECT_FALSE(CardOf(H(k7))->activeFlag);
    EXPECT_FALSE(CardOf(S(kA))->activeFlag);
    Select(S(kK));
    ASSERT_EQ(Selection(), (std::vector<Face>{S(kK)}));
    // Only the Ks stay marked; a touch on any other card lowers the selection.
    EXPECT_FALSE(CardOf(S(k9))->activeFlag);
    Tap(On(CardOf(S(k9))));
    EXPECT_TRUE(Selection().empty());
    ASSERT_TRUE(HandAtRest());
    EXPECT_FALSE(CardOf(S(kK))->chachFlag);
    // A computer seat's card, or a face-down one, takes no touch at all.
    Card* theirs = gm->cpu1->hand.front().get();
    theirs->OnPress(true);
    EXPECT_TRUE(gm->cpu1->selectCard.empty());
    EXPECT_TRUE(Selection().empty());
}

TEST_F(TouchTest, ThePairCompletesItself) {
    Open({S(k3), H(k7), S(k9), D(k9), S(kA)});
    PairOnTheTable();
    Select(S(k9));
    // The other 9 is exactly what the pair needs: it rises by itself.
    EXPECT_EQ(Selection(), (std::vector<Face>{S(k9), D(k9)}));
    EXPECT_TRUE(CardOf(D(k9))->chachFlag);
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::SelectCard), 2);
    EXPECT_EQ(human->rightButton->color, GamePlayer::kWhite);
}

TEST_F(TouchTest, TheEndsOfARunSelectTheCardsBetween) {
    // Leading with the 5 and the 9 of spades: the 7 and both jokers fill the run.
    Open({S(k5), S(k7), S(k9), H(kK), Joker(14), Joker(15)});
    Select(S(k5));
    for (Face f : {S(k5), S(k7), S(k9)}) {
        EXPECT_TRUE(CardOf(f)->activeFlag);
        EXPECT_TRUE(CardOf(f)->sequenceFlag);
    }
    EXPECT_FALSE(CardOf(H(kK))->activeFlag);
    Select(S(k9));
    ASSERT_TRUE(HandAtRest());
    EXPECT_EQ(Selection(), (std::vector<Face>{S(k5), S(k7), S(k9), Joker(14), Joker(15)}));
    for (auto& c : human->selectCard) EXPECT_TRUE(c->chachFlag);
    Drag(Nowhere(), 0, 260);
    EXPECT_EQ(gm->field.size(), 5u);
    EXPECT_EQ(gm->sequenceFlag, 1);
    EXPECT_EQ(Faces(human->hand), (std::vector<Face>{H(kK)}));
}

TEST_F(TouchTest, ADragAboveTheDropLinePlaysALegalSelection) {
    Open(kHand);
    Select(S(kK));
    Select(H(kK));
    Card* first = CardOf(S(kK));
    Card* second = CardOf(H(kK));
    // The pair follows the pointer as a fan: the first card 30 below it, the second 20 to the
    // right and 10 lower in z, drawn above the hand.
    Press(On(first));
    MoveTo(InHand(0, 60));
    EXPECT_FALSE(first->move);  // no drag while the pointer stays low
    MoveTo(InHand(10, 250));
    const Vector3 a = first->transform()->localPosition();
    const Vector3 b = second->transform()->localPosition();
    EXPECT_TRUE(first->move);
    EXPECT_NEAR(a.x, 10, 1e-3);
    EXPECT_NEAR(a.y, 220, 1e-3);
    EXPECT_NEAR(b.x - a.x, 20, 1e-3);
    EXPECT_NEAR(b.y, a.y, 1e-3);
    EXPECT_NEAR(b.z - a.z, -10, 1e-3);
    EXPECT_EQ(first->sprite->depth, 50);
    EXPECT_EQ(second->sprite->depth, 51);
    Release(InHand(10, 250));

    EXPECT_TRUE(OnTable(first));
    EXPECT_TRUE(OnTable(second));
    EXPECT_FALSE(InHandList(first));
    EXPECT_EQ(gm->outNumber, 2);
    EXPECT_EQ(gm->standardNumber, kK);
    EXPECT_EQ(human->hand.size(), kHand.size() - 2);
    EXPECT_TRUE(Selection().empty());
    EXPECT_NE(gm->turn, Turn::Player);
}

TEST_F(TouchTest, DropLines) {
    // Above 165 the per-frame step plays; between 120 and 165 the release notification of the
    // card the touch began on; at 120 or below the selection goes back.
    struct Case {
        float pointerY;  // the card lies 30 below the pointer
        bool startOnCard;
        bool played;
    };
    for (const Case& c : {Case{230, false, true}, Case{175, true, true}, Case{175, false, false},
                          Case{140, true, false}}) {
        SCOPED_TRACE(c.pointerY);
        SCOPED_TRACE(c.startOnCard);
        FreshRuntime();
        Open(kHand);
        Select(S(kA));
        Card* ace = CardOf(S(kA));
        const Vector3 place = ace->transform()->localPosition();
        Drag(c.startOnCard ? On(ace) : Nowhere(), 0, c.pointerY);
        EXPECT_EQ(OnTable(ace), c.played);
        if (!c.played && c.startOnCard) {
            // Sent back where it was selected, and lowered.
            EXPECT_TRUE(Selection().empty());
            ASSERT_TRUE(HandAtRest());
            EXPECT_EQ(ace->transform()->localPosition(), place);
            EXPECT_FALSE(ace->chachFlag);
        }
    }
}

TEST_F(TouchTest, ARejectedSelectionGoesBack) {
    Open(kHand);
    PairOnTheTable();
    Select(S(kK));  // three Ks are marked: nothing completes the pair
    ASSERT_EQ(Selection(), (std::vector<Face>{S(kK)}));
    Card* king = CardOf(S(kK));
    const Vector3 place = king->transform()->localPosition();
    Drag(On(king), 0, 300);
    EXPECT_TRUE(gm->field.empty());
    EXPECT_TRUE(InHandList(king));
    EXPECT_TRUE(Selection().empty());
    ASSERT_TRUE(HandAtRest());
    EXPECT_EQ(king->transform()->localPosition(), place);
    EXPECT_FLOAT_EQ(Lift(king), 0);
    EXPECT_FALSE(king->chachFlag);
    EXPECT_EQ(gm->turn, Turn::Player);
}

TEST_F(TouchTest, AHoldOnTheTurnLowersTheSelection) {
    Open(kHand);
    Select(S(k9));
    // A short tap elsewhere changes nothing.
    Press(Nowhere());
    Frames(3);
    Release(Nowhere());
    Frames(10);
    EXPECT_EQ(Selection(), (std::vector<Face>{S(k9)}));
    EXPECT_FLOAT_EQ(CardOf(S(k9))->stopTime, 0);

    // Outside the seat's turn a hold does not count, and does not drag either.
    gm->turn = Turn::CPU2;
    Frames(1);
    Press(Nowhere());
    MoveTo(InHand(0, 250));
    Frames(20);
    EXPECT_FALSE(CardOf(S(k9))->move);
    Release(InHand(0, 250));
    Frames(10);
    EXPECT_EQ(Selection(), (std::vector<Face>{S(k9)}));
    EXPECT_TRUE(CardOf(S(k9))->chachFlag);

    // On the turn a hold of more than 0.2 s lowers it.
    TurnToHuman();
    Press(Nowhere());
    Frames(14);
    Release(Nowhere());
    EXPECT_TRUE(Selection().empty());
    ASSERT_TRUE(HandAtRest());
    EXPECT_FALSE(CardOf(S(k9))->chachFlag);
    EXPECT_TRUE(gm->field.empty());
}

TEST_F(TouchTest, OtherSeatsTurnSelectsButDoesNotDrag) {
    Open(kHand);
    gm->turn = Turn::CPU1;
    Frames(1);
    // Every card is playable while another seat is on turn.
    Select(H(k7));
    EXPECT_TRUE(CardOf(H(k7))->chachFlag);
    Drag(On(CardOf(H(k7))), 0, 300);
    EXPECT_TRUE(gm->field.empty());
    EXPECT_TRUE(InHandList(CardOf(H(k7))));
}

TEST_F(TouchTest, NothingPlaysOutsideThePhaseGame) {
    Open(kHand);
    Select(S(kA));
    Card* ace = CardOf(S(kA));
    const Vector3 place = ace->transform()->localPosition();
    // A logo runs: the pointer does not drag the selection.
    gm->SetPhase(GameMode::LogoAnimation);
    Press(Nowhere());
    MoveTo(InHand(0, 260));
    Frames(5);
    EXPECT_FALSE(ace->move);
    EXPECT_EQ(ace->transform()->localPosition(), place);
    Release(InHand(0, 260));
    EXPECT_TRUE(gm->field.empty());

    // A drag begun in the game and let go after the phase has changed goes back.
    gm->SetPhase(GameMode::Game);
    Frames(1);
    Press(On(ace));
    MoveTo(InHand(0, 200));
    MoveTo(InHand(0, 260));
    ASSERT_TRUE(ace->move);
    gm->SetPhase(GameMode::DiscardForTens);
    Frames(1);
    Release(InHand(0, 260));
    EXPECT_TRUE(gm->field.empty());
    EXPECT_TRUE(InHandList(ace));
    EXPECT_FALSE(human->PutsField());
    ASSERT_TRUE(HandAtRest());
    EXPECT_EQ(ace->transform()->localPosition(), place);
}

TEST_F(TouchTest, TheDealIsNotPlayable) {
    Record().CardExchange = 0;
    LoadStage(1234);
    human = gm->player.get();
    // The screen stays out of the game until the start logo has ended, and no card of the
    // human can be touched before.
    bool sawGame = false;
    for (int i = 0; i < 2000 && !(gm->turnLight && gm->turnLight->activeSelf()); ++i) {
        sawGame = sawGame || gm->phase() == GameMode::Game;
        for (auto& c : human->hand) EXPECT_FALSE(c->activeFlag && gm->phase() != GameMode::Game);
        Frames(1);
    }
    EXPECT_FALSE(sawGame);
    EXPECT_EQ(gm->phase(), GameMode::Game);
}

TEST_F(TouchTest, TheDailyMissionSeatPlaysByDragToo) {
    Open(kHand, "DailyMissionGame");
    ASSERT_NE(dynamic_cast<DM_GameManager*>(gm), nullptr);
    Select(S(k9));
    Select(D(k9));
    Card* nine = CardOf(S(k9));
    Card* other = CardOf(D(k9));
    Drag(On(nine), 0, 160);  // through the release notification
    EXPECT_TRUE(OnTable(nine));
    EXPECT_TRUE(OnTable(other));
    EXPECT_EQ(gm->outNumber, 2);
}

}  // namespace
