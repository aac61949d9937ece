/*
 * Checks the card logic of one seat, then the code that runs for it every frame. The first fixture
 * fills a seat's hand and selection and calls the seat's methods directly, reading the answer from
 * return values, lists and card flags. The second wires a seat to a controller and a screen, sets
 * the phase, turn and selection, runs a frame and reads button colours and card flags. In both,
 * cards are dealt before they are selected, because selections made from the hand share its card
 * objects, and a mark put on a card is seen through either list.
 */
#include <engine/Prefs.h>
#include <engine/Tween.h>
#include <gtest/gtest.h>

#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "match/HandLayout.h"
#include "tests/match/MatchTestSupport.h"

namespace {

using namespace matchtest;

// Works on a lone seat with no controller attached by the fixture, so these tests cover what a
// seat can decide from its own cards.
class GamePlayerTest : public MatchTest {
protected:
    // Made while the fixture object is being constructed, which is before SetUp runs. It can rely
    // on the base class constructor but not on anything a SetUp prepares.
    GamePlayer* seat = MakeSeat();

    // Picks cards by their place in the hand, in the order given, and replaces the earlier
    // selection. The indexes must lie inside the hand.
    void Select(std::initializer_list<int> handIndexes) {
        seat->selectCard.clear();
        for (int i : handIndexes) seat->selectCard.push_back(seat->hand[static_cast<size_t>(i)]);
    }
    // Picks by number and suit, in the order of the faces asked for. A face that is not in the
    // hand adds nothing and raises no error, so a misspelt case shows up as a shorter selection.
    void SelectFaces(const std::vector<Face>& faces) {
        seat->selectCard.clear();
        for (const Face& f : faces)
            for (auto& c : seat->hand)
                if (c->num == f.num && c->suit == f.suit) seat->selectCard.push_back(c);
    }
};

// Sorting leaves every card object at its index and moves number and suit between the objects. A
// pointer kept across a sort therefore shows another face afterwards: cards[0] was the 7 of hearts
// and becomes the 3 of spades. Equal numbers are ordered spade before heart.
TEST_F(GamePlayerTest, SortExchangesValuesNotObjects) {
    // 7 of hearts, 3 of spades, 7 of spades, joker.
    std::vector<Card*> cards = Deal(seat, {H(5), S(1), S(5), Joker()});
    cards[0]->openFlag = true;
    seat->Sort();
    for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(seat->hand[i].get(), cards[i]);
    EXPECT_EQ(Faces(seat->hand), (std::vector<Face>{S(1), S(5), H(5), Joker()}));
    EXPECT_TRUE(cards[0]->openFlag);  // other fields stay with the object
    for (size_t i = 0; i < cards.size(); ++i) {
        // Sort also assigns depths from 21 upward, while ChangeDepth below puts the same cards
        // back at 0 upward.
        EXPECT_EQ(cards[i]->sprite->depth, 21 + static_cast<int>(i));
        EXPECT_TRUE(cards[i]->collider->enabled());
    }
    seat->ChangeDepth();
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards[i]->sprite->depth, static_cast<int>(i));
}

// Unlike Sort, this reorders the entries and leaves the cards' values alone, so the hand stays as
// dealt. The selection joker, H(9), C(2), S(9) becomes C(2), S(9), H(9), joker, with the spade
// first among the two nines.
TEST_F(GamePlayerTest, SortSelectMovesEntries) {
    std::vector<Card*> cards = Deal(seat, {H(9), S(9), C(2), Joker(15)});
    Select({3, 0, 2, 1});
    seat->SortSelect();
    EXPECT_EQ(seat->selectCard[0].get(), cards[2]);
    EXPECT_EQ(seat->selectCard[1].get(), cards[1]);
    EXPECT_EQ(seat->selectCard[2].get(), cards[0]);
    EXPECT_EQ(seat->selectCard[3].get(), cards[3]);
    EXPECT_EQ(Faces(seat->hand), (std::vector<Face>{H(9), S(9), C(2), Joker(15)}));
}

