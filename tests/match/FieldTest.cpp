// Applying a play to the table, rule by rule: the hands and trick state before, a play, and
// whether it was accepted, the trick state after and the effects it set off.
#include <engine/Tween.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/match/support/Table.h"

namespace {

using namespace matchtest;
using Turn = match::Turn;

// A seat given no cards of its own holds a few that play no part.
const std::vector<Face> kQuiet = {};

// Plays are made on a running match instead of being judged as bare values. A test deals, applies
// a play, then calls Settle to let the effects run and compares the list it returns with the
// expected logos. What a play sets at once is checked before Settle, and what an effect does is
// checked after it.
class FieldTest : public TableTest {
protected:
    // The human holds `hand` and is on turn; the trick is `t` with `fieldCards` on the table.
    void Deal(const MatchRules& rules, const std::vector<Face>& hand,
              const field_rules::TrickState& t = {}, const std::vector<Face>& fieldCards = {}) {
        // Opening comes first because it starts the match that the hands and the trick are then
        // written into. A test may call Deal again for a second match.
        Open(rules);
        SetHands({hand, kQuiet, kQuiet, kQuiet}, Turn::Player, fieldCards);
        Trick(t, fieldCards);
    }
    // Looked up afresh on each call, so it stays right after a second Deal. The match keeps
    // ownership.
    GamePlayer* human() const { return gm->player.get(); }
};

// ---- plays that do not fit change nothing ----

struct Refusal {
    const char* name;
    MatchRules rules;
    std::vector<Face> hand;
    field_rules::TrickState trick;
    // Faces lying on the table. They need not agree with the trick: the first row has D(8) lying
    // under a standard of 5, and the play is judged by the trick's numbers.
    std::vector<Face> field;
    // Has to be part of the hand above, since the cards are looked up in the player's seat.
    std::vector<Face> play;
};

// FieldTest already brings in the gtest base class, so the parameter comes through
// WithParamInterface. TestWithParam would add a second copy of that base.
class RefusedPlays : public FieldTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedPlays, LeaveTheTableTheTrickAndTheHandAsTheyWere) {
    const Refusal& k = GetParam();
    Deal(k.rules, k.hand, k.trick, k.field);
    // An accepted play would set passCount to 0 and lastplayer to the human. Starting from other
    // values makes it show if a refused play touches them.
    gm->passCount = 1;
    gm->lastplayer = gm->cpu3;
    const auto before = Faces(human()->hand);
    const size_t fieldBefore = gm->field.size();

    // The same play is tried as a question, as a move onto the table and as a whole turn. Each has
    // to refuse it by itself, and the state is compared after all three.
    EXPECT_FALSE(gm->CheckField(human(), Cards(Turn::Player, k.play)));
    EXPECT_FALSE(gm->GetField(human(), Cards(Turn::Player, k.play)));
    EXPECT_FALSE(Apply(Turn::Player, k.play));

    EXPECT_EQ(Faces(human()->hand), before);
    EXPECT_EQ(gm->field.size(), fieldBefore);
    EXPECT_EQ(gm->outNumber, k.trick.outNumber);
    EXPECT_EQ(gm->standardNumber, k.trick.standardNumber);
    EXPECT_EQ(gm->sequenceFlag, k.trick.sequenceFlag);
    EXPECT_EQ(gm->passCount, 1);
    EXPECT_EQ(gm->lastplayer.get(), gm->cpu3.get());
    EXPECT_EQ(gm->turn, Turn::Player);
    // Nothing may be queued to animate, or a refused card would still seem to be played.
    EXPECT_TRUE(gm->playAnimationList.empty());
    // The seat may still play this turn.
    EXPECT_FALSE(human()->movecard);
    // Some rows, such as CountDiffers, play the whole hand, so this also shows that a refused play
    // does not finish the seat.
    EXPECT_EQ(human()->rank, -1);
}

// sequenceFlag is -1 for sets and 1 for runs. It is not a boolean: both values are true in a
// condition.
field_rules::TrickState SetsOf(int out, int standard) {
    return {.outNumber = out, .standardNumber = standard, .sequenceFlag = -1};
}
// The standard is the run's lowest card, as the table leaves it with overlap on: 5 for a run of 5,
// 6, 7.
field_rules::TrickState RunsOf(int out, int standard) {
    return {.outNumber = out, .standardNumber = standard, .sequenceFlag = 1};
}

