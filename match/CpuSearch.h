#pragma once
// The search-based choice of the computer seats of levels 13 to 16, as pure functions over card
// values, the trick on the table and the rules: the parameters of each level, the foul cards,
// the score of a candidate selection, the depth-first search over the selections the marking
// allows, the simple choice, the groups of the winning look-ahead and its decision, and the
// give-away choice. The seat (GameCPU2) owns the hand, the marking and the legality test; it
// lends them to the search through SearchHost and applies the result.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "match/FieldRules.h"
#include "match/MatchRules.h"

namespace cpu_search {

using field_rules::CardValue;

// ---- level parameters ----

struct Parameters {
    int mixedJokerPenalty = 0;
    int breakRankPenalty = 0;
    int anyLocksReward = 0;
    int lowerCardReward = 0;
    int nearUserReward = 0;
    bool enabledCheckVictory = false;
    int berserkerModeProbability = 0;  // percent
};

inline constexpr int kLowestLevel = 13;
inline constexpr int kHighestLevel = 16;
// The parameters of a level 13..16; none for any other level (the seat then plays at 16).
std::optional<Parameters> LevelParameters(int level);

// ---- foul cards ----

// The rules the search's foul-card test reads. The daily-mission seat has fixed rows: the
// strongest number, a joker, an 8.
struct FoulRules {
    int twoRestriction = 0;
    int jokerRestriction = 0;
    bool eightRestriction = false;
    int threeOfTheSpadeRestriction = 0;
    static FoulRules From(const MatchRules& rules, bool dailyMission);
};
// The strongest number (the 2, or the 3 in revolution), a joker, an 8 or the spade 3, each by
// its rule. Eleven-back is not considered.
bool IsFoulCard(CardValue c, const FoulRules& rules, bool revolution);

// -1000 when the play would leave only foul cards in the hand, or finish on a foul card;
// otherwise 0. `nonFoulSelected` counts the selection's cards that are not foul.
int EvaluateAboutFoulCards(int handSize, int foulCount, int selectionSize, int nonFoulSelected);

// ---- score of a candidate ----

// What the score reads of the seat and the table.
struct ScoreContext {
    std::span<const CardValue> hand;  // the seat's order
    std::span<const int> pair2, pair3, pair4;
    FoulRules foulRules;
    int foulCount = 0;
    bool revolution = false;
    int standardNumber = 0;
    bool numberLock = false;
    std::array<int, 4> combos{};  // the controller's suit combos, by Card::Suit
    const MatchRules* rules = nullptr;
    bool dailyMission = false;
    int seat = 0;       // this seat's number, 1..4
    int humanSeat = 1;  // the human seat's number
};

// A card's strength for the mean: its number, 14 - number for a natural card in revolution.
int Strength(CardValue c, bool revolution);
// Keeping groups: a penalty count of 0 or less.
int EvaluateAboutKeepingRank(const ScoreContext& ctx, std::span<const CardValue> selection,
                             bool run, int jokerNum);
// Locks: how many selected cards keep or start a lock.
int EvaluateAboutAnyLocks(const ScoreContext& ctx, std::span<const CardValue> selection);
// Effects: 50 per 7 under the seven-pass and per 10 under the ten-discard.
int EvaluateAboutDiscard(const ScoreContext& ctx, std::span<const CardValue> selection);
// The score of a selection sorted by number (ties by suit, jokers last); `run` tells whether
// it is a same-suit run completed by the hand's jokers. With `berserker`, a score of 0 or more
// is replaced by random(1, 1000).
int EvaluateMove(const ScoreContext& ctx, std::span<const CardValue> selection, bool run,
                 const Parameters& p, bool berserker, const std::function<int(int, int)>& random);

// ---- the search ----

// The seat as the search drives it: its hand in the seat's order, its selection, its marking
// and the controller's legality test.
class SearchHost {
public:
    virtual ~SearchHost() = default;
    virtual int HandSize() const = 0;
    // Marks the hand for the current selection.
    virtual void Mark() = 0;
    virtual bool Marked(int k) const = 0;
    // Appends hand card k to the selection / takes it out again.
    virtual void Add(int k) = 0;
    virtual void Remove(int k) = 0;
    // The controller accepts the current selection.
    virtual bool Fits() = 0;
    // The score of the current selection (it may sort the selection).
    virtual int Score() = 0;
    // The current selection, as it stands, is the best so far.
    virtual void KeepBest() = 0;
};

// Tries every selection that can be grown card by card through marked cards from hand index
// `ci` on, depth first in lexicographic order of hand indices; each one the host accepts is
// scored when first formed and kept when it beats `optVal` (the first of equal scores wins).
void ExploreNeighborhood(SearchHost& host, int ci, int& optVal);

// The simple choice: every card marked when it is reached is appended (after each one the
// hand is marked again), unless foul cards must be kept for the end. `foul` is per hand card.
void SimpleSelect(SearchHost& host, const std::vector<bool>& foul, int foulCount);

// ---- winning look-ahead ----

// The groups of the hand: maximal stretches of one number in the seat's order (jokers
// skipped), weakest first, with every joker appended to the last group. A hand of jokers
// alone is one group of its jokers.
std::vector<std::vector<int>> CreateRanks(std::span<const CardValue> hand);

struct LookAheadInput {
    std::span<const CardValue> hand;  // the seat's order
    std::vector<bool> foul;           // per hand card
    bool eightEnders = false;         // house rule: the eight-stop
    bool stopOfFours = false;
    bool backOfJacks = false;
    // 4s (number 2) held by each of the other three seats.
    std::array<int, 3> othersFours{};
    // Whether some other seat could answer a lead of `outNumber` cards with `standardNumber`
    // to beat and eleven-back in force while `backOfJacksCount` is above 0.
    std::function<bool(int standardNumber, int outNumber, int backOfJacksCount)> beatable;
};
// The group to lead when the seat sees that it finishes by playing its groups in a suitable
// order (hand indices); none when it cannot see that.
std::optional<std::vector<int>> CheckVictory(const LookAheadInput& in);

// ---- give-away choice ----

// Up to `maxCardNum` hand indices to give away in the seat's order: no foul card, no card of a
// number held twice or more, no joker, nothing stronger than 11; the last one dropped again
// when the rest would be only foul cards; with `strictEqual` filled up to `maxCardNum` with any
// cards. A count of the whole hand or more gives the whole hand.
std::vector<int> SelectExtraCards(std::span<const CardValue> hand, const std::vector<bool>& foul,
                                  std::span<const int> pair2, int foulCount, bool revolution,
                                  int maxCardNum, bool strictEqual);

}  // namespace cpu_search
