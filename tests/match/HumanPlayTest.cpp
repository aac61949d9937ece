// The human seat's buttons: playing a selection (the declaration question, the flight, the
// application), passing, finishing, and the seven-pass, ten-discard and exchange prompts.
#include <engine/Prefs.h>
#include <gtest/gtest.h>

#include "tests/match/support/Table.h"

namespace {

using namespace matchtest;
using Turn = match::Turn;
using MM = GamePlayer::MessageMode;

// Card numbers count up from the 3, so number n is face n + 2 up to the king: S(8) is a ten and
// H(6) an 8. The helpers read the seat through gm at each call, which keeps them valid after a
// second Open in one test.
class HumanPlayTest : public TableTest {
protected:
    GamePlayer* human() const { return gm->player.get(); }
    std::string Label() const { return human()->messageLabel->text; }
    std::string Left() const { return human()->leftButton->spriteName; }
    std::string Right() const { return human()->rightButton->spriteName; }
};

TEST_F(HumanPlayTest, PlayButtonFliesTheSelectionAndAppliesItOnArrival) {
    Open(QuietRules());
    FlightsOnly();
    SetHands({{S(3), H(3), S(10)}, {}, {}, {}});
    Select(Turn::Player, {S(3), H(3)});
    PressPlay(Turn::Player);
    Frames(2);
    // Pressing only starts the flight: the field is filled when the cards arrive.
    EXPECT_TRUE(gm->field.empty());
    ASSERT_TRUE(Until(
        "the two cards to reach the table", [&] { return gm->field.size() == 2; }, 200));
    EXPECT_EQ(Faces(human()->hand), (std::vector<Face>{S(10)}));
    EXPECT_TRUE(human()->selectCard.empty());
    EXPECT_EQ(gm->turn, Turn::CPU1);
    const engine::Vector3 landed = gm->field[0]->transform()->localPosition();
    EXPECT_FLOAT_EQ(landed.x, -20);
    EXPECT_FLOAT_EQ(landed.y, 319);
    EXPECT_FALSE(gm->field[0]->collider->enabled());
}

// The play button is lit while the selection may be played; once the play is made (its cards
// flying to the table) it takes no other, and it is not lit.
TEST_F(HumanPlayTest, ThePlayButtonGoesOutOnceThePlayIsMade) {
    Open(QuietRules());
    FlightsOnly();
    SetHands({{S(3), H(3), S(10)}, {}, {}, {}});
    Select(Turn::Player, {S(3), H(3)});
    Frames(1);
    EXPECT_EQ(human()->rightButton->color, GamePlayer::kWhite);
    PressPlay(Turn::Player);
    Frames(1);
    // Without this check the grey below could come from the turn having passed on, not from the
    // play being under way.
    ASSERT_TRUE(gm->field.empty()) << "the cards are still in the air";
    EXPECT_EQ(human()->rightButton->color, GamePlayer::kGrey) << "lit after the play";
    ASSERT_TRUE(Until(
        "the two cards to reach the table", [&] { return gm->field.size() == 2; }, 200));
    Frames(1);
    EXPECT_EQ(human()->rightButton->color, GamePlayer::kGrey);
}

TEST_F(HumanPlayTest, NothingPlaysOutOfTurnOrOutsideTheGamePhase) {
    Open(QuietRules());
    // The turn and the phase are blocked one at a time: first the game phase with CPU1's turn,
    // then the human's turn in another phase.
    SetHands({{S(3), S(10)}, {}, {}, {}}, Turn::CPU1);
    Select(Turn::Player, {S(3)});
    PressPlay(Turn::Player);
    EXPECT_FALSE(human()->PutsField());
    Frames(20);
    EXPECT_TRUE(gm->field.empty());

    gm->turn = Turn::Player;
    gm->SetPhase(GameMode::LogoAnimation);
    PressPlay(Turn::Player);
    EXPECT_FALSE(human()->PutsField());
    EXPECT_FALSE(human()->movecard);
    Frames(20);
    EXPECT_TRUE(gm->field.empty());
    EXPECT_EQ(human()->hand.size(), 2u);
}

TEST_F(HumanPlayTest, IllegalSelectionStaysLiftedWithoutAFlight) {
    Open(QuietRules());
    SetHands({{S(3), H(4), S(10)}, {}, {}, {}});
    // A five of spades and a six of hearts are neither a set nor a run.
    Select(Turn::Player, {S(3), H(4)});
    PressPlay(Turn::Player);
    Frames(20);
    EXPECT_TRUE(gm->field.empty());
    EXPECT_EQ(human()->hand.size(), 3u);
}

TEST_F(HumanPlayTest, PassButtonShowsTheBadgeAndPassesOnlyWhenFollowing) {
    Open(QuietRules());
    SetHands({{S(3), S(10)}, {}, {}, {}});
    // The human leads here, so there is nothing to pass on; the press is ignored until the trick
    // below puts a single king on the table.
    PressPass(Turn::Player);
    EXPECT_FALSE(human()->passAnimationFlag);
    Trick({.outNumber = 1, .standardNumber = 11, .sequenceFlag = -1}, {D(11)});
    PressPass(Turn::Player);
    // The press itself sets the badge and lastPass; passFlag and the turn are looked at once the
    // animation has ended.
    EXPECT_TRUE(human()->passAnimationFlag);
    EXPECT_TRUE(human()->passSprite->gameObject()->activeSelf());
    EXPECT_EQ(gm->lastPass.get(), human());
    ASSERT_TRUE(Until(
        "the pass animation to end", [&] { return !human()->passAnimationFlag; }, 200));
    EXPECT_TRUE(human()->passFlag);
    EXPECT_FALSE(human()->passAnimationFlag);
    EXPECT_EQ(gm->turn, Turn::CPU1);
}

TEST_F(HumanPlayTest, DeclarationIsAskedForASetOfFourAndTheAnswerGovernsTheTrick) {
    Open(QuietRules([](MatchRules& r) { r.revolutionDeclaration = true; }));
    SetHands({{S(7), H(7), D(7), C(7), S(10)}, {}, {}, {}});
    Select(Turn::Player, {S(7), H(7), D(7), C(7)});
    // The first press asks instead of playing. While the question is open the two buttons answer
    // it, pass for no and play for yes.
    PressPlay(Turn::Player);
    EXPECT_EQ(human()->messageMode, MM::Evolution);
    EXPECT_EQ(Label(), "革命をおこないますか？");
    EXPECT_EQ(Left(), "bt_no_jp");
    EXPECT_EQ(Right(), "bt_yes_jp");
    EXPECT_TRUE(gm->field.empty());
    PressPlay(Turn::Player);  // yes
    EXPECT_EQ(gm->revolutionDeclaration, 1);
    EXPECT_EQ(human()->messageMode, MM::None);
    EXPECT_EQ(Left(), "bt_pass_jp");
    EXPECT_EQ(Right(), "bt_put_out_jp");
    ASSERT_TRUE(Until(
        "the four sevens to reach the table", [&] { return gm->field.size() == 4; }, 200));
    Settle();
    EXPECT_TRUE(gm->revolution);
}

TEST_F(HumanPlayTest, NoDeclarationQuestionForRunsOrWhileAnEightStopWaits) {
    Open(QuietRules([](MatchRules& r) {
        r.revolutionDeclaration = true;
        r.eightEnders = false;
    }));
    // Four spades in a row, not a set of four: the play goes straight through unasked, and the
    // order stays as it was.
    SetHands({{S(2), S(3), S(4), S(5), S(10)}, {}, {}, {}});
    Select(Turn::Player, {S(2), S(3), S(4), S(5)});
    PressPlay(Turn::Player);
    EXPECT_EQ(human()->messageMode, MM::None);
    Settle();
    EXPECT_FALSE(gm->revolution);

    // A second match in the same test, with the very hand that is asked about in the declaration
    // test; the rules differ from that test's in sequenceRevolution.
    Open(QuietRules([](MatchRules& r) {
        r.revolutionDeclaration = true;
        r.sequenceRevolution = false;
    }));
    SetHands({{S(7), H(7), D(7), C(7), S(10)}, {}, {}, {}});
    Select(Turn::Player, {S(7), H(7), D(7), C(7)});
    PressPlay(Turn::Player);
    // The question follows the run switch, not the revolution switch.
    EXPECT_EQ(human()->messageMode, MM::None);
}

TEST_F(HumanPlayTest, AnswerNoPlaysWithoutRevolutionAndIsKeptUntilTheClear) {
    Open(QuietRules([](MatchRules& r) { r.revolutionDeclaration = true; }));
    SetHands({{S(7), H(7), D(7), C(7), S(10)}, {}, {}, {}});
    Select(Turn::Player, {S(7), H(7), D(7), C(7)});
    PressPlay(Turn::Player);
    PressPass(Turn::Player);  // no
    // 0 is a no and 1 a yes. After a no the cards are played all the same, and clearing the field
    // sets the value back to -1.
    EXPECT_EQ(gm->revolutionDeclaration, 0);
    ASSERT_TRUE(Until(
        "the four sevens to reach the table", [&] { return gm->field.size() == 4; }, 200));
    Settle();
    EXPECT_FALSE(gm->revolution);
    EXPECT_EQ(gm->field.size(), 4u);
    gm->DashField(false);
    EXPECT_EQ(gm->revolutionDeclaration, -1);
}

TEST_F(HumanPlayTest, FinishingThroughTheButtonGivesTheTitleAndKeepsTheSelection) {
    Open(QuietRules());
    SetHands({{S(10)}, {}, {}, {}});
    Select(Turn::Player, {S(10)});
    PressPlay(Turn::Player);
    ASSERT_TRUE(Until(
        "the last card to leave the hand", [&] { return human()->hand.empty(); }, 200));
    EXPECT_EQ(human()->rank, 1);
    // After a play that leaves cards in the hand the selection is emptied; the finishing play
    // leaves its card in it.
    EXPECT_EQ(human()->selectCard.size(), 1u);
    EXPECT_EQ(Settle(), (std::vector<std::string>{"GrandMillionaireJpAnimation"}));
    EXPECT_EQ(gm->turn, Turn::CPU1);
}

TEST_F(HumanPlayTest, MissionCardGoalIsMetByAFinishingCardBeforeAnyFoulOne) {
    Mst_Mission m;
    m.mission = 9;  // a heart
    OpenMission(m);
    SetHands({{H(10)}, {}, {}, {}});
    ASSERT_TRUE(Apply(Turn::Player, {H(10)}));
    auto* screen = dynamic_cast<MissionMatchScreen*>(gm->stageModeManager.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->mission_card_condition);

    OpenMission(m);
    // OpenMission sets the match up anew, so the screen has to be fetched again instead of using
    // the earlier pointer.
    screen = dynamic_cast<MissionMatchScreen*>(gm->stageModeManager.get());
    SetHands({{H(6)}, {}, {}, {}});  // an 8: foul, and no goal
    ASSERT_TRUE(Apply(Turn::Player, {H(6)}));
    // Going out on an 8 gives the last of the four ranks, and although the card is a heart the
    // mission's goal stays unmet.
    EXPECT_EQ(human()->rank, 4);
    EXPECT_FALSE(screen->mission_card_condition);
}

TEST_F(HumanPlayTest, MissionSeatIsNeverAskedToDeclare) {
    Mst_Mission m;
    OpenMission(m);
    SetHands({{S(7), H(7), D(7), C(7), S(10)}, {}, {}, {}});
    EXPECT_TRUE(human()->MessageEvolution());
}

// ---- prompts ----

struct PromptCase {
    const char* name;
    // Chooses the prompt: the seven-pass when true, the ten-discard when false.
    bool sevens;
    bool upTo;
    const char* text;
};
class PromptTexts : public HumanPlayTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTexts, FollowTheirOwnCountSetting) {
    const PromptCase& k = GetParam();
    Open(QuietRules([&](MatchRules& r) {
        // The other prompt's setting gets the opposite value, so a prompt that read the wrong one
        // would show the wrong text. For SevensUpTo the sevens are true and the tens false; for
        // TensUpTo the sevens are false and the tens true.
        r.sevensNumberOfSheets = k.sevens ? k.upTo : !k.upTo;
        r.tensNumberOfSheets = k.sevens ? !k.upTo : k.upTo;
    }));
    SetHands({{S(3), S(10), S(11)}, {}, {}, {}});
    // The prompt is opened directly with a count of 2, so no seven or ten has to be played first.
    if (k.sevens)
        human()->PassOfSevens(2);
    else
        human()->DiscardForTens(2);
    EXPECT_EQ(Label(), k.text);
    EXPECT_EQ(Left(), "bt_cancel_jp");
    EXPECT_EQ(Right(), "bt_decision_jp");
    EXPECT_EQ(human()->selectCardNum, 2);
}

