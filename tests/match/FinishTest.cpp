// Finishing a hand: the titles in finishing order, foul finishes, expulsion of the last
// game's grand millionaire, title reversal, the finish-ends-the-trick rule, the seat left last,
// the game speed, and what follows a finish that also clears the table.
#include <engine/Time.h>
#include <gtest/gtest.h>

#include "tests/match/support/Table.h"

namespace {

using namespace matchtest;
using Turn = match::Turn;

// Adds two views of the whole table to TableTest: the titles of the seats side by side, and a
// settling loop that also notes whether play was open while an effect was running. In the tests
// below Apply makes a play, Settle lets the effects run out and returns the logos seen on the way,
// and the checks that follow read the settled table.
class FinishTest : public TableTest {
protected:
    // Titles come in the order of gm->Seats(). The expectations read that order as Player, CPU1,
    // CPU2, CPU3, so {1, 4, 3, 2} means that CPU1 took the worst title.
    std::vector<int> Ranks() const {
        std::vector<int> out;
        for (GamePlayer* s : gm->Seats()) out.push_back(s->rank);
        return out;
    }
    // Every frame until the table settles, whether the phase let a seat play.
    std::vector<std::string> SettleWatchingThePhase(bool& playableWhileBusy) {
        // The state is looked at before a frame is run, so the moment right after the play is
        // judged too. The flag is cleared here, whatever the caller passed in.
        std::vector<std::string> seen;
        playableWhileBusy = false;
        // Running out of the 4000 frames is not reported here. The caller's checks catch it: a
        // table stuck outside Game fails the phase check, and one stuck in Game with an effect
        // still running has already set playableWhileBusy.
        for (int i = 0; i < 4000; ++i) {
            Watch(seen);
            // One reading serves both conditions, so they judge the same moment: Game with an
            // effect running is the forbidden case, Game with none running is the normal end.
            const bool idle = gm->EffectsIdle();
            if (!idle && gm->phase() == GameMode::Game) playableWhileBusy = true;
            if (idle && gm->phase() == GameMode::Game) break;
            if (gm->phase() == GameMode::Result) break;
            Frames(1);
        }
        return seen;
    }
};

// Plays a whole game down to the last seat. The hands are dealt so that each play beats the one
// before it and no seat has to pass: 3, 4, 5, 7, 10, 12.
TEST_F(FinishTest, TitlesGoInFinishingOrderAndTheLastSeatIsLaidOpen) {
    Open(QuietRules());
    SetHands({{S(3)}, {C(4), C(10)}, {D(5), D(12)}, {H(7), H(11), H(12)}});
    ASSERT_TRUE(Apply(Turn::Player, {S(3)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"GrandMillionaireJpAnimation"}));
    EXPECT_EQ(gm->turn, Turn::CPU1);
    ASSERT_TRUE(Apply(Turn::CPU1, {C(4)}));
    ASSERT_TRUE(Apply(Turn::CPU2, {D(5)}));
    ASSERT_TRUE(Apply(Turn::CPU3, {H(7)}));
    // Player is already out, so the turn goes from CPU3 straight back to CPU1, whose last card,
    // 10, beats the 7 on the table.
    ASSERT_TRUE(Apply(Turn::CPU1, {C(10)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"MillionaireJpAnimation"}));
    ASSERT_EQ(gm->turn, Turn::CPU2);
    ASSERT_TRUE(Apply(Turn::CPU2, {D(12)}));
    // The third title is followed by the last seat's cards laid open and its title.
    EXPECT_EQ(Settle(), (std::vector<std::string>{"NeedyJpAnimation", "ExtremeNeedyJpAnimation",
                                                  LogoName(9)}));
    EXPECT_EQ(gm->phase(), GameMode::Result);
    EXPECT_EQ(Ranks(), (std::vector<int>{1, 2, 3, 4}));
    // CPU3 is titled without going out, with H(11) and H(12) still in its hand. nochangePosition
    // keeps the per-frame hand layout from pulling those laid-open cards back into the fan.
    EXPECT_TRUE(seat(Turn::CPU3)->nochangePosition);
    EXPECT_EQ(LostCards(), "");
}

TEST_F(FinishTest, FoulFinishTakesTheWorstTitleAfterItsLogo) {
    Open(QuietRules());
    SetHands({{S(13)}, {C(4), C(10)}, {D(5), D(10)}, {H(7)}});
    // Card numbers count up from the 3, so 13 is the 2, the strongest card outside a revolution.
    // Going out on it is foul under these rules, and the seat gets title 4 although it is the
    // first to leave.
    ASSERT_TRUE(Apply(Turn::Player, {S(13)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"HigherLevelRestrictionJpAnimation",
                                                  "ExtremeNeedyJpAnimation"}));
    EXPECT_EQ(seat(Turn::Player)->rank, 4);
    // A foul finish does not count as a finish on the table: two passes end the trick, and
    // the seat that did not pass leads.
    for (Turn t : {Turn::CPU1, Turn::CPU2}) {
        ASSERT_EQ(gm->turn, t);
        PressPass(t);
        // Both conditions are needed before the next seat may act: the pass animation has to be
        // over and the turn has to have left the seat. Waiting for one alone could press the next
        // pass too early.
        ASSERT_TRUE(Until(
            "the pass to show and end",
            [&] { return !seat(t)->passAnimationFlag && gm->turn != t; }, 200));
    }
    Settle();
    ASSERT_EQ(gm->turn, Turn::CPU3);
    // The next ordinary finisher takes the first title.
    ASSERT_TRUE(Apply(Turn::CPU3, {H(7)}));
    EXPECT_EQ(seat(Turn::CPU3)->rank, 1);
    EXPECT_EQ(Settle(), (std::vector<std::string>{"GrandMillionaireJpAnimation"}));
}

// One row of the foul-finish table: the rules in force, the cards a seat would go out on, whether
// a revolution is on, and the verdict expected from FoulFinish.
struct FoulCase {
    const char* name;
    MatchRules rules;
    // Serves both as the seat's whole hand and as the play being judged, so the play leaves
    // nothing behind.
    std::vector<Face> last;
    bool revolution;
    bool foul;
};
class FoulFinishes : public FinishTest, public ::testing::WithParamInterface<FoulCase> {};

// Asks FoulFinish directly instead of making the play. No turn, title or logo is involved, which
// is why the other three seats can be left without cards.
TEST_P(FoulFinishes, FollowTheRestrictions) {
    const FoulCase& k = GetParam();
    Open(k.rules);
    SetHands({k.last, {}, {}, {}});
    gm->revolution = k.revolution;
    EXPECT_EQ(seat(Turn::Player)->FoulFinish(Cards(Turn::Player, k.last)), k.foul);
}

// With numbers counted from the 3, S(13) is the 2, S(6) the 8 and S(1) the spade 3. The 2 is foul
// in normal order and the 3 in a revolution, because the restriction follows the strongest number.
// Most restrictions appear both in force and switched off or out of reach, so a change that makes
// everything foul, or nothing, fails some row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoulFinishes,
    ::testing::Values(FoulCase{"TwoEasy", QuietRules(), {S(13)}, false, true},
                      FoulCase{"TwoOff",
                               QuietRules([](MatchRules& r) { r.twoRestriction = 0; }),
                               {S(13)},
                               false,
                               false},
                      FoulCase{"ThreeInRevolution", QuietRules(), {H(1)}, true, true},
                      FoulCase{"TwoInRevolution", QuietRules(), {H(13)}, true, false},
                      FoulCase{"Eight", QuietRules(), {S(6)}, false, true},
                      FoulCase{"EightAllowed",
                               QuietRules([](MatchRules& r) { r.eightRestriction = false; }),
                               {S(6)},
                               false,
                               false},
                      FoulCase{"JokerEasy", QuietRules(), {Joker()}, false, true},
                      FoulCase{"SpadeThreeHarsh",
                               QuietRules([](MatchRules& r) { r.threeOfTheSpadeRestriction = 2; }),
                               {S(1)},
                               false,
                               true},
                      // In revolution the spade 3 is the strongest number and only its row applies.
                      FoulCase{"SpadeThreeStrongest",
                               QuietRules([](MatchRules& r) {
                                   // The same setting and card are foul in the row above, without
                                   // a revolution. Here the revolution makes the 3 the strongest
                                   // number, so it falls under twoRestriction, and with that at 0
                                   // the finish is allowed.
                                   r.threeOfTheSpadeRestriction = 2;
                                   r.twoRestriction = 0;
                               }),
                               {S(1)},
                               true,
                               false},
                      FoulCase{"PlainPair", QuietRules(), {S(7), H(7)}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// previousTitles is listed by seat, so {2, 1, 3, 4} makes CPU1 last game's grand millionaire. When
// Player goes out first instead, CPU1 is put out of the game at once with title 4.
TEST_F(FinishTest, ExpelledGrandMillionaireLosesItsCardsAndTakesTheWorstTitle) {
    Open(QuietRules([](MatchRules& r) {
        r.toExpel = true;
        r.previousTitles = {2, 1, 3, 4};
    }));
    SetHands({{S(3)}, {C(4), C(10)}, {D(5), D(10)}, {H(7), H(11)}});
    ASSERT_TRUE(Apply(Turn::Player, {S(3)}));
    EXPECT_EQ(Settle(),
              (std::vector<std::string>{"GrandMillionaireJpAnimation", "ToExpelJpAnimation",
                                        "ExtremeNeedyJpAnimation"}));
    EXPECT_EQ(seat(Turn::CPU1)->rank, 4);
    EXPECT_TRUE(seat(Turn::CPU1)->hand.empty());
    // lastUser is the number of seats still in the game: four, less Player who finished and CPU1
    // who was expelled.
    EXPECT_EQ(gm->lastUser, 2);
    // Play goes on between CPU2 and CPU3.
    EXPECT_EQ(gm->turn, Turn::CPU2);
    EXPECT_EQ(gm->phase(), GameMode::Game);
    EXPECT_EQ(LostCards(), "");
}

// Counterpart of the expulsion test with the same hands. Only previousTitles differs: Player held
// title 1 and wins it again, so no other seat has lost it and the single logo is the title's own.
TEST_F(FinishTest, GrandMillionaireFinishingFirstAgainIsNotExpelled) {
    Open(QuietRules([](MatchRules& r) {
        r.toExpel = true;
        r.previousTitles = {1, 2, 3, 4};
    }));
    SetHands({{S(3)}, {C(4), C(10)}, {D(5), D(10)}, {H(7), H(11)}});
    ASSERT_TRUE(Apply(Turn::Player, {S(3)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"GrandMillionaireJpAnimation"}));
}

// Both rules could answer this finish: Player, fourth last time, goes out first, and CPU1, first
// last time, has not. The logo list shows that just one of them ran.
TEST_F(FinishTest, ReversalOverwritesEveryTitleAndEndsTheGame) {
    // Last game's extreme needy finishes first while last game's grand millionaire plays:
    // the reversal is chosen, not the expulsion.
    Open(QuietRules([](MatchRules& r) {
        r.reverseTitles = true;
        r.toExpel = true;
        r.previousTitles = {4, 1, 2, 3};
    }));
    SetHands({{S(3)}, {C(4), C(10)}, {D(5), D(10)}, {H(7), H(11)}});
    ASSERT_TRUE(Apply(Turn::Player, {S(3)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"GrandMillionaireJpAnimation",
                                                  "ReverseTitlesJpAnimation", LogoName(9)}));
    EXPECT_EQ(gm->phase(), GameMode::Result);
    // Each title is 5 minus the previous one: {4, 1, 2, 3} turns into {1, 4, 3, 2}. The order of
    // play has no say for the three seats that had not finished.
    EXPECT_EQ(Ranks(), (std::vector<int>{1, 4, 3, 2}));
    // The reversal ends the game while three seats still hold cards, so their hands have to be
    // emptied as well.
    for (GamePlayer* s : gm->Seats()) EXPECT_TRUE(s->hand.empty());
    EXPECT_EQ(LostCards(), "");
}

// CPU1 leads, CPU2 passes, CPU3 plays and Player goes out on the 12. That is an ace, not the 2, so
// this is an ordinary finish and the clearing comes from finishEnders.
TEST_F(FinishTest, FinishEndersClearsTheTableAndTheTurnIsNotMovedByTheTitle) {
    Open(QuietRules([](MatchRules& r) { r.finishEnders = true; }));
    SetHands({{S(12)}, {C(4), C(10)}, {D(5), D(10)}, {H(7), H(11)}}, Turn::CPU1);
    ASSERT_TRUE(Apply(Turn::CPU1, {C(4)}));
    PressPass(Turn::CPU2);
    ASSERT_TRUE(Until(
        "CPU2's pass to show and end",
        [&] { return !seat(Turn::CPU2)->passAnimationFlag && gm->turn != Turn::CPU2; }, 200));
    ASSERT_EQ(gm->turn, Turn::CPU3);
    ASSERT_TRUE(Apply(Turn::CPU3, {H(7)}));
    ASSERT_TRUE(Apply(Turn::Player, {S(12)}));
    Settle();
    EXPECT_TRUE(gm->field.empty());
    // CPU2 passed in the cleared trick; CPU1 is the first seat that did not and holds cards.
    EXPECT_EQ(gm->turn, Turn::CPU1);
    EXPECT_EQ(gm->phase(), GameMode::Game);
}

// The speed-up belongs to the human seat's finish, not to the end of the game: three seats are
// still playing when the scale reaches 5. It has to be back at 1 once the result is shown.
TEST_F(FinishTest, GameSpeedIsFiveAfterTheHumanFinishesAndOneAtTheEnd) {
    Open(QuietRules());
    SetHands({{S(3)}, {C(4), C(10)}, {D(5), D(12)}, {H(7), H(11)}});
    ASSERT_TRUE(Apply(Turn::Player, {S(3)}));
    Settle();
    EXPECT_EQ(engine::Time::timeScale(), 5.0f);
    ASSERT_TRUE(Apply(Turn::CPU1, {C(4)}));
    ASSERT_TRUE(Apply(Turn::CPU2, {D(5)}));
    ASSERT_TRUE(Apply(Turn::CPU3, {H(7)}));
    ASSERT_TRUE(Apply(Turn::CPU1, {C(10)}));
    Settle();
    // The third finish leaves one seat, which ends the game. The scale is checked after the logos
    // have run out and the phase is Result.
    ASSERT_TRUE(Apply(Turn::CPU2, {D(12)}));
    Settle();
    EXPECT_EQ(gm->phase(), GameMode::Result);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// A finishing play that also clears the table moves the turn once, and no seat can play
// while the title is still shown.
struct ClearingFinish {
    // Each row gives the last cards of Player and the trick they are played on. A default trick
    // with an empty field means that Player leads.
    const char* name;
    MatchRules rules;
    std::vector<Face> last;
    field_rules::TrickState trick;
    std::vector<Face> field;
};
class ClearingFinishes : public FinishTest, public ::testing::WithParamInterface<ClearingFinish> {};

// Two things want to move the turn here, the cleared table and the finished seat. The rows vary
// the reason for the clearing, while the expected outcome is the same for all of them.
TEST_P(ClearingFinishes, MoveTheTurnOnceAndHoldThePlayUntilTheTitleEnds) {
    const ClearingFinish& k = GetParam();
    Open(k.rules);
    // The table is described twice: the cards lying on it, and the trick state that says what a
    // play must match and beat. Both have to agree, as in H(3) with standardNumber 3 and outNumber
    // 1.
    SetHands({k.last, {C(4), C(10)}, {D(5), D(10)}, {H(7), H(11)}}, Turn::Player, k.field);
    Trick(k.trick, k.field);
    ASSERT_TRUE(Apply(Turn::Player, k.last));
    bool playable = false;
    const std::vector<std::string> logos = SettleWatchingThePhase(playable);
    EXPECT_FALSE(playable);
    // Only the last logo is compared, because a row may show a logo for the clearing before the
    // title.
    EXPECT_EQ(logos.back(), "GrandMillionaireJpAnimation");
    EXPECT_TRUE(gm->field.empty());
    // The next seat after the one that went out: once, not twice.
    EXPECT_EQ(gm->turn, Turn::CPU1);
    EXPECT_EQ(gm->phase(), GameMode::Game);
    EXPECT_EQ(seat(Turn::Player)->rank, 1);
    EXPECT_EQ(LostCards(), "");
}

// S(6) is an 8 played on a single 5, S(1) the spade 3 played on a single joker, and the four
// threes by number are four fives led with the counter-revolution off. eightRestriction is
// switched off where the 8 is the last card, since otherwise the finish would be foul and Player
// would not get title 1. The last rows repeat the clearing under finishEnders and passRestriction,
// which also act on the table or the turn.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClearingFinishes,
    ::testing::Values(ClearingFinish{"EightStop",
                                     QuietRules([](MatchRules& r) { r.eightRestriction = false; }),
                                     {S(6)},
                                     {.outNumber = 1, .standardNumber = 3, .sequenceFlag = -1},
                                     {H(3)}},
                      ClearingFinish{
                          "SpadeThree",
                          QuietRules([](MatchRules& r) { r.threeOfTheSpadeRule = true; }),
                          {S(1)},
                          {.outNumber = 1, .standardNumber = 14, .sequenceFlag = -1},
                          {Joker()}},
                      ClearingFinish{"FourWithoutCounterRevolution",
                                     QuietRules([](MatchRules& r) { r.counterRevolution = 0; }),
                                     {S(3), H(3), D(3), C(3)},
                                     {},
                                     {}},
                      ClearingFinish{"EightStopUnderFinishEnders",
                                     QuietRules([](MatchRules& r) {
                                         r.eightRestriction = false;
                                         r.finishEnders = true;
                                     }),
                                     {S(6)},
                                     {.outNumber = 1, .standardNumber = 3, .sequenceFlag = -1},
                                     {H(3)}},
                      ClearingFinish{"EightStopUnderPassRestriction",
                                     QuietRules([](MatchRules& r) {
                                         r.eightRestriction = false;
                                         r.passRestriction = true;
                                     }),
                                     {S(6)},
                                     {.outNumber = 1, .standardNumber = 3, .sequenceFlag = -1},
                                     {H(3)}},
                      ClearingFinish{"SpadeThreeUnderPassRestriction",
                                     QuietRules([](MatchRules& r) {
                                         r.threeOfTheSpadeRule = true;
                                         r.passRestriction = true;
                                     }),
                                     {S(1)},
                                     {.outNumber = 1, .standardNumber = 14, .sequenceFlag = -1},
                                     {Joker()}}),
    [](const auto& info) { return std::string(info.param.name); });

// Titles are given when a seat goes out, not when its logo appears. Two finishes behind a running
// logo therefore need distinct titles straight away, and their logos have to wait in the same
// order.
TEST_F(FinishTest, TwoFinishesBeforeTheFirstTitleShowsGetTwoTitles) {
    Open(QuietRules());
    SetHands({{S(3)}, {C(4)}, {D(5), D(10)}, {H(7), H(11)}});
    // While a logo plays, two seats go out one after the other.
    gm->eightendersFlag = false;
    // The logo is put on the list and also started by hand, so the table is busy before either
    // seat goes out.
    gm->playAnimationList.push_back(&GameManager::BackOfJacksAnimation);
    gm->BackOfJacksAnimation();
    // The hands are emptied before GameOut is called, as they would be after a last play. GameOut
    // returns the title and the caller stores it in rank.
    for (Turn t : {Turn::Player, Turn::CPU1}) seat(t)->hand.clear();
    seat(Turn::Player)->rank = gm->GameOut(seat(Turn::Player)->oldrank);
    seat(Turn::CPU1)->rank = gm->GameOut(seat(Turn::CPU1)->oldrank);
    EXPECT_EQ(seat(Turn::Player)->rank, 1);
    EXPECT_EQ(seat(Turn::CPU1)->rank, 2);
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(6), "GrandMillionaireJpAnimation",
                                                  "MillionaireJpAnimation"}));
    EXPECT_EQ(gm->lastUser, 2);
    EXPECT_EQ(gm->phase(), GameMode::Game);
    // Both Player and CPU1 are out, so the turn has to pass over two seats and stop at CPU2.
    EXPECT_EQ(gm->turn, Turn::CPU2);
}

