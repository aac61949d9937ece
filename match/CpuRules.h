#pragma once
// The hand-written decision tree of the computer seats of levels 1 to 12, as a pure function
// over the values of the seat's hand, its playable marks, its index lists, the trick on the
// table and the rules; and their give-away choice for the card exchange, the seven-pass and the
// ten-discard. The seat (GameCPU) builds the view from its own hand, applies the choice and
// answers the two requests the tree makes on the way: a random draw, and a fresh marking pass
// for a partly built selection.
//
// The tree has a normal half and a revolution half, each split by the table: leading on an
// empty table, following a set (single cards, pairs, triples, quads) and following a run.
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "match/FieldRules.h"

namespace cpu_rules {

using field_rules::CardValue;

// What the tree reads of the seat, the table and the rules.
struct View {
    int level = 1;                          // the seat's computer level, 1..12
    std::vector<CardValue> hand;            // sorted by number, ties by suit (jokers last)
    std::vector<bool> marks;                // playable now, per hand card
    std::vector<int> pair2, pair3, pair4;   // numbers held at least 2, 3, 4 times, ascending
    std::array<std::vector<int>, 4> suits;  // numbers held per suit (Card::Suit), ascending
    bool revolution = false;
    int outNumber = 0;       // cards per play of the trick; 0: the seat leads
    int sequenceFlag = 0;    // -1 sets, 1 runs
    int standardNumber = 0;  // the number to beat
    int backOfJacksCount = 0;
    int lastPlayerHandSize = 0;  // cards held by the seat whose play lies on the table
    int twoRestriction = 0;
    int jokerRestriction = 0;
    bool eightRestriction = false;
    bool eightEnders = false;
    bool threeOfTheSpadeRule = false;
};

enum class Outcome {
    HandOver,  // play the selection (the controller still judges it)
    Pass,
    Nothing,  // a dead end of leading: nothing chosen
};

struct Choice {
    Outcome outcome = Outcome::Pass;
    std::vector<int> selection;  // hand indices, in the order the cards were added
};

// What the tree asks of the seat while it chooses.
struct Requests {
    // The engine's random integer in [min, max).
    std::function<int(int min, int max)> random;
    // The marks of a fresh marking pass with `selection` (hand indices) selected.
    std::function<std::vector<bool>(const std::vector<int>& selection)> remark;
    // Whether the seat may play `selection` (hand indices) now (field_rules::Admit). A refused
    // hand-over falls back to the procedure's next candidate, else to a pass (leading: to the
    // first card alone). Without it every hand-over stands.
    std::function<bool(const std::vector<int>& selection)> admit;
};

// The foul count of the tree: from level 2 up, the strongest number of the half with the
// two-restriction, jokers with the joker restriction, 8s with the eight restriction; 0 at
// level 1.
int FoulCount(const View& v);

// The lead as the tree gives it; at levels 10 to 12 it can end with nothing chosen.
Choice Lead(const View& v);

// One decision of the tree. A seat that leads always acts: where levels 10 to 12 find
// nothing to lead, the seat leads as levels 7 to 9 do (groups first, then a single card).
Choice CardSelect(const View& v, const Requests& requests);

// The give-away choice of the plain computer seats: up to `maxCardNum` hand indices, the
// weakest cards first (8s kept back under the eight-stop rule); in revolution from the
// strongest end, never the first card, 8s and jokers kept back under the eight-stop rule.
// With `strictEqual` (the exact-count settings and the exchange) the cards kept back fill the
// choice up to `maxCardNum`, or the whole hand when it holds fewer, in the same walk.
std::vector<int> SelectExtraCards(const std::vector<CardValue>& hand, bool revolution,
                                  bool eightEnders, int maxCardNum, bool strictEqual = false);

}  // namespace cpu_rules
