#pragma once
// One seat at the table: the hand kept sorted with its index lists, the selection and the
// tests that decide whether a selection may stand, the name plate, the hand's layout in its
// fan and the human seat's per-frame driver. The computer seats derive from it and replace
// the driver; the daily-mission seat is the same seat in the daily-mission match.
//
// The seat's operations are spread over several files by topic:
//   GamePlayer_Hand.cpp     sorting, index lists, draw depths, selection tests, run completion
//   GamePlayer_Frame.cpp    name plate, per-frame driver, cancel and the prompts' marking
//   GamePlayer_Layout.cpp   the hand's re-layout pass
//   GamePlayer_Marking.cpp  playable-card marking of the seat on turn (the pass itself is the
//                           pure one of Marking.h)
//   GamePlayer_Play.cpp     the buttons, the revolution question, playing, the foul-finish
//                           test, passing and the end-of-game hand moves
//   GamePlayer_Prompts.cpp  the seven-pass, ten-discard and exchange prompts
//   Card_Touch.cpp          the human's touch on a card: selection and drag-to-play
// The computer seats are in GameCPU.h.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "match/Card.h"
#include "match/Marking.h"
#include "match/MatchRules.h"
#include "match/MatchScreen.h"
#include "match/Turn.h"

class GameManager;

class GamePlayer : public engine::Component {
public:
    using Turn = match::Turn;
    enum class MessageMode {
        None = 0,
        Evolution = 1,
        Discardfortens = 2,
        PassOfSevens = 3,
        CardChange = 4,
    };
    using CardList = std::vector<engine::Ref<Card>>;

    // ---- fields, in the order the seat declares them ----
    engine::Ref<GameManager> gameManager;  // scene
    int rank = -1;       // title won in this game, 1..4; -1 until the seat finishes
    int oldrank = -1;    // title of the previous game, 1..4; -1 none
    int movesheat = -1;  // place this seat moves to when seats are switched; -1 none
    int cpuLevel = 0;    // 0 for the human seat
    int seat = 0;        // seat number at the table, 1..4 (scene)
    int selectCardNum = 0;
    engine::Ref<engine::GameObject> handobj;  // parent of the hand's cards (scene)
    engine::Ref<engine::GameObject> nameObj;  // name plate (scene)
    CardList hand;                            // sorted by number, ties by suit
    CardList selectCard;                      // the selection, in selection order
    std::vector<int> pair_1List;              // never filled
    std::vector<int> pair_2List, pair_3List, pair_4List;
    std::vector<int> spadeList, heartList, diamondList, clubList;
    Turn myTurn = Turn::Player;  // scene
    bool passFlag = false;
    engine::Ref<engine::UISprite> passSprite;      // scene
    engine::Ref<engine::UISprite> skipSprite;      // scene
    engine::Ref<engine::UISprite> rankSprite;      // scene
    engine::Ref<engine::Component> messageWindow;  // the seat's dialog panel (scene)
    engine::Ref<engine::UILabel> messageLabel;     // scene
    engine::Ref<engine::UISprite> rightButton;     // play, yes, decision (scene)
    engine::Ref<engine::UISprite> leftButton;      // pass, no, cancel (scene)
    MessageMode messageMode = MessageMode::None;
    engine::Ref<engine::UISprite> frameSprite;  // frame of the name plate (scene)
    engine::Ref<engine::UILabel> nameLabel;     // scene
    std::string playerName;                     // scene
    bool nochangePosition = false;
    bool movecard = false;
    bool passAnimationFlag = false;

    GamePlayer() = default;

    // ---- lifecycle ----
    void Start() override;
    // The human seat's per-frame driver; the computer seats replace it.
    void Update() override;

    // ---- name plate ----
    void ShowNamePlate();

    // ---- hand bookkeeping ----
    // Sorts the hand by number, ties by suit, by exchanging the values of the card objects
    // (every other card field stays with its object); depths 21 + index, colliders on.
    void Sort();
    // Sorts the selection by number, ties by suit, moving the list entries.
    void SortSelect();
    // Rebuilds the pair and suit index lists from the sorted hand.
    void FirstRollInit();
    // Takes `cards` into the hand (face up or down), then sorts, re-indexes and lays the hand
    // out: what the seven-pass and the card exchange hand over.
    void TakeCards(const CardList& cards, bool faceUp);
    // Every hand card's draw depth back to its index in the hand.
    void ChangeDepth();
    // Lays the hand out in its fan: every card out of place and not busy moves to its slot.
    void UpdateHandPosition(float delay);
    void MovecardReset() { movecard = false; }