// Each row breaks one rule on a real table. 2 with a joker counts as 2 against 8, and 1, 2, 3 tops
// out at 3 against 5. The heart three is refused even though the spade three is in the same hand,
// and the spade three is refused when the heart goes with it. A pair of 12s is strong, but an
// eight waiting for its answer takes fours.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPlays,
    ::testing::Values(
        Refusal{"WeakerSingle", TableRules(), {S(4), S(9)}, SetsOf(1, 5), {D(8)}, {S(4)}},
        Refusal{"CountDiffers", TableRules(), {S(9), H(9)}, SetsOf(1, 5), {D(8)}, {S(9), H(9)}},
        Refusal{"SetOfStrangers",
                TableRules(),
                {S(9), H(10)},
                SetsOf(2, 5),
                {D(8), C(8)},
                {S(9), H(10)}},
        Refusal{"WeakPairWithJoker",
                TableRules(),
                {S(2), Joker()},
                SetsOf(2, 8),
                {D(10), C(10)},
                {S(2), Joker()}},
        Refusal{"RunOfTwoSuits",
                TableRules(),
                {S(9), S(10), H(11)},
                RunsOf(3, 5),
                {D(5), D(6), D(7)},
                {S(9), S(10), H(11)}},
        Refusal{"LowerRun",
                TableRules(),
                {S(1), S(2), S(3)},
                RunsOf(3, 5),
                {D(5), D(6), D(7)},
                {S(1), S(2), S(3)}},
        Refusal{
            "LeadWithAStranger", TableRules(), {S(9), H(9), D(10)}, {}, {}, {S(9), H(9), D(10)}},
        Refusal{"ShortRunLead", TableRules(), {S(9), S(10)}, {}, {}, {S(9), S(10)}},
        Refusal{"NaturalOnLoneJoker", TableRules(), {S(13)}, SetsOf(1, 14), {Joker()}, {S(13)}},
        Refusal{"HeartThreeOnLoneJoker",
                TableRules([](MatchRules& r) { r.threeOfTheSpadeRule = true; }),
                {H(1), S(1)},
                SetsOf(1, 14),
                {Joker()},
                {H(1)}},
        Refusal{"SpadeThreeWithCompany",
                TableRules([](MatchRules& r) { r.threeOfTheSpadeRule = true; }),
                {H(1), S(1)},
                SetsOf(1, 14),
                {Joker()},
                {S(1), H(1)}},
        Refusal{"StrongPairOnEightStop",
                TableRules([](MatchRules& r) { r.stopOfFours = true; }),
                {S(12), H(12)},
                {.outNumber = 1, .standardNumber = 6, .sequenceFlag = -1, .eightEnders = true},
                {D(6)},
                {S(12), H(12)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A play is judged when it is pressed and again when the card lands. Here the first check passes,
// 7 over 5, and the second fails, 7 under 8.
TEST_F(FieldTest, PlayRefusedAtTheEndOfItsFlightGoesBackToTheHand) {
    Deal(TableRules(), {S(7), S(9)}, SetsOf(1, 5), {D(8)});
    // Select and PressPlay are used instead of Apply so that the test can step in while the card
    // is still in the air.
    Select(Turn::Player, {S(7)});
    PressPlay(Turn::Player);
    // The table changes while the card is in the air: a 10 now lies on top.
    gm->standardNumber = 8;
    ASSERT_TRUE(Until(
        "the refused card to be back in the hand",
        [&] { return human()->hand.size() == 2 && human()->selectCard.empty(); }, 200));
    // The seven is back in its sorted place, before the 9, not at the end of the hand.
    EXPECT_EQ(Faces(human()->hand), (std::vector<Face>{S(7), S(9)}));
    EXPECT_TRUE(human()->selectCard.empty());
    EXPECT_EQ(gm->field.size(), 1u);
    EXPECT_EQ(gm->turn, Turn::Player);
    // Stays valid because the hand owns the card again and nothing is played until the position
    // has been checked.
    const Card* seven = human()->hand[0].get();
    // The card belongs to the hand before its picture gets there. The position can be compared
    // exactly only once the flag is down and the tween has ended.
    ASSERT_TRUE(Until(
        "the seven's way back to end",
        [&] { return !seven->moveToFlag && !engine::Tween::IsRunning(seven->gameObject()); }, 200));
    EXPECT_EQ(seven->transform()->localPosition(), seven->oldPosition);
    // The seat may play again.
    EXPECT_TRUE(Apply(Turn::Player, {S(9)}));
}

// ---- the trick state a play leaves ----

struct StateCase {
    const char* name;
    MatchRules rules;
    // Each row keeps a D(12) that is not played. Without a card left over the play would finish
    // the seat, and that is another path.
    std::vector<Face> hand;
    field_rules::TrickState trick;
    std::vector<Face> play;
    // The trick state expected after the play. With overlap on, a run's standard is its lowest
    // card; with overlap off, its highest.
    int outNumber, standardNumber, sequenceFlag;
};

class PlayState : public FieldTest, public ::testing::WithParamInterface<StateCase> {};

// The state is read straight after Apply, with no Settle. A run of 5, 6, 7 holds an eight, but the
// table has not been cleared yet and its count of 3 can still be seen.
TEST_P(PlayState, SetsCountStandardAndShape) {
    const StateCase& k = GetParam();
    Deal(k.rules, k.hand, k.trick);
    ASSERT_TRUE(Apply(Turn::Player, k.play));
    EXPECT_EQ(gm->outNumber, k.outNumber);
    EXPECT_EQ(gm->standardNumber, k.standardNumber);
    EXPECT_EQ(gm->sequenceFlag, k.sequenceFlag);
    EXPECT_EQ(gm->lastplayer.get(), human());
    EXPECT_EQ(gm->passCount, 0);
    EXPECT_EQ(gm->turn, Turn::CPU1);
}

// With overlap off the next run has to start above this one, so 5, 6, 7 leaves a standard of 7
// instead of 5.
const MatchRules kOverlapOff = TableRules([](MatchRules& r) { r.sequenceOverlap = false; });
// Turns off the effects that could mix with a run of 9, 10, 11, which starts with a jack, so that
// the row shows the play alone.
const MatchRules kNoEights = TableRules([](MatchRules& r) {
    r.eightEnders = false;
    r.backOfJacks = false;
    r.suitLockRule = false;
});

// Under a number lock a lone joker takes the next value instead of 14: 5 after a 4, or 3 when the
// order is reversed. In the last row four 13s are accepted on 10 under "whatever", and the
// standard stays at 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayState,
    ::testing::Values(
        StateCase{"LeadPair", TableRules(), {S(5), H(5), D(12)}, {}, {S(5), H(5)}, 2, 5, -1},
        StateCase{"LeadRunOverlapOn",
                  TableRules(),
                  {S(5), S(6), S(7), D(12)},
                  {},
                  {S(5), S(6), S(7)},
                  3,
                  5,
                  1},
        StateCase{"LeadRunOverlapOff",
                  kOverlapOff,
                  {S(5), S(6), S(7), D(12)},
                  {},
                  {S(5), S(6), S(7)},
                  3,
                  7,
                  1},
        // Kept as the rules have it: the joker is the last card of the pair.
        StateCase{"PairWithJokerOverlapOff",
                  kOverlapOff,
                  {S(5), Joker(), D(12)},
                  {},
                  {S(5), Joker()},
                  2,
                  14,
                  -1},
        StateCase{"PairWithJokerOverlapOn",
                  TableRules(),
                  {S(5), Joker(), D(12)},
                  {},
                  {S(5), Joker()},
                  2,
                  5,
                  -1},
        StateCase{"LoneJoker", TableRules(), {Joker(), D(12)}, SetsOf(1, 10), {Joker()}, 1, 14, -1},
        StateCase{"LoneJokerUnderNumberLock",
                  TableRules(),
                  {Joker(), D(12)},
                  {.outNumber = 1, .standardNumber = 4, .sequenceFlag = -1, .numberLock = true},
                  {Joker()},
                  1,
                  5,
                  -1},
        StateCase{"LoneJokerUnderNumberLockReversed",
                  TableRules(),
                  {Joker(), D(12)},
                  {.outNumber = 1,
                   .standardNumber = 4,
                   .sequenceFlag = -1,
                   .revolution = true,
                   .numberLock = true},
                  {Joker()},
                  1,
                  3,
                  -1},
        StateCase{"FollowRun",
                  kNoEights,
                  {H(9), H(10), H(11), D(12)},
                  RunsOf(3, 5),
                  {H(9), H(10), H(11)},
                  3,
                  9,
                  1},
        // After a revolution under "whatever" any four cards pass and the standard stays.
        StateCase{"WhateverKeepsTheStandard",
                  TableRules([](MatchRules& r) { r.counterRevolution = 3; }),
                  {S(13), H(13), D(13), C(13), D(12)},
                  {.outNumber = 4,
                   .standardNumber = 10,
                   .sequenceFlag = -1,
                   .revolution = true,
                   .counterRevolution = true},
                  {S(13), H(13), D(13), C(13)},
                  4,
                  10,
                  -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- effects ----

TEST_F(FieldTest, EightStopClearsTheTableAndItsPlayerLeads) {
    Deal(TableRules(), {S(6), S(9)}, SetsOf(1, 3), {D(5)});
    ASSERT_TRUE(Apply(Turn::Player, {S(6)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(4)}));
    EXPECT_TRUE(gm->field.empty());
    EXPECT_EQ(gm->outNumber, 0);
    // The player of the eight leads without waiting for the others to pass.
    EXPECT_EQ(gm->turn, Turn::Player);
    // This flag marks an eight-stop that is still to run. It is not gm->eightEnders, which marks
    // an eight on the table waiting for fours.
    EXPECT_FALSE(gm->eightendersFlag);
    EXPECT_EQ(gm->phase(), GameMode::Game);
    // Clearing moves cards off the table. An empty text means that none went missing on the way.
    EXPECT_EQ(LostCards(), "");
}

TEST_F(FieldTest, StopOfFoursAnswersTheEightAndItsPlayerLeads) {
    Open(TableRules([](MatchRules& r) { r.stopOfFours = true; }));
    // Deal gives cards to the human alone, so the hands are set directly here: CPU1 needs two
    // fours to answer and a 12 to be refused.
    SetHands({{S(6), S(9)}, {C(2), D(2), C(12)}, kQuiet, kQuiet}, Turn::Player, {D(5)});
    Trick(SetsOf(1, 3), {D(5)});
    ASSERT_TRUE(Apply(Turn::Player, {S(6)}));
    // The eight waits for its answer instead of clearing.
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(4)}));
    EXPECT_TRUE(gm->eightEnders);
    // The five and the eight both stay on the table, and the turn moves on so that the next seat
    // can answer.
    EXPECT_EQ(gm->field.size(), 2u);
    ASSERT_EQ(gm->turn, Turn::CPU1);
    // 12 beats the eight in strength, but it is no four and therefore no answer.
    EXPECT_FALSE(Apply(Turn::CPU1, {C(12)}));
    ASSERT_TRUE(Apply(Turn::CPU1, {C(2), D(2)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(2)}));
    EXPECT_FALSE(gm->revolution);
    EXPECT_TRUE(gm->field.empty());
    EXPECT_FALSE(gm->eightEnders);
    // The seat that answered takes the lead, not the player of the eight.
    EXPECT_EQ(gm->turn, Turn::CPU1);
}

TEST_F(FieldTest, SpadeThreeAnswersALoneJokerAloneAndLeads) {
    Deal(TableRules([](MatchRules& r) { r.threeOfTheSpadeRule = true; }), {S(1), S(9)},
         SetsOf(1, 14), {Joker()});
    // CheckField is more than a question: when it accepts the spade three it also raises
    // threeOfTheSpade.
    ASSERT_TRUE(gm->CheckField(human(), Cards(Turn::Player, {S(1)})));
    EXPECT_TRUE(gm->threeOfTheSpade);
    // Lowered by hand so that the next check shows the play raising it by itself, not a value left
    // over from CheckField.
    gm->threeOfTheSpade = false;
    ASSERT_TRUE(Apply(Turn::Player, {S(1)}));
    EXPECT_TRUE(gm->threeOfTheSpade);
    // Read before Settle, while the joker and the three are still on the table. Settle then clears
    // them.
    EXPECT_EQ(gm->field.size(), 2u);
    EXPECT_EQ(gm->field.back()->num, 1);
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(1)}));
    EXPECT_TRUE(gm->field.empty());
    EXPECT_FALSE(gm->threeOfTheSpade);
    EXPECT_EQ(gm->turn, Turn::Player);
}

