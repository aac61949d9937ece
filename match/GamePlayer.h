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
//   GamePlayer_Marking.cpp  playable-card marking of the seat on turn
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "match/Card.h"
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
};

// The seat of the daily-mission match.
class DM_GamePlayer : public GamePlayer {};
