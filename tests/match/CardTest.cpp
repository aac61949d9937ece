/*
 * Drives a Card frame by frame under a quiet seat and checks its picture, its tint, its sleep and
 * its queues of moves and turns. Setters, queued moves and tween completions wake the card, and it
 * sleeps again once idle, so the tests change something, step Frames() and then read the sprite or
 * transform. Timing is counted in frames of 1/64 s, and the frame counts sit just before or just
 * after the moment a delay or duration runs out. Completions travel as method names sent to a game
 * object, which is why a small receiver component counts them.
 */
#include <engine/Tween.h>
#include <gtest/gtest.h>

#include "match/Card.h"
#include "match/GamePlayer.h"
#include "tests/match/MatchTestSupport.h"

namespace {

using namespace matchtest;
using engine::Vector3;

// Counts the completions that reach its object.
class Receiver : public engine::Component {
public:
    Receiver() {
        // Completions arrive as strings, so these names must match the "oncomplete" values the
        // tests pass.
        Message("Done", &Receiver::Done);
        Message("Other", &Receiver::Other);
    }
    void Done() { ++done; }
    void Other() { ++other; }
    int done = 0, other = 0;
};

// Builds the string-keyed arguments for Card::MoveTo. Without a target and method the entry
// carries no completion.
engine::Hashtable Move(Vector3 to, float time, float delay, engine::GameObject* target = nullptr,
                       const char* method = nullptr) {
    engine::Hashtable t{{"x", to.x}, {"y", to.y}, {"z", to.z}, {"time", time}, {"delay", delay}};
    if (target) t.Set("oncompletetarget", target);
    if (method) t.Set("oncomplete", method);
    return t;
}

class CardTest : public MatchTest {
protected:
    // The seats' own drivers stay off: the cards' flags are the test's.
    GamePlayer* seat = Quiet(MakeSeat());
    // Declared after the seat on purpose: members are initialised in declaration order, and this
    // initialiser reads seat.
    Card* card = MakeCard(H(12), seat);
    // Returns its argument so that it can wrap MakeSeat inside a member initialiser.
    static GamePlayer* Quiet(GamePlayer* s) {
        s->SetEnabled(false);
        return s;
    }
};

TEST_F(CardTest, FaceNames) {
    struct Case {
        Face face;
        const char* name;
    };
    // Suited numbers are ranks shifted by two, wrapping after the king: 1 is the 3, 11 is the 13,
    // 12 becomes 14 - 13 = 1 and 13 becomes 2. The jokers 14 and 15 are named apart from the
    // suits.
    const Case cases[] = {{H(12), "h1"}, {C(13), "k2"},      {S(11), "s13"},
                          {D(1), "d3"},  {S(8), "s10"},      {D(9), "d11"},
                          {H(5), "h7"},  {Joker(14), "jk1"}, {Joker(15), "jk2"}};
    for (const Case& c : cases) {
        card->num = c.face.num;
        card->suit = c.face.suit;
        card->SetOpen(true);
        Frames();
        EXPECT_EQ(card->sprite->spriteName, c.name) << c.name;
        card->SetOpen(false);
        Frames();
        EXPECT_EQ(card->sprite->spriteName, "r1");
        card->openDeckFlag = true;
        // openDeckFlag is written as a plain field, so the card has to be woken by hand to redraw.
        // The card is still closed here, yet it shows its face.
        card->WakeUp();
        Frames();
        EXPECT_EQ(card->sprite->spriteName, c.name) << "open deck " << c.name;
        card->openDeckFlag = false;
    }
    EXPECT_EQ(Card::FaceSpriteName(16, Suit::Spade, card->suitSpriteName), "");
}

TEST_F(CardTest, TintGreyOnlyForUnplayableHumanCards) {
    card->SetActive(false);
    Frames();
    EXPECT_EQ(card->sprite->color, GamePlayer::kGrey);
    card->SetActive(true);
    Frames();
    EXPECT_EQ(card->sprite->color, GamePlayer::kWhite);

    // The same inactive flag on a computer seat's card leaves it white: the tint depends on the
    // owner as well as on the flag.
    GamePlayer* cpu = Quiet(MakeSeat("CPU", match::Turn::CPU2));
    Card* cpuCard = MakeCard(S(3), cpu);
    cpuCard->SetActive(false);
    Frames();
    EXPECT_EQ(cpuCard->sprite->color, GamePlayer::kWhite);
}

TEST_F(CardTest, AnIdleCardSleepsUntilItsPictureOrItsQueuesChange) {
    Frames();
    ASSERT_TRUE(card->asleep());
    // Asleep, it leaves its picture alone; each setter wakes it for one frame at least.
    card->sprite->spriteName = "left alone";
    Frames(3);
    EXPECT_EQ(card->sprite->spriteName, "left alone");
    card->SetOpen(true);
    EXPECT_FALSE(card->asleep());
    Frames();
    EXPECT_EQ(card->sprite->spriteName, "h1");
    EXPECT_TRUE(card->asleep());
    card->SetActive(false);
    Frames();
    EXPECT_EQ(card->sprite->color, GamePlayer::kGrey);
    GamePlayer* cpu = Quiet(MakeSeat("CPU", match::Turn::CPU1));
    // The card is still inactive here, so the change of owner alone has to wake it and repaint it.
    card->SetPlayer(cpu);
    Frames();
    EXPECT_EQ(card->sprite->color, GamePlayer::kWhite);  // a computer seat's card is never grey
    // A move keeps it awake until it has landed, then it sleeps again.
    card->QueueMove({8, 0, 0}, 0.1f, 0, nullptr, {});
    EXPECT_FALSE(card->asleep());
    Frames(8);  // 0.125 s
    EXPECT_EQ(card->transform()->localPosition(), Vector3(8, 0, 0));
    Frames();
    EXPECT_TRUE(card->asleep());
    card->QueueRotate({0, 0, 90}, 0.1f, 0, nullptr, {});
    EXPECT_FALSE(card->asleep());
    EXPECT_TRUE(RunUntil([&] { return card->asleep(); }, 20));
    EXPECT_NEAR(card->transform()->localEulerAngles().z, 90, 1e-3);
}

TEST_F(CardTest, ALiftedCardOfTheHumanStaysAwakeForThePointer) {
    Frames();
    ASSERT_TRUE(card->asleep());
    card->UpTweenEnd();  // the lift has finished
    // An idle card falls asleep within one frame, so being awake after three shows that the lifted
    // state holds it awake.
    Frames(3);
    EXPECT_FALSE(card->asleep());
    card->DownTweenEnd();
    Frames();
    EXPECT_TRUE(card->asleep());
}

TEST_F(CardTest, WithoutOwnerNothingRuns) {
    Card* loose = MakeCard(S(3));
    loose->sprite->spriteName = "keep";
    // The move is accepted and stays pending: 20 frames are 0.3125 s, well past its 0.1 s, yet the
    // card never starts.
    loose->MoveTo(Move({10, 0, 0}, 0.1f, 0));
    Frames(20);
    EXPECT_EQ(loose->sprite->spriteName, "keep");
    EXPECT_EQ(loose->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(loose->moveToFlag);
}

TEST_F(CardTest, MoveApproachesAndLandsExactly) {
    card->MoveTo(Move({64, 32, -10}, 0.25f, 0));
    Frames();
    // One frame covers dt / time of the distance left.
    const float dt = engine::HeadlessDriver::kFrameTime;
    // With dt / time = 1/16 the first frame covers 4 of 64, and the second a sixteenth of the
    // remaining 60, reaching 7.75.
    EXPECT_FLOAT_EQ(card->transform()->localPosition().x, 64 / 0.25f * dt);
    Frames();
    const float x1 = 64 / 0.25f * dt;
    EXPECT_FLOAT_EQ(card->transform()->localPosition().x, x1 + (64 - x1) / 0.25f * dt);
    // Approaching by sixteenths never arrives: after 16 steps about 22.8 of the 64 would be left.
    // The exact landing comes from the clock passing the move's time, when the card is put on its
    // target.
    Frames(15);  // 17 frames: 0.2656 s >= 0.25 s
    EXPECT_EQ(card->transform()->localPosition(), Vector3(64, 32, -10));
    EXPECT_FALSE(card->moveToFlag);
}

TEST_F(CardTest, MoveWaitsForItsDelayOnTheQueueClock) {
    card->MoveTo(Move({10, 0, 0}, 0.1f, 0.2f));
    Frames(12);  // 0.1875 s
    EXPECT_EQ(card->transform()->localPosition(), Vector3(0, 0, 0));
    // The 13th frame is at 0.203 s, the first past the delay. The move ends at delay plus time,
    // 0.3 s, which the 20th frame passes.
    Frames(1);
    EXPECT_GT(card->transform()->localPosition().x, 0);
    Frames(6);  // 19 frames: 0.297 s < 0.3 s
    EXPECT_TRUE(card->moveToFlag);
    Frames(1);
    EXPECT_EQ(card->transform()->localPosition(), Vector3(10, 0, 0));
}

TEST_F(CardTest, RepeatedTargetIsQueuedOnceUnlessAnotherCameBetween) {
    card->MoveTo(Move({5, 5, 0}, 0.1f, 0));
    // Same target as the entry before it, so it is dropped whole: the first entry's 0.1 s stays
    // and the 0.3 s is not taken over.
    card->MoveTo(Move({5, 5, 0}, 0.3f, 0.4f));
    EXPECT_EQ(card->moveTargetPositionX.size(), 1u);
    EXPECT_EQ(card->movetime.front(), 0.1f);
    card->MoveTo(Move({7, 5, 0}, 0.1f, 0));
    // Equal to the first entry but not to the one just before it, so it is queued.
    card->MoveTo(Move({5, 5, 0}, 0.1f, 0));
    EXPECT_EQ(card->moveTargetPositionX.size(), 3u);
    // An entry is spread over parallel queues, which must grow together or a target would be
    // paired with another entry's time or delay.
    EXPECT_EQ(card->moveTargetPositionX.size(), card->movedelay.size());
    EXPECT_EQ(card->moveTargetPositionY.size(), card->movetime.size());
}

TEST_F(CardTest, QueueKeepsTheCompletionThatStartedItAndDeliversItOnce) {
    auto* receiver = engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
    card->MoveTo(Move({5, 0, 0}, 0.1f, 0, receiver->gameObject(), "Done"));
    Frames(2);
    // Appended to a running queue, so its own completion is ignored: "Done" fires once, when the
    // last target is reached on frame 8, and "Other" never does.
    card->MoveTo(Move({9, 0, 0}, 0.1f, 0, receiver->gameObject(), "Other"));
    Frames(5);
    EXPECT_EQ(receiver->done, 0);  // the first target is reached, the second not yet
    EXPECT_EQ(card->transform()->localPosition(), Vector3(5, 0, 0));
    Frames(1);
    EXPECT_EQ(card->transform()->localPosition(), Vector3(9, 0, 0));
    EXPECT_EQ(receiver->done, 1);
    EXPECT_EQ(receiver->other, 0);
    Frames(10);
    EXPECT_EQ(receiver->done, 1);
}

TEST_F(CardTest, OneClockForTheWholeQueue) {
    // An entry appended 0.05 s into a running queue counts its delay and time from the
    // queue's start: the first target at 0.1 s, the second one frame later.
    card->MoveTo(Move({10, 0, 0}, 0.1f, 0));
    Frames(3);  // 0.047 s
    card->MoveTo(Move({20, 0, 0}, 0.1f, 0));
    Frames(3);  // 0.094 s
    EXPECT_LT(card->transform()->localPosition().x, 10);
    Frames(1);  // 0.109 s
    EXPECT_EQ(card->transform()->localPosition(), Vector3(10, 0, 0));
    // On the shared clock the second entry was already due at 0.1 s, so it lands on frame 8. Timed
    // from its own arrival after frame 3, it would have needed until frame 10.
    Frames(1);
    EXPECT_EQ(card->transform()->localPosition(), Vector3(20, 0, 0));
    EXPECT_FALSE(card->moveToFlag);
}

TEST_F(CardTest, OnlyPositiveTurnsRotateGradually) {
    engine::Hashtable up{{"x", 0.0f}, {"y", 0.0f}, {"z", 20.0f}, {"time", 0.25f}, {"delay", 0.0f}};
    card->RotateTo(up);
    Frames(4);
    const float midway = card->transform()->localEulerAngles().z;
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 20.0f);
    Frames(13);
    EXPECT_FLOAT_EQ(card->transform()->localEulerAngles().z, 20.0f);

    Card* other = MakeCard(S(4), seat);
    engine::Hashtable down{
        {"x", 0.0f}, {"y", 0.0f}, {"z", -20.0f}, {"time", 0.25f}, {"delay", 0.0f}};
    // A negative turn holds still for its whole time, 15 frames being 0.234 s, and then jumps to
    // its target once 0.25 s have passed. The angle of -20 reads back as 340.
    other->RotateTo(down);
    Frames(15);
    EXPECT_EQ(other->transform()->localEulerAngles().z, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(other->transform()->localEulerAngles().z, 340.0f);
    EXPECT_FALSE(other->rotateToFlag);
}

TEST_F(CardTest, RotationsAreNeverDroppedAsRepeats) {
    engine::Hashtable r{{"x", 0.0f}, {"y", 0.0f}, {"z", 10.0f}, {"time", 0.1f}, {"delay", 0.0f}};
    card->RotateTo(r);
    card->RotateTo(r);
    // The same repeat given to MoveTo would leave one entry; rotations keep both.
    EXPECT_EQ(card->rotateTargetPositionZ.size(), 2u);
    EXPECT_EQ(card->rotatedelay.size(), 2u);
}

TEST_F(CardTest, CompletionsByName) {
    card->animationFlag = true;
    card->gameObject()->SendMessage("UpTweenEnd");
    EXPECT_FALSE(card->animationFlag);
    EXPECT_TRUE(card->chachFlag);

    // Put into the selection directly, without a lift, so that only the removal by DownTweenEnd is
    // tested.
    seat->selectCard.emplace_back(card);
    card->animationFlag = true;
    card->gameObject()->SendMessage("DownTweenEnd");
    EXPECT_FALSE(card->animationFlag);
    EXPECT_FALSE(card->chachFlag);
    EXPECT_TRUE(seat->selectCard.empty());
    EXPECT_EQ(card->sprite->depth, 0);  // hand index

    // Not the last dealt card: only the flag.
    card->animationFlag = true;
    card->gameObject()->SendMessage("MoveTweenEnd");
    EXPECT_FALSE(card->animationFlag);
    EXPECT_FALSE(card->lastDeal);
}

TEST_F(CardTest, AutoSelectLiftsThePictureAndJoinsTheSelectionOnce) {
    card->transform()->SetLocalPosition({30, 12, 0});
    card->AutoSelect();
    card->AutoSelect();
    EXPECT_EQ(seat->selectCard.size(), 1u);
    // The lift moves the sprite's own transform while the card's root stays at its place in the
    // hand, the position kept in oldPosition.
    EXPECT_EQ(card->oldPosition, Vector3(30, 12, 0));
    // The tween runs on the sprite's object, not the card's, so that is the one to wait for.
    ASSERT_TRUE(Until(
        "the lift to end", [&] { return !engine::Tween::IsRunning(card->sprite->gameObject()); },
        60));
    EXPECT_EQ(card->sprite->transform()->localPosition(), Vector3(0, Card::kLiftY, 0));
    EXPECT_TRUE(card->chachFlag);
    EXPECT_EQ(card->transform()->localPosition(), Vector3(30, 12, 0));
}

}  // namespace