TEST_F(FieldTest, RevolutionAndCounterRevolutionToggleTheOrderAndTheMusic) {
    Deal(TableRules(), {S(7), H(7), D(7), C(7), S(12)}, {});
    // Installed after the deal and before the play, so the recorded music starts with what the
    // play sets off.
    ServiceRecorder services;
    services.Install();
    ASSERT_TRUE(Apply(Turn::Player, {S(7), H(7), D(7), C(7)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"RevolutionJPAnimation"}));
    EXPECT_TRUE(gm->revolution);
    // Track 2 goes with the reversed order. The counter-revolution below adds track 1 to the same
    // list.
    EXPECT_EQ(services.music, (std::vector<int>{2}));

    // The match goes on with new hands and is not opened again, so the recorder stays in place.
    SetHands({kQuiet, {S(3), H(3), D(3), C(3), S(12)}, kQuiet, kQuiet}, Turn::CPU1);
    // The revolution is written into the trick because the reversed order is what lets four 3s
    // beat four 7s.
    Trick({.outNumber = 4, .standardNumber = 7, .sequenceFlag = -1, .revolution = true});
    ASSERT_TRUE(Apply(Turn::CPU1, {S(3), H(3), D(3), C(3)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"CounterrevolutionJpAnimation"}));
    EXPECT_FALSE(gm->revolution);
    EXPECT_EQ(services.music, (std::vector<int>{2, 1}));
}