// A number held four times is listed once in each of the lists for two, three and four. The single
// 9 is in none of them, and the two jokers do not pair up because 14 and 15 are different numbers.
TEST_F(GamePlayerTest, IndexLists) {
    Deal(seat, {S(5), H(5), D(5), C(5), S(9), Joker(14), Joker(15)});
    seat->FirstRollInit();
    EXPECT_EQ(seat->pair_2List, std::vector<int>{5});
    EXPECT_EQ(seat->pair_3List, std::vector<int>{5});
    EXPECT_EQ(seat->pair_4List, std::vector<int>{5});
    EXPECT_EQ(seat->spadeList, (std::vector<int>{5, 9, 14, 15}));  // jokers carry spade here
    EXPECT_EQ(seat->heartList, std::vector<int>{5});
    EXPECT_EQ(seat->diamondList, std::vector<int>{5});
    EXPECT_EQ(seat->clubList, std::vector<int>{5});
    EXPECT_TRUE(seat->pair_1List.empty());

    GamePlayer* other = MakeSeat("Other");
    Deal(other, {S(1), H(2), D(3), Joker(14), Joker(15)});
    // A value planted beforehand shows that the lists are rebuilt and not appended to. With no
    // number held twice, the list must come out empty.
    other->pair_2List = {99};
    other->FirstRollInit();
    EXPECT_TRUE(other->pair_2List.empty());
    EXPECT_TRUE(other->pair_3List.empty());
    EXPECT_TRUE(other->pair_4List.empty());
}

// Runs two checks of equal numbers over the same selections. They differ when the joker comes
// first: NumberCheck accepts joker and 7, SelectCheckPair does not. An empty or single selection
// passes both.
TEST_F(GamePlayerTest, SameNumberTests) {
    struct Case {
        std::vector<Face> sel;
        bool number, pair;
    };
    const Case cases[] = {
        {{S(5), H(5), Joker()}, true, true},
        {{Joker(14), Joker(15)}, true, true},
        {{S(5), S(6)}, false, false},
        {{S(5)}, true, true},
        {{}, true, true},
        {{Joker(14), S(5)}, true, false},  // only a later joker matches for a pair
    };
    for (const Case& c : cases) {
        seat->hand.clear();
        seat->selectCard.clear();
        // The cards go straight into the selection and the hand stays empty, so neither check can
        // lean on hand cards here.
        for (const Face& f : c.sel) seat->selectCard.emplace_back(MakeCard(f, seat));
        EXPECT_EQ(seat->NumberCheck(), c.number) << c.sel.size();
        EXPECT_EQ(seat->SelectCheckPair(), c.pair) << c.sel.size();
    }
}

// The first answer says whether the hand's jokers can complete the selected cards to a run, the
// second whether the selection is a run as it stands. From 3 to 6 two numbers are missing, so one
// joker is not enough and two are. Mixed suits fail, and so does a single card even with a joker
// beside it.
TEST_F(GamePlayerTest, RunTests) {
    struct Case {
        std::vector<Face> hand;
        std::vector<Face> sel;
        bool myHand, selectHand;
    };
    const Case cases[] = {
        {{S(3), S(5), Joker()}, {S(3), S(5)}, true, false},
        {{S(3), S(5)}, {S(3), S(5)}, false, false},
        {{S(3), S(6), Joker()}, {S(3), S(6)}, false, false},
        {{S(3), S(6), Joker(14), Joker(15)}, {S(3), S(6)}, true, false},
        {{S(3), H(4), Joker()}, {S(3), H(4)}, false, false},
        {{S(3), Joker()}, {S(3)}, false, false},
        {{S(3), S(5), Joker()}, {S(3), S(5), Joker()}, true, true},
        {{S(3), S(4), S(5)}, {S(3), S(4), S(5)}, true, true},
        {{S(12), S(13)}, {S(12), S(13)}, true, true},  // A-2 runs
    };
    for (const Case& c : cases) {
        // The hand is emptied before each deal so that a joker left from the previous case cannot
        // fill a gap in this one.
        seat->hand.clear();
        Deal(seat, c.hand);
        SelectFaces(c.sel);
        SCOPED_TRACE(testing::Message() << c.sel.size() << " of " << c.hand.size());
        EXPECT_EQ(seat->SuitSequenceCheckMyHand(), c.myHand);
        EXPECT_EQ(seat->SuitSequenceCheckSelectHand(), c.selectHand);
    }
}