// The name field becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PromptTexts,
    ::testing::Values(
        PromptCase{"SevensUpTo", true, true, "渡すカードを2枚まで\n選択してください"},
        PromptCase{"SevensExactly", true, false, "渡すカードを2枚\n選択してください"},
        PromptCase{"TensUpTo", false, true, "捨てるカードを2枚まで\n選択してください"},
        PromptCase{"TensExactly", false, false, "捨てるカードを2枚\n選択してください"}),
    [](const auto& info) { return std::string(info.param.name); });

// The mission's seat keeps the put-out and pass images on its prompts; its exchange's decision
// button lights only once the count is chosen, as the free match's does.
TEST_F(HumanPlayTest, TheMissionsExchangePromptKeepsItsImagesAndLightsForItsCount) {
    OpenMission(Mst_Mission{});
    SetHands({{S(3), S(10), S(11)}, {}, {}, {}});
    const std::string left = Left(), right = Right();
    gm->SetPhase(GameMode::ChangeCard);
    human()->ChangeCardSelect(1);
    EXPECT_EQ(Label(), "渡すカードを1枚\n選択してください");
    EXPECT_EQ(Left(), left);
    EXPECT_EQ(Right(), right);
    // The button's colour is brought up to date by a frame, so one has to run before each reading.
    Frames(1);
    EXPECT_EQ(human()->rightButton->color, GamePlayer::kGrey) << "lit before a card is chosen";
    Select(Turn::Player, {S(3)});
    Frames(1);
    EXPECT_EQ(human()->rightButton->color, GamePlayer::kWhite);
}