// With setting 1 a play of four just marks the trick, and the order turns when the table is
// cleared. A second play of four in the same trick takes the mark away again.
TEST_F(FieldTest, DelayedRevolutionTakesEffectAtTheClearAndTwoCancel) {
    const MatchRules delayed = TableRules([](MatchRules& r) {
        r.counterRevolution = 1;
        // Both plays use all four suits. With the suit lock on, the second would repeat them and
        // could add a lock logo to the exact list compared below.
        r.suitLockRule = false;
    });
    Deal(delayed, {S(7), H(7), D(7), C(7), S(12)});
    ASSERT_TRUE(Apply(Turn::Player, {S(7), H(7), D(7), C(7)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"RevolutionJPAnimation"}));
    EXPECT_FALSE(gm->revolution);
    // This is the mark on the match, not the rule setting of the same name. It waits here while
    // the order is still unchanged.
    EXPECT_TRUE(gm->counterRevolution);
    // Clears the table directly, without a round of passes, so that the waiting revolution takes
    // effect.
    gm->DashField(false);
    EXPECT_TRUE(gm->revolution);

    // A second revolution in the same trick shows the counter-revolution and cancels the first.
    Deal(delayed, {S(10), H(10), D(10), C(10), S(12)});
    // Dealt again because Deal leaves CPU1 with a quiet hand, and it needs four 11s to beat the
    // 10s.
    SetHands(
        {{S(10), H(10), D(10), C(10), S(12)}, {S(11), H(11), D(11), C(11), D(12)}, kQuiet, kQuiet});
    ASSERT_TRUE(Apply(Turn::Player, {S(10), H(10), D(10), C(10)}));
    Settle();
    ASSERT_EQ(gm->turn, Turn::CPU1);
    ASSERT_TRUE(Apply(Turn::CPU1, {S(11), H(11), D(11), C(11)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"CounterrevolutionJpAnimation"}));
    // The mark is gone before the clear, so the clear below has nothing left to turn.
    EXPECT_FALSE(gm->counterRevolution);
    gm->DashField(false);
    EXPECT_FALSE(gm->revolution);
}