// The gaps are filled in ascending order and appended behind the two selected cards. From 3 to 7,
// number 4 takes the first joker, 5 takes the S(5) from the hand, and 6 takes the second joker.
TEST_F(GamePlayerTest, RunCompletionFillsGapsWithJokersAndHandCards) {
    // 5 and 9 of spades selected, the 7 in hand, the 6 and 8 missing, two jokers.
    Deal(seat, {S(3), H(3), S(5), S(7), S(11), Joker(14), Joker(15)});
    for (auto& c : seat->hand) c->activeFlag = true;
    // The hand is still in the order it was dealt, so index 0 is S(3) and index 3 is S(7). These
    // two ends of the run carry the sequence mark.
    Card* five = seat->hand[0].get();
    Card* nine = seat->hand[3].get();
    five->sequenceFlag = nine->sequenceFlag = true;
    SelectFaces({S(3), S(7)});
    EXPECT_TRUE(seat->SuitSequenceCheckMyHandFirst());
    ASSERT_EQ(seat->selectCard.size(), 5u);
    EXPECT_EQ(Faces(seat->selectCard), (std::vector<Face>{S(3), S(7), Joker(14), S(5), Joker(15)}));
    seat->SortSelect();
    // Sorting goes by the cards' own numbers, so the jokers move to the end and no longer stand in
    // the gaps they fill.
    EXPECT_EQ(Faces(seat->selectCard), (std::vector<Face>{S(3), S(5), S(7), Joker(14), Joker(15)}));
}

// The selected joker already stands for the missing 4. Completion succeeds without adding S(4)
// from the hand, and the selection keeps its three cards.
TEST_F(GamePlayerTest, RunCompletionWithASelectedJokerTakesNoHandCard) {
    Deal(seat, {S(3), S(4), S(5), Joker(14)});
    for (auto& c : seat->hand) c->activeFlag = true;
    seat->hand[0]->sequenceFlag = seat->hand[2]->sequenceFlag = true;
    SelectFaces({S(3), S(5), Joker(14)});
    EXPECT_TRUE(seat->SuitSequenceCheckMyHandFirst());
    EXPECT_EQ(seat->selectCard.size(), 3u);
}

// Three refusals in a row: no selected card marked, only one of the two marked, and a marked card
// selected alone. The cards would form a run by number and suit, so the refusal comes from the
// marks and the count.
TEST_F(GamePlayerTest, RunCompletionNeedsMarkedRunCards) {
    Deal(seat, {S(3), S(4), S(5)});
    SelectFaces({S(3), S(5)});
    EXPECT_FALSE(seat->SuitSequenceCheckMyHandFirst());
    seat->hand[0]->sequenceFlag = true;
    EXPECT_FALSE(seat->SuitSequenceCheckMyHandFirst());
    SelectFaces({S(3)});
    EXPECT_FALSE(seat->SuitSequenceCheckMyHandFirst());
}