TEST_F(HumanPlayTest, EnglishPromptTexts) {
    Open(QuietRules());
    // Set before the prompts are opened, as a prompt takes its text and button images when it
    // opens.
    engine::Prefs::SetInt(MatchServices::kTextLanguageKey, 1);
    SetHands({{S(3), S(10), S(11)}, {}, {}, {}});
    human()->PassOfSevens(3);
    EXPECT_EQ(Label(), "Please choose up to 3 cards to pass");
    EXPECT_EQ(Right(), "bt_decision_en");
    human()->ChangeCardSelect(1);
    EXPECT_EQ(Label(), "Please choose 1 cards to pass");
}

// One answer to the ten-discard: the hand is what remains after the ten has been played, asked is
// the number of cards wanted, and accepted tells whether the prompt closes.
struct Acceptance {
    const char* name;
    bool upTo;
    int asked;
    std::vector<Face> hand;
    std::vector<Face> chosen;
    bool accepted;
};
class DiscardAcceptance : public HumanPlayTest, public ::testing::WithParamInterface<Acceptance> {};

TEST_P(DiscardAcceptance, TakesWhatTheCountSettingAllows) {
    const Acceptance& k = GetParam();
    Open(QuietRules([&](MatchRules& r) {
        r.discardForTens = true;
        r.tensNumberOfSheets = k.upTo;
    }));
    std::vector<Face> hand = k.hand;
    // The ten is added to the case's cards, so playing it leaves exactly k.hand to choose from.
    hand.push_back(S(8));
    SetHands({hand, {}, {}, {}});
    ASSERT_TRUE(Apply(Turn::Player, {S(8)}));
    ASSERT_EQ(Settle().size(), 1u);
    ASSERT_EQ(gm->phase(), GameMode::DiscardForTens);
    // One ten asks for one card; the case's own count replaces that in both the match and the seat
    // before anything is chosen.
    gm->discardForTensNum = k.asked;
    human()->selectCardNum = k.asked;
    Select(Turn::Player, k.chosen);
    PressPlay(Turn::Player);
    EXPECT_EQ(human()->messageMode == MM::None, k.accepted);
    // A refused choice costs no card: ExactlyOneOfTwo keeps 5, while ExactlyTwo keeps 5 - 2 = 3.
    EXPECT_EQ(human()->hand.size(), k.hand.size() - (k.accepted ? k.chosen.size() : 0));
    // Giving the whole hand away is a finish.
    if (k.accepted) {
        // WholeSmallHand gives 2 of 2 cards and takes the first rank; in the other accepted cases
        // cards remain, no title is shown and the rank stays -1.
        const bool out = k.chosen.size() == k.hand.size();
        EXPECT_EQ(Settle(), out ? std::vector<std::string>{"GrandMillionaireJpAnimation"}
                                : std::vector<std::string>{});
        EXPECT_EQ(human()->rank, out ? 1 : -1);
    }
    EXPECT_EQ(LostCards(), "");
}