TEST_F(FieldTest, WithoutCounterRevolutionEveryPlayOfFourEndsTheTrick) {
    // Also a run that does not revolt because runs do not.
    const MatchRules off = TableRules([](MatchRules& r) {
        r.counterRevolution = 0;
        // Keeps a run of four from revolting, so that the cleared table comes from the count of
        // four alone.
        r.sequenceRevolution = false;
        r.eightEnders = false;
        r.backOfJacks = false;
    });
    Deal(off, {S(2), S(3), S(4), S(5), D(12)});
    ASSERT_TRUE(Apply(Turn::Player, {S(2), S(3), S(4), S(5)}));
    Settle();
    EXPECT_FALSE(gm->revolution);
    // No other seat has passed, yet the table is empty and the player of the four leads again.
    EXPECT_TRUE(gm->field.empty());
    EXPECT_EQ(gm->turn, Turn::Player);
}

TEST_F(FieldTest, DeclarationRuleRevoltsOnlyAfterTheYes) {
    const MatchRules declared = TableRules([](MatchRules& r) { r.revolutionDeclaration = true; });
    Deal(declared, {S(7), H(7), D(7), C(7), S(12)});
    ASSERT_TRUE(Apply(Turn::Player, {S(7), H(7), D(7), C(7)}));
    Settle();
    // The play is accepted as four of a kind, but without a declaration the order stays.
    EXPECT_FALSE(gm->revolution);

    // The 1 in the trick is the yes, given before the play. Everything else in this trick is left
    // at its default, so the play is a lead.
    Deal(declared, {S(7), H(7), D(7), C(7), S(12)}, {.revolutionDeclaration = 1});
    ASSERT_TRUE(Apply(Turn::Player, {S(7), H(7), D(7), C(7)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"RevolutionJPAnimation"}));
    EXPECT_TRUE(gm->revolution);
}