// CancelSelect keeps the selected cards that have activeFlag set and drops the others. The three
// cards start raised and flagged as such, so both the flag and the height have something to undo.
TEST_F(GamePlayerTest, UnplayableSelectedCardsAreLowered) {
    std::vector<Card*> cards = Deal(seat, {S(3), S(4), S(5)});
    for (Card* c : cards) {
        c->chachFlag = true;
        c->sprite->transform()->SetLocalPosition({0, Card::kLiftY, 0});
    }
    Select({0, 1, 2});
    cards[0]->activeFlag = true;
    seat->CancelSelect();
    ASSERT_EQ(seat->selectCard.size(), 1u);
    EXPECT_EQ(seat->selectCard[0].get(), cards[0]);
    EXPECT_FALSE(cards[1]->chachFlag);
    // A dropped card leaves the selection at once but sinks over several frames. The position is
    // compared after its tween has ended, with 60 frames as the limit.
    ASSERT_TRUE(Until(
        "the deselected card to sink",
        [&] { return !engine::Tween::IsRunning(cards[1]->sprite->gameObject()); }, 60));
    EXPECT_EQ(cards[1]->sprite->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(cards[0]->sprite->transform()->localPosition(), engine::Vector3(0, Card::kLiftY, 0));
}

// While fewer than selectCardNum cards are selected, the whole hand stays open. At the count, here
// 2, only the selected cards keep activeFlag, so no third can be added. Emptying the selection
// opens the hand again.
TEST_F(GamePlayerTest, PromptMarkingAfterTheCountIsReached) {
    std::vector<Card*> cards = Deal(seat, {S(3), S(4), S(5), S(6)});
    seat->selectCardNum = 2;
    seat->UpdateSelectCardBlackOut();
    for (Card* c : cards) EXPECT_TRUE(c->activeFlag);
    Select({0});
    seat->UpdateSelectCardBlackOut();
    for (Card* c : cards) EXPECT_TRUE(c->activeFlag);
    Select({0, 2});
    seat->UpdateSelectCardBlackOut();
    EXPECT_TRUE(cards[0]->activeFlag);
    EXPECT_FALSE(cards[1]->activeFlag);
    EXPECT_TRUE(cards[2]->activeFlag);
    EXPECT_FALSE(cards[3]->activeFlag);
    Select({});
    seat->UpdateSelectCardBlackOut();
    for (Card* c : cards) EXPECT_TRUE(c->activeFlag);
}

// The frame follows the title of the last game, oldrank, and not the current rank. Values outside
// 1 to 4 get the plain frame.
TEST_F(GamePlayerTest, NamePlateWithoutTitle) {
    seat->frameSprite = MakeCard(S(1))->sprite;  // any sprite widget
    seat->nameLabel = engine::GameObject::Create("Name")->AddComponent<engine::UILabel>();
    seat->playerName = "YOU";
    struct Case {
        int oldrank;
        const char* frame;
    };
    // The order matters: -1 comes right after 4, so a frame left over from the title before it
    // would be noticed.
    const Case cases[] = {{1, "name_frame_g_jp"}, {2, "name_frame_m_jp"}, {3, "name_frame_n_jp"},
                          {4, "name_frame_e_jp"}, {-1, "name_frame_2"},   {0, "name_frame_2"}};
    for (const Case& c : cases) {
        seat->oldrank = c.oldrank;
        seat->ShowNamePlate();
        EXPECT_EQ(seat->frameSprite->spriteName, c.frame);
    }
    EXPECT_EQ(seat->nameLabel->text, "YOU");
    // The language is read when the plate is shown. The same title 4 gave the jp frame above and
    // gives the en frame now, on the same seat.
    engine::Prefs::SetInt(MatchServices::kTextLanguageKey, 1);
    seat->oldrank = 4;
    seat->ShowNamePlate();
    EXPECT_EQ(seat->frameSprite->spriteName, "name_frame_e_en");
}

}  // namespace

namespace {

using namespace matchtest;

// The human seat's per-frame driver against a controller and a screen of its own.
class SeatDriverTest : public MatchTest {
protected:
    // Controller and screen are created and linked by hand: the phase is set through
    // screen->gameMode, and seat and controller point at each other. The settings are recorded
    // before either object exists and before the first frame.
    void SetUp() override {
        // The sevens' setting is off and the tens' is on, so one test can show both ways of
        // counting a selection.
        Record().sevensNumberOfSheets = false;
        Record().tensNumberOfSheets = true;
        Record().stopOfFours = true;
        screen = engine::GameObject::Create("Screen")->AddComponent<MatchScreen>();
        controller = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        controller->stageModeManager = screen;
        seat = MakeSeat();
        seat->gameManager = controller;
        controller->player = seat;
        auto button = [](const char* name) {
            return engine::GameObject::Create(name)->AddComponent<engine::UISprite>();
        };
        seat->rightButton = button("Right");
        seat->leftButton = button("Left");
        seat->rankSprite = button("Rank");
        seat->rankSprite->gameObject()->SetActive(false);
        cards = Deal(seat, {S(3), S(4), S(5), S(6)});
        Frames(1);
    }
    // Selects the first n cards of the hand, so n must not exceed the hand's size. Unlike a click,
    // this sets no flag on the cards.
    void Select(size_t n) {
        seat->selectCard.clear();
        for (size_t i = 0; i < n; ++i) seat->selectCard.push_back(seat->hand[i]);
    }
    // White means that the button is lit, grey that it is not. The right button confirms a play or
    // a selection, and the left one cancels.
    bool RightWhite() const { return seat->rightButton->color == GamePlayer::kWhite; }