// WholeSmallHand asks for exactly 3 from a hand of 2: giving everything is enough when the hand is
// smaller than the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscardAcceptance,
    ::testing::Values(
        Acceptance{"UpToNothing", true, 2, {S(3), H(5), D(9), C(10), S(11)}, {}, true},
        Acceptance{"UpToOne", true, 2, {S(3), H(5), D(9), C(10), S(11)}, {S(3)}, true},
        Acceptance{"ExactlyOneOfTwo", false, 2, {S(3), H(5), D(9), C(10), S(11)}, {S(3)}, false},
        Acceptance{"ExactlyTwo", false, 2, {S(3), H(5), D(9), C(10), S(11)}, {S(3), H(5)}, true},
        Acceptance{"WholeSmallHand", false, 3, {S(3), H(5)}, {S(3), H(5)}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HumanPlayTest, CancelEmptiesTheSelectionAndKeepsThePromptOpen) {
    Open(QuietRules());
    SetHands({{S(3), S(10), S(11)}, {}, {}, {}});
    human()->DiscardForTens(1);
    PressPass(Turn::Player);  // nothing selected: nothing happens
    EXPECT_EQ(human()->messageMode, MM::Discardfortens);
    Select(Turn::Player, {S(3)});
    // With a card chosen the pass button cancels the choice, not the prompt, so the seat still has
    // to answer.
    PressPass(Turn::Player);
    EXPECT_TRUE(human()->selectCard.empty());
    EXPECT_EQ(human()->messageMode, MM::Discardfortens);
}

TEST_F(HumanPlayTest, ExchangePromptTakesExactlyTheCount) {
    Open(QuietRules());
    SetHands({{S(3), S(10), S(11)}, {}, {}, {}});
    human()->ChangeCardSelect(2);
    EXPECT_EQ(Label(), "渡すカードを2枚\n選択してください");
    Select(Turn::Player, {S(3)});
    PressPlay(Turn::Player);
    EXPECT_EQ(human()->messageMode, MM::CardChange);
    EXPECT_EQ(human()->hand.size(), 3u);
}

TEST_F(HumanPlayTest, MissionPromptsKeepTheButtonsAndAcceptAnySelection) {
    Mst_Mission m;
    m.r_discard_for_tens = 1;
    OpenMission(m);
    SetHands({{S(8), S(3), H(5), D(9)}, {}, {}, {}});
    ASSERT_TRUE(Apply(Turn::Player, {S(8)}));
    Settle();
    ASSERT_EQ(human()->messageMode, MM::Discardfortens);
    EXPECT_EQ(Label(), "捨てるカードを1枚まで\n選択してください");
    EXPECT_EQ(Left(), "bt_pass_jp");
    // Nothing is selected, and the decision still closes the prompt, as giving no card is within
    // up to one.
    PressPlay(Turn::Player);
    EXPECT_EQ(human()->messageMode, MM::None);
}

}  // namespace