TEST_F(FieldTest, JokerOnlyRevoltsWhenTheRuleIncludesIt) {
    // Three sevens and a joker are still a good set of four. With includeJoker off the play goes
    // through and just the revolution is held back.
    Deal(TableRules([](MatchRules& r) { r.includeJoker = false; }),
         {S(7), H(7), D(7), Joker(), S(12)});
    ASSERT_TRUE(Apply(Turn::Player, {S(7), H(7), D(7), Joker()}));
    Settle();
    EXPECT_FALSE(gm->revolution);
}

struct JackCase {
    const char* name;
    // Goes into strengBackOfJacks, the rule that makes three jacks count for more.
    bool strengthened;
    std::vector<Face> play;
    int count;
};
class ElevenBack : public FieldTest, public ::testing::WithParamInterface<JackCase> {};

TEST_P(ElevenBack, SetsTheCountByTheJacksPlayed) {
    const JackCase& k = GetParam();
    Deal(TableRules([&](MatchRules& r) {
             r.strengBackOfJacks = k.strengthened;
             // Keeps lock logos out, because the test reads the last logo shown.
             r.suitLockRule = false;
         }),
         {S(9), H(9), D(9), C(9), D(12)});
    ASSERT_TRUE(Apply(Turn::Player, k.play));
    const std::vector<std::string> logos = Settle();
    // Just the last entry is compared: four jacks are also a play of four, so a revolution may be
    // shown first. The list must not be empty, since back() on an empty vector is undefined.
    EXPECT_EQ(logos.back(), LogoName(6));
    EXPECT_EQ(gm->backOfJacksCount, k.count);
}