    MatchScreen* screen = nullptr;
    GameManager* controller = nullptr;
    GamePlayer* seat = nullptr;
    // The dealt cards in hand order. A test that deals a new hand has to replace this list too,
    // otherwise it would go on looking at the old cards.
    std::vector<Card*> cards;
};

TEST_F(SeatDriverTest, WaitingSeatMarksEverythingAndGreysItsButtons) {
    controller->turn = match::Turn::CPU1;
    // Marks and colour are first set to the opposite of what is expected, so the frame has to
    // change them for the test to pass.
    for (Card* c : cards) c->activeFlag = false;
    seat->rightButton->color = GamePlayer::kWhite;
    Frames(1);
    for (Card* c : cards) EXPECT_TRUE(c->activeFlag);
    EXPECT_FALSE(RightWhite());
    EXPECT_EQ(seat->leftButton->color, GamePlayer::kGrey);
}

TEST_F(SeatDriverTest, DecisionButtonOfTheSevenPass) {
    // Exactly the count, or the whole hand, while the seven-pass count setting is off.
    screen->gameMode = GameMode::PassOfSeven;
    seat->messageMode = GamePlayer::MessageMode::PassOfSevens;
    seat->selectCardNum = 2;
    struct Case {
        size_t selected;
        bool white;
    };
    // Two are asked for and four are held: 2 is the exact count and 4 the whole hand. 3 lies
    // between them and is refused.
    for (const Case c :
         {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, false}, Case{4, true}}) {
        Select(c.selected);
        Frames(1);
        EXPECT_EQ(RightWhite(), c.white) << c.selected;
    }
    // The ten-discard's setting is on: any selection is taken.
    screen->gameMode = GameMode::DiscardForTens;
    seat->messageMode = GamePlayer::MessageMode::Discardfortens;
    // selectCardNum is still 2 from above, so one selected card lights the button only because the
    // count is not enforced here.
    Select(1);
    Frames(1);
    EXPECT_TRUE(RightWhite());
}

// A run 6, 7, 8 on the table waits for its stop of fours: the play button lights for the two
// fours the one 8 asks for (it used to light only for twice the trick's count, six cards,
// which no stop is, and off the seat's turn too).
TEST_F(SeatDriverTest, StopOfFoursTintsThePlayButtonByTheStopsCount) {
    GamePlayer* fours = MakeSeat("Fours");
    fours->gameManager = controller;
    // The trick is made from another seat's cards, numbers 4, 5 and 6, which are the 6, 7 and 8.
    // It matches the state set below: three cards, a run, and 6 as its highest number.
    for (Card* c : Deal(fours, {D(4), D(5), D(6)})) controller->field.emplace_back(c);
    seat->hand.clear();
    // Number 2 is the four, so the first two cards of this hand are exactly the pair that the stop
    // needs.
    cards = Deal(seat, {S(2), H(2), C(5), D(8)});
    controller->eightEnders = true;
    controller->outNumber = 3;
    controller->sequenceFlag = 1;
    controller->standardNumber = 6;
    controller->turn = match::Turn::Player;
    Select(2);
    Frames(1);
    EXPECT_TRUE(RightWhite());
    // One four is half of what the 8 asks for, so the button has to go out again.
    Select(1);
    Frames(1);
    EXPECT_FALSE(RightWhite());
    // Off the seat's turn the button is grey whatever is selected.
    controller->turn = match::Turn::CPU2;
    Select(2);
    Frames(1);
    EXPECT_FALSE(RightWhite());
}

