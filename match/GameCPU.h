#pragma once
// The computer seats: GameCPU for levels 1 to 12 (the hand-written decision tree) and GameCPU2
// for levels 13 to 16 (the scored search with the winning look-ahead), and their daily-mission
// versions. A computer seat is a seat driven by its own per-frame step instead of touches: on
// its turn it thinks for half a second, chooses, lets the chosen cards fly to the table and has
// the controller apply them, or passes; it gives cards away at once when the exchange, a
// seven-pass or a ten-discard asks it to.
//
// The daily-mission seats differ only where the seat itself asks IsDailyMission(): they give
// away up to the asked count, lay a side seat's played cards in a column, and count fixed foul
// cards in the search.
//
//   GameCPU.cpp    the driver, the give-away step and play execution, the decision tree's seat
//   GameCPU2.cpp   the search-based choice and its give-away choice
#include <chrono>
#include <functional>
#include <vector>

#include "match/CpuRules.h"
#include "match/CpuSearch.h"
#include "match/GamePlayer.h"
#include "match/MatchEvents.h"

class GameCPU : public GamePlayer {
public:
    GameCPU();

    // ---- fields ----
    bool animationflag = false;  // a play of this seat is under way
    float timer = 0;             // think time of this turn, seconds
    int handAve = 0;             // integer mean of the hand's numbers after a refused play

    // The per-frame step (in place of the human seat's).
    void Update() override;

    // ---- choices ----
    // The exchange: `num` cards to give into the selection at once, no window.
    void ChangeCardSelect(int num) override;
    // Appends at most `maxCardNum` cards to give away to the selection.
    virtual void SelectExtraCards(int maxCardNum, bool strictEqual);
    virtual void DiscardSelect();
    virtual void PassCardSelect();
    // Chooses this turn's play and starts it, or passes.
    virtual void CardSelect();

    // ---- play execution ----
    // Plays the selection, or passes when the controller refuses it.
    void MoveSelectCard();
    // The first selected card has landed on the table.
    void MoveSelectAnimationEnd();
    // Applies the selection as this seat's play; false when the seat is not on turn or the
    // controller refuses it.
    bool PutsField();

protected:
    // The rule-based tree's view of this seat and the table.
    cpu_rules::View RuleView() const;
    // The seat's selection made of hand indices.
    void SelectIndices(const std::vector<int>& indices);
    // Runs a choice, timed for the match observer.
    void Timed(const std::function<void()>& choose);

private:
    // Steps 1 and 2 of the driver: the seven-pass or ten-discard that the controller asked for.
    void GiveAway(bool sevens);
    // Completions delivered by name, reported to the match observer on the way.
    void PassEnded();
    void ExpelEnded();
    void LastHandOpened();
    // The badge of this game's title.
    void ShowTitleBadge();
    bool RegisterCpuMessages();
    bool cpuMessages_ = RegisterCpuMessages();
};

// The level parameters (mixedJokerPenalty, breakRankPenalty, anyLocksReward, lowerCardReward,
// nearUserReward, enabledCheckVictory, berserkerModeProbability) are the seat's own fields,
// set at the start of every play choice.
class GameCPU2 : public GameCPU, public cpu_search::Parameters {
public:
    // ---- fields ----
    std::array<const std::vector<int>*, 4> suitLists{};  // by Card::Suit, the seat's own lists
    std::array<const std::vector<int>*, 5> pairLists{};  // 0 empty, 1 never filled, 2..4
    int foulCount = 0;
    bool isBerserker = false;
    bool simple = false;  // scene: the simple choice instead of the search
    CardList optSelectCard;
    int optVal = 0;

    void SelectExtraCards(int maxCardNum, bool strictEqual) override;
    void CardSelect() override;
    // The search (or the simple choice); leaves the choice in the selection.
    virtual void DetermineSelectCard();

    void InitParameters();
    void InitForCardSelect();
    bool CheckFoulCard(const Card& card) const;
    bool CheckFoulRank(const CardList& cards) const;
    static int CompareByNum(const Card& a, const Card& b);
    int EvaluateAboutFoulCards() const;
    bool CheckVictory();
    // The groups of the hand in the seat's order.
    std::vector<CardList> CreateRanks() const;
    void SimpleSelect();
    void ExploreNeighborhood(int ci);
    // The score of the selection (sorted by number on the way).
    int EvalualteMove();

private:
    class Search;
    cpu_search::FoulRules FoulRules() const;
    std::vector<field_rules::CardValue> HandValues() const;
    std::vector<bool> FoulFlags() const;
    // The other three seats, in the order human, CPU1, CPU2, CPU3.
    std::vector<GamePlayer*> OtherSeats() const;
    // Sorts the hand list by number, ties by suit.
    void SortHandByNum();
    const std::vector<int> emptyList_;
};

// The computer seats of the daily-mission match.
class DM_GameCPU : public GameCPU {};

class DM_GameCPU2 : public GameCPU2 {};