    // ---- selection tests ----
    bool CheckOpen();
    bool NumberCheck() const;
    bool SelectCheckPair() const;
    bool SuitSequenceCheckMyHand() const;
    bool SuitSequenceCheckMyHandFirst();
    bool SuitSequenceCheckSelectHand() const;

    // ---- per-frame helpers ----
    void CancelSelect();
    void UpdateWhiteOut();
    void UpdateSelectCardBlackOut();
    // Marks the cards the seat may play now (seat on turn, phase Game).
    void UpdateBlackOut();

    // ---- playable-card marking ----
    // UpdateBlackOut writes the marks (activeFlag, sequenceFlag) of a pass over the current
    // trick to the hand; only while this seat is on turn does it also tint the two buttons
    // and press the cards that complete the selection. Another seat marking this hand in its
    // look-ahead therefore changes nothing but the marks, or nothing at all with PeekMarks.
    //
    // The trick on the table as the marking reads it (the controller's Trick()).
    match::MarkTrick CurrentTrick() const;
    // The marks a pass over `trick` would give this hand with its current selection; the
    // seat and its cards stay untouched.
    // Without `tintPlayButton` the pass leaves the play button's tint Unchanged (and saves the
    // test of the whole selection that decides it).
    match::Marks PeekMarks(const match::MarkTrick& trick, bool tintPlayButton = true) const;
    // Writes the marks of a pass to the hand's cards, and nothing else.
    void ApplyMarks(const match::Marks& marks);
    // The card's touch lowers and sends back selections with the seat's own lowering.
    friend class Card;

    // ---- play, pass and finishing a hand ----
    // The right and left buttons (bound by the scene): play / yes / decision and
    // pass / no / cancel, by the open question.
    void RigntButton();
    void LeftButton();
    // Answers the revolution question (yes or no) and plays the selection.
    void AnswerDeclaration(bool declare);
    // Plays the selection: the declaration question when due, the legality test, the flight.
    void MoveSelectCard();
    // The declaration question of the drag path: opens it and answers false when it is due.
    bool MessageEvolution();
    void MoveSelectAnimationEnd();
    // Applies the selection as this seat's play; false when the seat is not on turn, the
    // phase is not Game or the controller refused the play (the cards stay in the hand).
    bool PutsField();
    // Whether finishing with `played` is a foul finish (the first foul card decides); the
    // human's finishing cards before the first foul one go to the controller's mission check
    // when `noteCards`.
    bool FoulFinish(const CardList& played, bool noteCards = false) const;
    void PassAnimation();
    void Pass();
    void SkipAnimation();
    void Skip();
    // Lays the last hand open onto the table; its end calls ExtreamNeedAnimation.
    void AllCardOpen();
    void AllCardOpenAnimationEnd();
    // Throws the hand onto the discard pile: the expelled seat (its end reports the
    // expulsion) and every seat on a title reversal.
    void AllCardOpenExpel();
    void AllCardOpenExpelAnimationEnd();
    void AllCardOpenReverseTitle();
    // Closes the message window: no question, the pass and put-out images.
    void CloseMessage();

    // ---- seven-pass, ten-discard and exchange prompts ----
    void PassOfSevens(int num);
    void DiscardForTens(int num);
    // The exchange prompt for `num` cards (the computer seats choose at once instead).
    virtual void ChangeCardSelect(int num);

    // ---- reading the match ----
    const MatchRules& rules() const;
    GameMode phase() const;
    bool IsOnTurn() const;
    bool IsDailyMission() const;
    // Widget tints of the match: white for active, grey otherwise.
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

protected:
    // The title badge and the button tints of the per-frame driver (steps 2 and 3).
    void UpdateBadgeAndButtons();
    // Lowers a card's picture back into the hand (completion DownTweenEnd on the card).
    static void LowerCard(Card* card);

    // ---- play, pass and prompts (helpers) ----
    // The declaration question is due for the current selection.
    bool EvolutionDue() const;
    void OpenEvolution();
    // Opens a card-choosing prompt with its text.
    void OpenPrompt(MessageMode mode, const std::string& text, int num);
    void ConfirmPrompt();
    void CancelPrompt();
    // Takes the selected cards out of the hand (collider off, index lists, lowered flag).
    void TakeSelectionFromHand();
    // Sends the cards of a refused play back into the hand: those that flew and the selection.
    void ReturnSelection();
    // The cards of the play in the air (from the play button to the end of the flight).
    CardList flying_;
    void SetButtons(const char* left, const char* right);
    // Shows a badge growing from nothing over 0.5 s, reporting `completion` to the seat;
    // false without a badge.
    bool GrowBadge(engine::UISprite* badge, const char* completion);
    bool RegisterPlayMessages();
    bool playMessages_ = RegisterPlayMessages();
};

// The seat of the daily-mission match.
class DM_GamePlayer : public GamePlayer {};