// The count does not grow with each jack. Three jacks under the strengthened rule give 2, and the
// other rows, four jacks included, give 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElevenBack,
    ::testing::Values(JackCase{"One", true, {S(9)}, 1}, JackCase{"Two", true, {S(9), H(9)}, 1},
                      JackCase{"ThreeStrengthened", true, {S(9), H(9), D(9)}, 2},
                      JackCase{"ThreePlain", false, {S(9), H(9), D(9)}, 1},
                      JackCase{"Four", true, {S(9), H(9), D(9), C(9)}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The count is the number of clears the effect lasts, and each DashField takes one off: 2, then 1,
// then 0. A count of 1 would end with the current trick.
TEST_F(FieldTest, ElevenBackOfTwoLastsThroughTheNextTrick) {
    Deal(TableRules([](MatchRules& r) { r.strengBackOfJacks = true; }), {S(9), H(9), D(9), D(12)});
    ASSERT_TRUE(Apply(Turn::Player, {S(9), H(9), D(9)}));
    Settle();
    gm->DashField(false);
    EXPECT_EQ(gm->backOfJacksCount, 1);
    gm->DashField(false);
    EXPECT_EQ(gm->backOfJacksCount, 0);
}

TEST_F(FieldTest, SuitLocksOnTheSecondPlayOfASuitInARow) {
    Deal(TableRules(), {H(7), S(12)}, SetsOf(1, 3), {H(5)});
    // Stands for the heart already on the table. The H(7) makes it 2, which is one repeat and
    // enough for the lock.
    gm->heartCombo = 1;
    ASSERT_TRUE(Apply(Turn::Player, {H(7)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(12)}));
    EXPECT_TRUE(gm->heartHold);
    EXPECT_EQ(gm->heartCombo, 2);
    EXPECT_EQ(gm->spadeCombo, 0);
}

// Starts from the same single heart as the test above. The H(7) again makes two in a row, but that
// is one repeat and the rule asks for two.
TEST_F(FieldTest, SuitLockNeedsTwoRepeatsWhenTheRuleSaysTwo) {
    Deal(TableRules([](MatchRules& r) { r.suitLockRuleNumberOfTimes = 2; }), {H(7), S(12)},
         SetsOf(1, 3), {H(5)});
    gm->heartCombo = 1;
    ASSERT_TRUE(Apply(Turn::Player, {H(7)}));
    EXPECT_TRUE(Settle().empty());
    EXPECT_FALSE(gm->heartHold);
}

// The standard is 4 and the play is 5, exactly one step up, so the lock starts with this play.
TEST_F(FieldTest, NumberLockStartsOnThePlayOneStepUp) {
    Deal(TableRules([](MatchRules& r) { r.numberLockRule = true; }), {S(5), D(12)}, SetsOf(1, 4),
         {H(4)});
    ASSERT_TRUE(Apply(Turn::Player, {S(5)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(13)}));
    EXPECT_TRUE(gm->numberLock);
    EXPECT_EQ(gm->holdnumCombo, 1);
}

// H(5) on H(4) repeats the suit and goes one step up at once. The two locks share one logo, 14,
// instead of showing 12 and 13 one after the other.
TEST_F(FieldTest, StrongLockLocksSuitAndNumberTogether) {
    Deal(TableRules([](MatchRules& r) { r.strongLockRule = true; }), {H(5), D(12)}, SetsOf(1, 4),
         {H(4)});
    gm->heartCombo = 1;
    ASSERT_TRUE(Apply(Turn::Player, {H(5)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(14)}));
    EXPECT_TRUE(gm->numberLock);
    EXPECT_TRUE(gm->heartHold);
}

// The hearts are locked before the play. With setting 0 a pair with a spade in it is still
// accepted, and the lock is lifted without a logo.
TEST_F(FieldTest, PluralityOffLetsASetLiftTheSuitLocks) {
    Deal(TableRules([](MatchRules& r) { r.pluralityLockRule = 0; }), {H(7), S(7), D(12)},
         {.outNumber = 2,
          .standardNumber = 3,
          .sequenceFlag = -1,
          .heartHold = true,
          .heartCombo = 2},
         {H(5), D(5)});
    ASSERT_TRUE(Apply(Turn::Player, {H(7), S(7)}));
    EXPECT_TRUE(Settle().empty());
    EXPECT_FALSE(gm->heartHold);
}

// With setting 2 a pair can lock two suits. Hearts and spades each have one play behind them and
// both are repeated, so both lock under a single logo.
TEST_F(FieldTest, PluralityPluralKeepsLocksMatchingTheCount) {
    Deal(
        TableRules([](MatchRules& r) { r.pluralityLockRule = 2; }), {H(7), S(7), D(12)},
        {.outNumber = 2, .standardNumber = 3, .sequenceFlag = -1, .spadeCombo = 1, .heartCombo = 1},
        {H(5), S(5)});
    ASSERT_TRUE(Apply(Turn::Player, {H(7), S(7)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(12)}));
    EXPECT_TRUE(gm->heartHold);
    EXPECT_TRUE(gm->spadeHold);
}

TEST_F(FieldTest, SevenPassCountsEverySevenAndJokerOfASetOnce) {
    // 5 is a seven here. The two sevens and the joker make one set, so the joker counts as a seven
    // too and the number to pass is 3.
    Deal(TableRules([](MatchRules& r) { r.passOfSevens = true; }), {S(5), H(5), Joker(), D(12)});
    ASSERT_TRUE(Apply(Turn::Player, {S(5), H(5), Joker()}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(3)}));
    // The match waits in this phase until the human has chosen the cards to give away.
    EXPECT_EQ(gm->phase(), GameMode::PassOfSeven);
    EXPECT_EQ(gm->passOfSevensplayer.get(), human());
    EXPECT_EQ(gm->passOfSevensNum, 3);
    EXPECT_EQ(human()->messageMode, GamePlayer::MessageMode::PassOfSevens);
    // The prompt takes over the number of sevens played, although D(12) is the one card left in
    // the hand.
    EXPECT_EQ(human()->selectCardNum, 3);
}

// The joker takes the value after 4, which is 5. That makes it a seven, so it sets off the pass
// like a natural one.
TEST_F(FieldTest, LoneJokerUnderNumberLockPassesOneCardAsASeven) {
    Deal(TableRules([](MatchRules& r) { r.passOfSevens = true; }), {Joker(), D(12)},
         {.outNumber = 1, .standardNumber = 4, .sequenceFlag = -1, .numberLock = true}, {C(6)});
    ASSERT_TRUE(Apply(Turn::Player, {Joker()}));
    Settle();
    EXPECT_EQ(gm->standardNumber, 5);
    EXPECT_EQ(gm->passOfSevensNum, 1);
}

// Between 4 and 6 the joker stands for 5, so one run holds both a seven and an eight. The pass has
// to come first, because it needs an answer from the player before the table is cleared.
TEST_F(FieldTest, RunWithJokerAsSevenPassesFirstThenStopsAtTheEight) {
    Deal(TableRules([](MatchRules& r) { r.passOfSevens = true; }),
         {S(4), Joker(), S(6), D(12), C(12)});
    ASSERT_TRUE(Apply(Turn::Player, {S(4), Joker(), S(6)}));
    // Settle stops at the prompt, so the logo of the eight-stop is not in this list yet.
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(3)}));
    EXPECT_EQ(gm->passOfSevensNum, 1);
    EXPECT_TRUE(gm->eightendersFlag);
    // The prompt, then the transfer; the eight-stop follows and clears the table.
    Select(Turn::Player, {D(12)});
    PressPlay(Turn::Player);
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(4)}));
    EXPECT_TRUE(gm->field.empty());
    EXPECT_EQ(gm->turn, Turn::Player);
    const auto received = Faces(seat(Turn::CPU1)->hand);
    // The quiet hand's three cards and the one received. CPU1, the next seat, is the one that gets
    // the passed card.
    EXPECT_EQ(received.size(), 4u);
    EXPECT_NE(std::find(received.begin(), received.end(), D(12)), received.end());
    EXPECT_EQ(LostCards(), "");
}