// The finish comes from the gift and not from the play: two sevens are played, two cards are asked
// for, and those are the last two in the hand.
TEST_F(FinishTest, GivingAwayTheLastCardsInASevenPassShowsTheLogoOnceThenTheTitle) {
    Open(QuietRules([](MatchRules& r) {
        r.passOfSevens = true;
        r.sevensNumberOfSheets = false;
    }));
    SetHands({{S(5), H(5), S(12), D(12)}, {C(4), C(10)}, {D(5), D(10)}, {H(7), H(11)}});
    ASSERT_TRUE(Apply(Turn::Player, {S(5), H(5)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{LogoName(3)}));
    // Exactly two asked for, and the hand holds two: both go and the seat finishes.
    ASSERT_EQ(seat(Turn::Player)->selectCardNum, 2);
    Select(Turn::Player, {S(12), D(12)});
    PressPlay(Turn::Player);
    EXPECT_EQ(seat(Turn::Player)->rank, 1);
    EXPECT_EQ(Settle(), (std::vector<std::string>{"GrandMillionaireJpAnimation"}));
    // CPU1 held two cards and received the two aces.
    EXPECT_EQ(seat(Turn::CPU1)->hand.size(), 4u);
    // The play of the sevens had passed the turn on; going out does not pass it again.
    EXPECT_EQ(gm->turn, Turn::CPU1);
    EXPECT_EQ(gm->phase(), GameMode::Game);
    EXPECT_EQ(LostCards(), "");
}

// The receiver is sought from the passer's place at the table, not from the seat whose turn it is.
// CPU2 is out, so the search starting at CPU1 has to reach CPU3.
TEST_F(FinishTest, SevenPassGoesToTheNextSeatWithCardsNeverBackToThePasser) {
    // Everyone else has passed earlier in the trick, so the play ends it and the passer leads
    // again: the cards still go to the seat after it.
    Open(QuietRules([](MatchRules& r) {
        r.passOfSevens = true;
        r.passRestriction = true;
    }));
    SetHands({{S(3), S(10)}, {C(5), C(12), C(13)}, {}, {D(7), D(11)}}, Turn::CPU1);
    seat(Turn::CPU2)->hand.clear();
    Trick({.outNumber = 1, .standardNumber = 1, .sequenceFlag = -1}, {H(1)});
    // Kept in step with CPU2's emptied hand: three seats are left in the game.
    gm->lastUser = 3;
    seat(Turn::Player)->passFlag = true;
    seat(Turn::CPU3)->passFlag = true;
    ASSERT_TRUE(Apply(Turn::CPU1, {C(5)}));
    Settle();
    ASSERT_EQ(gm->phase(), GameMode::PassOfSeven);
    ASSERT_EQ(seat(Turn::CPU1)->messageMode, GamePlayer::MessageMode::PassOfSevens);
    Select(Turn::CPU1, {C(13)});
    PressPlay(Turn::CPU1);
    Settle();
    // CPU1 started with C(5), C(12) and C(13), played the seven and gave away the 13, so the 12
    // remains. CPU3 goes from two cards to three.
    EXPECT_EQ(Faces(seat(Turn::CPU1)->hand), (std::vector<Face>{C(12)}));
    EXPECT_EQ(seat(Turn::CPU3)->hand.size(), 3u);
}

}  // namespace