// Between turns neither button answers: the deal, the others' exchange, logos, the table
// cleared, the result. Neither stays lit from the play before.
TEST_F(SeatDriverTest, NeitherButtonIsLitBetweenTurns) {
    // It is the seat's turn throughout, so the grey buttons come from the phase and not from
    // waiting.
    controller->turn = match::Turn::Player;
    // ChangeCard is in the list although the exchange has a button of its own. That one needs the
    // CardChange message as well, which this test does not set.
    for (GameMode mode : {GameMode::Ready, GameMode::DashCard, GameMode::LogoAnimation,
                          GameMode::Result, GameMode::End, GameMode::ChangeCard}) {
        SCOPED_TRACE(static_cast<int>(mode));
        screen->gameMode = mode;
        // Both buttons are lit again for each phase. Otherwise the first phase would leave them
        // grey and the later ones would prove nothing.
        seat->rightButton->color = GamePlayer::kWhite;
        seat->leftButton->color = GamePlayer::kWhite;
        Select(1);
        Frames(1);
        EXPECT_FALSE(RightWhite());
        EXPECT_EQ(seat->leftButton->color, GamePlayer::kGrey);
    }
}

// The exchange takes exactly its count: its decision button lights for that count only.
TEST_F(SeatDriverTest, DecisionButtonOfTheExchange) {
    screen->gameMode = GameMode::ChangeCard;
    seat->messageMode = GamePlayer::MessageMode::CardChange;
    seat->selectCardNum = 2;
    // Lit beforehand, so an empty selection has to put it out.
    seat->rightButton->color = GamePlayer::kWhite;
    for (size_t n : {0u, 1u, 2u, 3u}) {
        Select(n);
        Frames(1);
        EXPECT_EQ(RightWhite(), n == 2) << n;
    }
}

// Cancelling needs something to cancel: the left button is grey with no card selected and lights
// with the first one.
TEST_F(SeatDriverTest, CancelButtonOfTheExchange) {
    screen->gameMode = GameMode::ChangeCard;
    seat->messageMode = GamePlayer::MessageMode::CardChange;
    seat->selectCardNum = 2;
    Frames(1);
    EXPECT_EQ(seat->leftButton->color, GamePlayer::kGrey);
    Select(1);
    Frames(1);
    EXPECT_EQ(seat->leftButton->color, GamePlayer::kWhite);
    // Any two cards may stand together in the exchange.
    seat->hand[3]->activeFlag = true;
    seat->selectCard.push_back(seat->hand[3]);
    EXPECT_TRUE(seat->CheckOpen());
    Frames(1);
    EXPECT_FALSE(cards[1]->activeFlag);
    EXPECT_FALSE(cards[2]->activeFlag);
}

// In Ready the driver itself sends the cards to their places, and moveToFlag is set while a card
// is on its way.
TEST_F(SeatDriverTest, HandIsLaidOutOutsideThePlay) {
    screen->gameMode = GameMode::Ready;
    Frames(1);
    for (Card* c : cards) EXPECT_TRUE(c->moveToFlag);
    ASSERT_TRUE(Until(
        "the cards to reach the fan",
        [&] {
            for (const Card* c : cards)
                if (c->moveToFlag) return false;
            return true;
        },
        200));
    // Find takes the hand's size and a place counted from 1, so (4, 3) is the third of four cards,
    // cards[2].
    EXPECT_EQ(cards[2]->transform()->localPosition(), *HandPosition::Find(4, 3));
    // Laid open at the end of a game: the layout stops.
    seat->nochangePosition = true;
    // The card is moved off its place by hand, which gives the layout a reason to act. That the
    // flag stays clear shows that the layout is held back.
    cards[2]->transform()->SetLocalPosition({0, 0, 0});
    Frames(1);
    EXPECT_FALSE(cards[2]->moveToFlag);
    // In Game the driver leaves the layout to the plays.
    seat->nochangePosition = false;
    screen->gameMode = GameMode::Game;
    Frames(1);
    EXPECT_FALSE(cards[2]->moveToFlag);
}

// The badge object starts inactive and stays so while the seat has no title. Once rank is set, the
// next frame shows it, with the title's number at the end of the sprite name.
TEST_F(SeatDriverTest, TitleBadgeOnceFinished) {
    Frames(1);
    EXPECT_FALSE(seat->rankSprite->gameObject()->activeSelf());
    seat->rank = 3;
    Frames(1);
    EXPECT_TRUE(seat->rankSprite->gameObject()->activeSelf());
    EXPECT_EQ(seat->rankSprite->spriteName, "result_num_3");
}

}  // namespace