// 8 is a ten here. Two tens were played, so two cards are to be thrown away.
TEST_F(FieldTest, TenDiscardThrowsTheChosenCardsOnThePile) {
    Deal(TableRules([](MatchRules& r) { r.discardForTens = true; }),
         {S(8), H(8), S(1), D(1), D(12)});
    ASSERT_TRUE(Apply(Turn::Player, {S(8), H(8)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(5)}));
    EXPECT_EQ(gm->phase(), GameMode::DiscardForTens);
    EXPECT_EQ(gm->discardForTensNum, 2);
    Select(Turn::Player, {S(1), D(1)});
    PressPlay(Turn::Player);
    // The discard shows no logo of its own. Once it is done the match leaves the phase and the
    // turn moves on.
    EXPECT_TRUE(Settle().empty());
    EXPECT_EQ(Faces(human()->hand), (std::vector<Face>{D(12)}));
    // Counts the two thrown cards alone. The tens themselves were played to the table and are not
    // part of this pile.
    EXPECT_EQ(gm->discarded.size(), 2u);
    EXPECT_EQ(gm->phase(), GameMode::Game);
    EXPECT_EQ(gm->turn, Turn::CPU1);
    EXPECT_EQ(LostCards(), "");
}

// A seat with no cards left has nothing to pass, so its sevens set off nothing. An eight needs
// nothing from the hand, so it still stops the trick when it is the last card.
TEST_F(FieldTest, FinishingPlayStartsNoSevenPassButAnEightStop) {
    Deal(TableRules([](MatchRules& r) { r.passOfSevens = true; }), {S(5), H(5)}, SetsOf(2, 3),
         {D(3), C(3)});
    ASSERT_TRUE(Apply(Turn::Player, {S(5), H(5)}));
    EXPECT_FALSE(gm->passOfSevensplayer);
    // Opens a second match in the same test, so nothing of the sevens above carries over.
    Deal(TableRules(), {S(6)}, SetsOf(1, 3), {D(3)});
    ASSERT_TRUE(Apply(Turn::Player, {S(6)}));
    EXPECT_TRUE(gm->eightendersFlag);
}

// ---- the daily-mission match ----

TEST_F(FieldTest, MissionRevolutionSetsTheScreensCondition) {
    Mst_Mission m;
    // The rules come from the mission's fields here and not from TableRules, so a field has to be
    // set before this call to count.
    OpenMission(m);
    SetHands({{S(9), H(9), D(9), C(9), S(12)}, kQuiet, kQuiet, kQuiet});
    ASSERT_TRUE(Apply(Turn::Player, {S(9), H(9), D(9), C(9)}));
    Settle();
    EXPECT_TRUE(gm->revolution);
    auto* screen = dynamic_cast<MissionMatchScreen*>(gm->stageModeManager.get());
    // The cast gives null if the match runs another kind of screen. ASSERT ends the test here,
    // before the pointer is used below.
    ASSERT_NE(screen, nullptr);
    // The screen learns of the revolution through this flag, which is read after Settle has run
    // the effect.
    EXPECT_TRUE(screen->mission_revolution_condition);
}

TEST_F(FieldTest, MissionSpadeThreeIsNotRemembered) {
    Mst_Mission m;
    m.r_three_of_the_spade = 1;
    m.r_joker = 1;
    OpenMission(m);
    SetHands({{S(1), S(12)}, kQuiet, kQuiet, kQuiet});
    // The table holds a lone joker, standard 14, which the spade three answers even though its
    // value is 1.
    Trick(SetsOf(1, 14), {Joker()});
    ASSERT_TRUE(gm->CheckField(human(), Cards(Turn::Player, {S(1)})));
    // In a table match the same check raises this flag. In a mission it stays down, yet the play
    // below is accepted and shows its logo.
    EXPECT_FALSE(gm->threeOfTheSpade);
    ASSERT_TRUE(Apply(Turn::Player, {S(1)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(1)}));
}

}  // namespace
