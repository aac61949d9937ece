// The playable-card marking: tables of a hand, the trick on the table, the rules and a
// selection against the cards that end up marked (and taken as run members), then the seat's
// side of it: what reaches the cards, the buttons and the selection, and what does not when
// another seat marks the hand.
#include <engine/Tween.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "match/Marking.h"
#include "tests/match/MatchTestSupport.h"

namespace {

using namespace matchtest;
using match::ButtonTint;
using match::MarkRules;
using match::MarkTrick;

// Card numbers by face.
constexpr int k3 = 1, k4 = 2, k5 = 3, k6 = 4, k7 = 5, k8 = 6, k9 = 7, k10 = 8, kJ = 9, kQ = 10,
              kK = 11, kA = 12, k2 = 13;
// Jokers are numbered 14 and 15, just above the 2 at 13. A trick whose standard is 14 is therefore
// a joker lying on the table, which is how the lone-joker cases below are set up with Sets(1, 14).
const Face kJoker1 = Joker(14);
const Face kJoker2 = Joker(15);

// Tricks on the table.
MarkTrick Sets(int count, int standard) {
    // A sequenceFlag of -1 stands for a set and 1 for a run. The lock, revolution and eight fields
    // keep their defaults, so a case that needs one of them turns it on through With.
    MarkTrick t;
    t.outNumber = count;
    t.standardNumber = standard;
    t.sequenceFlag = -1;
    return t;
}
// The standard is the number of the run's first card, so Runs(3, k3) is 3-4-5 and a following run
// is measured by where it starts.
MarkTrick Runs(int count, int standard) {
    MarkTrick t = Sets(count, standard);
    t.sequenceFlag = 1;
    return t;
}
// Leading is expressed purely by the default values of MarkTrick. A change to those defaults
// changes what every leading case below tests.
MarkTrick Leading() {
    return MarkTrick{};
}
// The trick comes in by value and the changed copy is returned, so several cases can derive from
// one shared base such as single8 or run3 without affecting each other.
template <class F>
MarkTrick With(MarkTrick t, F change) {
    change(t);
    return t;
}
// sequenceNum is the shortest run that may be started when leading. The default of 3 is what most
// cases use; Rules(2) lets S7 and S8 alone start one.
MarkRules Rules(int sequenceNum = 3) {
    MarkRules r;
    r.sequenceNum = sequenceNum;
    return r;
}
template <class F>
MarkRules RulesWith(F change) {
    MarkRules r = Rules();
    change(r);
    return r;
}

// Cases are filled in by position, so a new field belongs at the end and needs a default;
// otherwise the existing rows shift or stop compiling.
struct MarkCase {
    std::string name;
    std::vector<Face> hand;      // any order; marked as the seat holds it (sorted)
    std::vector<Face> selected;  // any order; sorted as the seat keeps it
    MarkTrick trick;
    MarkRules rules;
    std::vector<Face> marked;                 // the cards left with activeFlag
    // An empty optional means the run flags are not checked at all. In a table row a bare {} gives
    // that empty optional, while std::vector<Face>{} demands that no card carries the flag, so the
    // type has to be spelled out when "no run" is the expectation.
    std::optional<std::vector<Face>> runs{};  // the cards left with sequenceFlag
    // This matters for a leading pass that leaves old marks standing, as when a joker is the first
    // selected card. RunPass turns these faces into the activeFlag input of the pass.
    std::vector<Face> before{};               // cards marked before the pass
};

// The hand is kept beside the marks because the marks are addressed by position. It must be the
// same sorted hand that was given to ComputeMarks, or the flags would be read against the wrong
// cards.
struct Pass {
    std::vector<Face> hand;
    match::Marks marks;
    // Walking the hand in its order yields the faces already sorted, so the result can be compared
    // directly with a sorted expectation.
    std::vector<Face> Active() const {
        std::vector<Face> out;
        for (size_t i = 0; i < hand.size(); ++i)
            if (marks.active[i]) out.push_back(hand[i]);
        return out;
    }
    std::vector<Face> Runs() const {
        std::vector<Face> out;
        for (size_t i = 0; i < hand.size(); ++i)
            if (marks.sequence[i]) out.push_back(hand[i]);
        return out;
    }
};

// Hand and selection are taken by value because both are sorted here. The cases can then list
// their cards in whatever order reads best, while ComputeMarks gets them as the seat would hold
// them.
Pass RunPass(std::vector<Face> hand, std::vector<Face> selected, const MarkTrick& trick,
             const MarkRules& rules, const std::vector<Face>& before = {}) {
    std::sort(hand.begin(), hand.end());
    std::sort(selected.begin(), selected.end());
    std::vector<match::MarkCard> cards;
    for (const Face& f : hand) {
        // Only the mark can be preset. The run flag goes in as false for each card, so the test
        // for stale run flags has to build its own MarkCard list.
        const bool marked = std::find(before.begin(), before.end(), f) != before.end();
        cards.push_back({{f.num, static_cast<int>(f.suit)}, marked, false});
    }
    // ComputeMarks takes the selection as positions in the sorted hand, so these can be looked up
    // only after the sort above. A selected face that is missing from the hand would become
    // hand.size(), an index outside the hand that the pass ignores, so a typing slip in a case
    // shows up as an unselected card rather than an error.
    std::vector<int> selection;
    for (const Face& f : selected)
        selection.push_back(
            static_cast<int>(std::find(hand.begin(), hand.end(), f) - hand.begin()));
    // The sorted hand is returned rather than the caller's, since the positions in Marks,
    // autoPress included, refer to it.
    return {hand, match::ComputeMarks(cards, selection, trick, rules)};
}

std::vector<Face> Sorted(std::vector<Face> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The checks are EXPECTs under a trace with the case name, so one failing row does not stop the
// others and the log tells which row it was.
void CheckTable(const std::vector<MarkCase>& cases) {
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Pass p = RunPass(c.hand, c.selected, c.trick, c.rules, c.before);
        EXPECT_EQ(p.Active(), Sorted(c.marked));
        // Most rows leave the run flags open; those that set them pin which cards count as run
        // members, separately from which are marked.
        if (c.runs) {
            EXPECT_EQ(p.Runs(), Sorted(*c.runs));
        }
    }
}

// By number the 8 is 6, the 5 is 3 and the 10 is 8. In normal order 8 > 6 marks the 10, and in
// reversed order 3 < 6 marks the 5. The joker follows in both, until a card fills the one free
// place.
TEST(MarkingTable, StrengthOfSingleCardsInEveryOrder) {
    // An 8 alone on the table; the hand 5, 8, 10 and a joker.
    const std::vector<Face> hand = {S(k5), D(k8), C(k10), kJoker1};
    auto single8 = Sets(1, k8);
    CheckTable({
        {"normal order", hand, {}, single8, Rules(), {C(k10), kJoker1}},
        {"revolution",
         hand,
         {},
         With(single8, [](MarkTrick& t) { t.revolution = true; }),
         Rules(),
         {S(k5), kJoker1}},
        {"eleven-back",
         hand,
         {},
         With(single8, [](MarkTrick& t) { t.backOfJacksCount = 1; }),
         Rules(),
         {S(k5), kJoker1}},
        {"revolution and eleven-back cancel",
         hand,
         {},
         With(single8,
              [](MarkTrick& t) {
                  t.revolution = true;
                  // A count of 2 reverses the order just as a count of 1 does; it does not cancel
                  // itself. Together with the revolution that makes two reversals, so the 10 is
                  // marked again. Testing whether the count is odd would mark the 5 here instead.
                  t.backOfJacksCount = 2;
              }),
         Rules(),
         {C(k10), kJoker1}},
        {"a full selection shuts out the rest", hand, {C(k10)}, single8, Rules(), {C(k10)}},
        {"a joker alone on the table: nothing", hand, {}, Sets(1, 14), Rules(), {}},
        {"a joker alone: the spade 3 under its rule",
         {S(k3), H(k3), S(k2), kJoker2},
         {},
         Sets(1, 14),
         RulesWith([](MarkRules& r) { r.threeOfTheSpadeRule = true; }),
         {S(k3)}},
        {"counter-revolution whatever: every card, even with a full selection",
         {S(k3), H(k9), kJoker1, kJoker2},
         {S(k3)},
         With(Sets(1, kK), [](MarkTrick& t) { t.counterRevolution = true; }),
         RulesWith([](MarkRules& r) { r.counterRevolution = 3; }),
         {S(k3), H(k9), kJoker1, kJoker2}},
        {"counter-revolution whatever: the set test still narrows",
         {S(k3), H(k9), D(k9), C(k9), kJoker1},
         {},
         With(Sets(4, kK), [](MarkTrick& t) { t.counterRevolution = true; }),
         RulesWith([](MarkRules& r) { r.counterRevolution = 3; }),
         {H(k9), D(k9), C(k9), kJoker1}},
        {"counter-revolution flag without the rule at 3: strength as usual",
         {S(k3), H(k9), S(kA)},
         {},
         With(Sets(1, kK), [](MarkTrick& t) { t.counterRevolution = true; }),
         Rules(),
         {S(kA)}},
    });
}

// The naturals needed are usually the set's size less the jokers held: three with one joker needs
// a pair, four with one joker needs three of a number, four with two jokers a pair. The table also
// pins where this stops: five with two jokers marks nothing although four 9s are held. The rows
// with jokers and no beating natural fix exactly which joker keeps its mark.
TEST(MarkingTable, SetsAndJokerLimits) {
    // The 5 is number 3, so a 3 or a 4 (1 and 2) drops out on strength before the size of the set
    // is considered. The 9 (7) and above are left to be judged by how many of them there are.
    auto pair5 = Sets(2, k5);
    CheckTable({
        {"pair: a lone 9 cannot follow, the two Ks can",
         {S(k3), S(k9), S(kK), H(kK)},
         {},
         pair5,
         Rules(),
         {S(kK), H(kK)}},
        {"pair: once a K is selected only the Ks",
         {S(k9), D(k9), S(kK), H(kK)},
         {S(kK)},
         pair5,
         Rules(),
         {S(kK), H(kK)}},
        {"pair: full selection",
         {S(k9), S(kK), H(kK)},
         {S(kK), H(kK)},
         pair5,
         Rules(),
         {S(kK), H(kK)}},
        {"pair: one joker alone beating the table loses its mark",
         {S(k3), H(k4), kJoker1},
         {},
         pair5,
         Rules(),
         {}},
        {"pair: two jokers alone both end unmarked",
         {S(k3), H(k4), kJoker1, kJoker2},
         {},
         pair5,
         Rules(),
         {}},
        {"pair: a joker after a beating card may pair with it",
         {S(k3), H(kQ), kJoker1},
         {},
         pair5,
         Rules(),
         {H(kQ), kJoker1}},
        {"pair with a joker selected first: any beating natural",
         {S(kQ), H(kK), kJoker1},
         {kJoker1},
         pair5,
         Rules(),
         {S(kQ), H(kK), kJoker1}},
        {"pair with a natural selected: its number and the joker",
         {S(kQ), H(kK), kJoker1},
         {S(kQ)},
         pair5,
         Rules(),
         {S(kQ), kJoker1}},
        {"three: two jokers, the first unmarked, the second kept",
         {S(k3), H(k4), kJoker1, kJoker2},
         {},
         Sets(3, k5),
         Rules(),
         {kJoker2}},
        {"three with two jokers: every natural beating the table",
         {S(k3), H(k9), C(kK), kJoker1, kJoker2},
         {},
         Sets(3, k5),
         Rules(),
         {H(k9), C(kK), kJoker1, kJoker2}},
        {"three without jokers needs three of a number",
         {S(k9), H(k9), S(kK), H(kK), D(kK)},
         {},
         Sets(3, k5),
         Rules(),
         {S(kK), H(kK), D(kK)}},
        {"three with one joker: pairs and the joker",
         {S(k9), H(k9), S(kK), kJoker1},
         {},
         Sets(3, k5),
         Rules(),
         {S(k9), H(k9), kJoker1}},
        {"three with one joker and no pair: nothing",
         {S(k9), S(kK), kJoker1},
         {},
         Sets(3, k5),
         Rules(),
         {}},
        {"four with one joker needs three of a number",
         {S(k9), H(k9), D(k9), S(kK), H(kK), kJoker1},
         {},
         Sets(4, k5),
         Rules(),
         {S(k9), H(k9), D(k9), kJoker1}},
        {"four with two jokers: pairs",
         {S(k9), H(k9), S(kK), kJoker1, kJoker2},
         {},
         Sets(4, k5),
         Rules(),
         {S(k9), H(k9), kJoker1, kJoker2}},
        {"five with one joker needs four of a number",
         {S(k9), H(k9), D(k9), C(k9), S(kK), kJoker1},
         {},
         Sets(5, k5),
         Rules(),
         {S(k9), H(k9), D(k9), C(k9), kJoker1}},
        {"five with two jokers: nothing",
         {S(k9), H(k9), D(k9), C(k9), kJoker1, kJoker2},
         {},
         Sets(5, k5),
         Rules(),
         {}},
        {"six: nothing",
         {S(k9), H(k9), D(k9), C(k9), kJoker1, kJoker2},
         {},
         Sets(6, k5),
         Rules(),
         {}},
    });
}

TEST(MarkingTable, RunsOnTheTable) {
    // A run of three from the 3 lies on the table (standard: its first card).
    const auto run3 = Runs(3, k3);
    // The first two rows hold the same 9, J, Q, K (7, 9, 10, 11) in different suits and expect
    // different marks, so the suits cannot be swapped freely in these cases. Both also pin the run
    // flags, which here cover the same cards as the marks.
    CheckTable({
        {"spades: every spade of the list up to the run, the 9 below the gap too",
         {S(k9), S(kJ), S(kQ), S(kK), H(k4)},
         {},
         run3,
         Rules(),
         {S(k9), S(kJ), S(kQ), S(kK)},
         std::vector<Face>{S(k9), S(kJ), S(kQ), S(kK)}},
        {"hearts: only the run itself",
         {H(k9), H(kJ), H(kQ), H(kK), S(k4)},
         {},
         run3,
         Rules(),
         {H(kJ), H(kQ), H(kK)},
         std::vector<Face>{H(kJ), H(kQ), H(kK)}},
        {"too short a run: nothing", {H(kJ), H(kQ), S(kK)}, {}, run3, Rules(), {}, {}},
        {"a joker bridges a gap",
         {H(kJ), H(kK), kJoker1},
         {},
         run3,
         Rules(),
         {H(kJ), H(kK), kJoker1}},
        {"with a selection: cards of its suit within the run's reach",
         {H(k6), H(k7), H(k8), H(kQ), D(k7), D(k8), D(k9)},
         {H(k7)},
         run3,
         Rules(),
         {H(k6), H(k7), H(k8)}},
        {"with a selection of another suit nothing of this suit",
         {H(k6), H(k7), H(k8), C(k9)},
         {C(k9)},
         run3,
         Rules(),
         {}},
        {"hearts locked: heart runs only",
         {S(k6), S(k7), S(k8), H(k6), H(k7), H(k8)},
         {},
         With(run3, [](MarkTrick& t) { t.heartHold = true; }),
         Rules(),
         {H(k6), H(k7), H(k8)}},
        {"revolution: runs below the standard",
         {D(k4), D(k5), D(k6), D(k9), D(k10), D(kJ)},
         {},
         With(Runs(3, k8), [](MarkTrick& t) { t.revolution = true; }),
         Rules(),
         {D(k4), D(k5), D(k6)}},
        {"eleven-back alone: the lower neighbour below the standard",
         {D(k4), D(k5), D(k6), D(k7)},
         {},
         With(Runs(3, k7), [](MarkTrick& t) { t.backOfJacksCount = 1; }),
         Rules(),
         {D(k4), D(k5), D(k6)}},
        {"revolution and eleven-back: the lower neighbour above the standard",
         {D(k6), D(k7), D(k8), D(k9)},
         {},
         With(Runs(3, k6),
              [](MarkTrick& t) {
                  t.revolution = true;
                  // The two reversals cancel, so a run has to start above the 6 (4). The diamonds
                  // are 4, 5, 6 and 7: 6-7-8 would start at the standard itself and does not
                  // follow, which leaves 7-8-9 and drops the 6.
                  t.backOfJacksCount = 1;
              }),
         Rules(),
         {D(k7), D(k8), D(k9)}},
        {"a run of two follows a run of two",
         {C(k9), C(k10), S(k4)},
         {},
         Runs(2, k5),
         Rules(2),
         {C(k9), C(k10)}},
    });
}

// A lock asks that its suit be among the cards played, not that every card have it. For a single
// card the two come to the same; for sets the result depends on how many places are still free,
// and for runs the whole run is of the locked suit.
TEST(MarkingTable, SuitAndNumberLocks) {
    auto heartsLocked = [](MarkTrick t) {
        t.heartHold = true;
        return t;
    };
    // The pair rows show how the selection tightens a lock. With H9, D9 and C9 and nothing
    // selected, the heart can pair with either other 9, so all three are marked. Once C9 is
    // selected one place is left and it must go to the heart, so D9 loses its mark.
    CheckTable({
        {"single card, hearts locked: hearts and jokers",
         {S(kQ), H(kQ), D(kK), H(kA), kJoker1},
         {},
         heartsLocked(Sets(1, k5)),
         Rules(),
         {H(kQ), H(kA), kJoker1}},
        {"single card, two suits locked: the first in the lock order",
         {S(kQ), H(kQ), C(kQ)},
         {},
         With(Sets(1, k5),
              [](MarkTrick& t) {
                  t.heartHold = true;
                  // One card can meet only one of the two locks, so the pass settles on a single
                  // suit. The heart comes before the club in the lock order, which leaves both the
                  // spade Q and the club Q unmarked.
                  t.clubHold = true;
              }),
         Rules(),
         {H(kQ)}},
        {"pair, spades and hearts locked, one joker: clubs and diamonds out",
         {S(k9), H(k9), C(kQ), D(kQ), kJoker1},
         {},
         With(Sets(2, k5),
              [](MarkTrick& t) {
                  t.spadeHold = true;
                  // Two locked suits take up both places of the pair, so a club or a diamond has
                  // no place even though the Q is stronger than the 9. The joker may stand in for
                  // either locked suit.
                  t.heartHold = true;
              }),
         Rules(),
         {S(k9), H(k9), kJoker1}},
        {"pair, hearts locked, a club and diamond pair: out",
         {C(k9), D(k9), S(kQ)},
         {},
         heartsLocked(Sets(2, k5)),
         Rules(),
         {}},
        {"pair, hearts locked, three 9s with one heart: all marked",
         {H(k9), D(k9), C(k9)},
         {},
         heartsLocked(Sets(2, k5)),
         Rules(),
         {H(k9), D(k9), C(k9)}},
        {"pair, hearts locked, the club 9 selected: the diamond 9 out",
         {H(k9), D(k9), C(k9)},
         {C(k9)},
         heartsLocked(Sets(2, k5)),
         Rules(),
         {H(k9), C(k9)}},
        {"three, hearts locked, the heart among them: all",
         {H(k9), D(k9), C(k9)},
         {},
         heartsLocked(Sets(3, k5)),
         Rules(),
         {H(k9), D(k9), C(k9)}},
        {"three, two suits locked, only one of them held: out",
         {H(k9), D(k9), C(k9)},
         {},
         With(Sets(3, k5),
              [](MarkTrick& t) {
                  t.heartHold = true;
                  // The three 9s hold the heart but no spade, and there is no joker to stand in
                  // for it, so the whole set falls.
                  t.spadeHold = true;
              }),
         Rules(),
         {}},
        {"run, spades locked: spade runs only",
         {S(k6), S(k7), S(k8), C(k6), C(k7), C(k8), kJoker1},
         {},
         With(Runs(3, k3), [](MarkTrick& t) { t.spadeHold = true; }),
         Rules(),
         {S(k6), S(k7), S(k8), kJoker1}},
        {"number lock on a 9: the 10s and jokers",
         {S(k10), H(k10), S(kJ), kJoker1},
         {},
         With(Sets(1, k9), [](MarkTrick& t) { t.numberLock = true; }),
         Rules(),
         {S(k10), H(k10), kJoker1}},
        {"number lock on a 9 in revolution: the 8s and jokers",
         {S(k3), S(k8), H(k8), S(k10), kJoker1},
         {},
         With(Sets(1, k9),
              [](MarkTrick& t) {
                  t.numberLock = true;
                  // The number lock wants exactly the next number in the current direction. From
                  // the 9 (7) that is the 10 (8) in normal order and the 8 (6) here. The 3 is
                  // weaker still and would follow in revolution without the lock, but it is not
                  // adjacent.
                  t.revolution = true;
              }),
         Rules(),
         {S(k8), H(k8), kJoker1}},
    });
}

// Each 8 on the table asks for two 4s: one 8 takes a pair, two 8s take four, and three 8s would
// need six and mark nothing. Jokers fill in for missing 4s, so two 4s and two jokers answer two
// 8s. Strength plays no part, as a 4 (2) does not beat an 8 (6).
TEST(MarkingTable, StopOfFoursAndSpadeThree) {
    // The number of 8s is passed separately from the size of the trick, because the 4s needed
    // depend on eightsOnField.
    auto eightStop = [](int eights, int count) {
        MarkTrick t = Sets(count, k8);
        t.eightEnders = true;
        t.eightsOnField = eights;
        return t;
    };
    const MarkRules stopRules = RulesWith([](MarkRules& r) { r.stopOfFours = true; });
    CheckTable({
        {"one 8, a single 4: nothing", {S(k4), S(kA)}, {}, eightStop(1, 1), stopRules, {}},
        {"one 8, a pair of 4s",
         {S(k4), H(k4), S(kA)},
         {},
         eightStop(1, 1),
         stopRules,
         {S(k4), H(k4)}},
        {"one 8, two 4s selected: a third 4 out",
         {S(k4), H(k4), D(k4)},
         {S(k4), H(k4)},
         eightStop(1, 1),
         stopRules,
         {S(k4), H(k4)}},
        {"one 8, a joker and no 4: the joker",
         {S(kA), kJoker1},
         {},
         eightStop(1, 1),
         stopRules,
         {kJoker1}},
        {"two 8s, four 4s",
         {S(k4), H(k4), D(k4), C(k4), S(kA)},
         {},
         eightStop(2, 2),
         stopRules,
         {S(k4), H(k4), D(k4), C(k4)}},
        {"two 8s, two 4s and two jokers: the 4s and the jokers",
         {S(k4), H(k4), S(kA), kJoker1, kJoker2},
         {},
         eightStop(2, 2),
         stopRules,
         {S(k4), H(k4), kJoker1, kJoker2}},
        {"two 8s, two 4s without jokers: nothing",
         {S(k4), H(k4)},
         {},
         eightStop(2, 2),
         stopRules,
         {}},
        {"three 8s: nothing", {S(k4), H(k4), D(k4), C(k4)}, {}, eightStop(3, 3), stopRules, {}},
        {"daily mission: no stop of fours, the strength as usual",
         {S(k4), H(k4), S(kA)},
         {},
         eightStop(1, 1),
         RulesWith([](MarkRules& r) {
             r.stopOfFours = true;
             // Both flags are on to show that the daily mission overrides the stop. The pass then
             // falls back to strength: the 4s (2) stay below the 8 (6) and the ace (12) is marked.
             r.dailyMission = true;
         }),
         {S(kA)}},
        {"spade 3 against a lone joker, whatever the lock",
         {S(k3), H(k3), H(kA)},
         {},
         With(Sets(1, 14), [](MarkTrick& t) { t.heartHold = true; }),
         RulesWith([](MarkRules& r) { r.threeOfTheSpadeRule = true; }),
         {S(k3)}},
    });
}

// When leading, the first selected card sets the frame: cards that could form a run with it and
// cards of the same number are both offered. A second selected card decides between the two, so S7
// with S8 drops H7, and S7 with H7 drops S8 and S9.
TEST(MarkingTable, LeadingWithASelection) {
    const auto lead = Leading();
    const MarkRules daily = RulesWith([](MarkRules& r) { r.dailyMission = true; });
    // The missing 6 is the point of this hand. The numbers are 1, 2, 3, 5 and 6, so without a
    // joker a chain from the 3 or the 4 ends at the 5, and the 7 and 8 stay unmarked.
    const std::vector<Face> lowSpades = {S(k3), S(k4), S(k5), S(k7), S(k8)};
    // A joker bridges one missing number: from the 5 (3) to the 7 (5) only the 6 is absent. From
    // the 5 to the 8 (6) two are absent, and the chain ends even with two jokers in hand. The
    // numbers do not wrap either, so the 2 (13) is the top of a run and the 3 (1) is not its
    // neighbour.
    CheckTable({
        {"nothing selected: every card",
         {S(k3), H(k9), kJoker1},
         {},
         lead,
         Rules(),
         {S(k3), H(k9), kJoker1}},
        {"runs of three from the lowest card",
         lowSpades,
         {S(k3)},
         lead,
         Rules(),
         {S(k3), S(k4), S(k5)},
         std::vector<Face>{S(k3), S(k4), S(k5)}},
        {"runs of three from the middle card",
         lowSpades,
         {S(k4)},
         lead,
         Rules(),
         {S(k3), S(k4), S(k5)}},
        {"two spades cannot start a run of three",
         {S(k7), S(k8), H(k10)},
         {S(k7)},
         lead,
         Rules(),
         {S(k7)},
         std::vector<Face>{}},
        {"they can start a run of two",
         {S(k7), S(k8), H(k10)},
         {S(k7)},
         lead,
         Rules(2),
         {S(k7), S(k8)}},
        {"the daily-mission seat always needs three",
         {S(k7), S(k8), H(k10)},
         {S(k7)},
         lead,
         RulesWith([](MarkRules& r) {
             r.sequenceNum = 2;
             // The hand and sequenceNum are those of the row before, where S8 is marked. Here the
             // daily mission raises the need to three, two spades fall short, and just the
             // selected card stays.
             r.dailyMission = true;
         }),
         {S(k7)}},
        {"a joker bridges upwards",
         {S(k5), S(k7), H(k10), kJoker1},
         {S(k5)},
         lead,
         Rules(),
         {S(k5), S(k7), kJoker1}},
        {"and downwards",
         {S(k5), S(k7), H(k10), kJoker1},
         {S(k7)},
         lead,
         Rules(),
         {S(k5), S(k7), kJoker1}},
        {"a joker and no near spade",
         {S(k5), H(k10), kJoker1},
         {S(k5)},
         lead,
         Rules(),
         {S(k5), kJoker1}},
        {"two missing numbers end the chain",
         {S(k5), S(k8), kJoker1, kJoker2},
         {S(k5)},
         lead,
         Rules(),
         {S(k5), kJoker1, kJoker2}},
        {"no run from the 2 to the 3",
         {H(k3), H(kK), H(kA), H(k2)},
         {H(kA)},
         lead,
         Rules(),
         {H(kK), H(kA), H(k2)}},
        {"the 2 at the top of a run",
         {H(k3), H(k4), H(kA), H(k2)},
         {H(k2)},
         lead,
         Rules(),
         {H(k2)}},
        {"no downward joker bridge with a selected joker",
         {S(k5), S(k7), kJoker1, kJoker2},
         {S(k7), kJoker1},
         lead,
         Rules(),
         {S(k7), kJoker1, kJoker2}},
        {"the other cards of the number",
         {S(k7), H(k7), D(k7), S(k9)},
         {S(k7)},
         lead,
         Rules(),
         {S(k7), H(k7), D(k7)},
         std::vector<Face>{}},
        {"a run start shuts out the set",
         {S(k7), S(k8), S(k9), H(k7)},
         {S(k7), S(k8)},
         lead,
         Rules(),
         {S(k7), S(k8), S(k9)}},
        {"a set start shuts out the run",
         {S(k7), S(k8), S(k9), H(k7)},
         {S(k7), H(k7)},
         lead,
         Rules(),
         {S(k7), H(k7)}},
        {"a selection of two suits: only its first card",
         {S(k7), S(k8), S(k9), H(k2)},
         {S(k7), H(k2)},
         lead,
         Rules(),
         {S(k7)}},
        {"a joker as the first selected card keeps the old marks",
         {S(k3), H(k9), kJoker1},
         {kJoker1},
         lead,
         Rules(),
         {H(k9), kJoker1},
         {},
         {H(k9), kJoker1}},
        {"the daily-mission seat marks runs of three",
         lowSpades,
         {S(k3)},
         lead,
         daily,
         {S(k3), S(k4), S(k5)}},
    });
}

// The pass button depends on whether there is a trick to follow, the play button on the number
// selected. When leading one card is enough; when following it must match the trick's size.
TEST(MarkingTable, ButtonsAndAutomaticCompletion) {
    // Leading: the pass button is grey; the play button white once something is selected.
    auto p = RunPass({S(k3), H(k9)}, {}, Leading(), Rules());
    EXPECT_EQ(p.marks.passButton, ButtonTint::Grey);
    EXPECT_EQ(p.marks.playButton, ButtonTint::Grey);
    p = RunPass({S(k3), H(k9)}, {H(k9)}, Leading(), Rules());
    EXPECT_EQ(p.marks.playButton, ButtonTint::White);
    EXPECT_EQ(p.marks.autoPressCount, 0);

    // Following a pair: the play button is white with exactly two selected.
    p = RunPass({S(k9), H(k9), S(kK)}, {S(k9)}, Sets(2, k5), Rules());
    EXPECT_EQ(p.marks.passButton, ButtonTint::White);
    EXPECT_EQ(p.marks.playButton, ButtonTint::Grey);
    // Exactly the two 9s are marked and one is selected: the other is pressed.
    ASSERT_EQ(p.marks.autoPressCount, 1);
    // autoPress holds positions in the sorted hand, not faces. The ASSERT on the count comes first
    // so that an unset entry is not used as an index.
    EXPECT_EQ(p.hand[static_cast<size_t>(p.marks.autoPress[0])], H(k9));

    // With both places filled there is nothing left to complete, so the press count must fall back
    // to 0. This is what keeps repeated passes from pressing again.
    p = RunPass({S(k9), H(k9), S(kK)}, {S(k9), H(k9)}, Sets(2, k5), Rules());
    EXPECT_EQ(p.marks.playButton, ButtonTint::White);
    EXPECT_EQ(p.marks.autoPressCount, 0);

    // Nothing selected: no automatic press even when the marks fit exactly.
    p = RunPass({S(k9), H(k9)}, {}, Sets(2, k5), Rules());
    EXPECT_EQ(p.marks.autoPressCount, 0);
    EXPECT_EQ(p.marks.jokers, 0);
}

TEST(MarkingTable, FollowingRebuildsEveryMarkAndRunFlag) {
    // Stale marks and run flags are cleared by a following pass.
    std::vector<match::MarkCard> hand = {{{k3, 0}, true, true}, {{kA, 1}, true, true}};
    // ComputeMarks is called directly because RunPass hands in cleared run flags. The 3 (1) fails
    // against the 5 (3) and loses its mark, the ace (12) earns its own anew, and both lose the run
    // flag since a set lies on the table.
    const match::Marks m = match::ComputeMarks(hand, {}, Sets(1, k5), Rules());
    EXPECT_FALSE(m.active[0]);
    EXPECT_FALSE(m.sequence[0]);
    EXPECT_TRUE(m.active[1]);
    EXPECT_FALSE(m.sequence[1]);
    // A selection index outside the hand is ignored.
    const int bad[] = {7};
    // The hand has two cards, so index 7 is outside it. Counted as a selected card it would match
    // the trick of one and turn the play button white; grey shows it was left out of the count as
    // well.
    EXPECT_EQ(match::ComputeMarks(hand, bad, Sets(1, k5), Rules()).playButton, ButtonTint::Grey);
}

// ---- the seat's side ----

class SeatMarkingTest : public MatchTest {
protected:
    // The links run both ways: each seat reads the trick from the manager, and the manager knows
    // each seat. The buttons are given to the human seat alone. The recorder goes in last, before
    // a test presses its first card.
    void SetUp() override {
        auto* go = engine::GameObject::Create("GameManager");
        manager = go->AddComponent<GameManager>();
        human = MakeSeat();
        other = MakeSeat("CPU1", match::Turn::CPU1);
        other->cpuLevel = 1;
        for (GamePlayer* s : {human, other}) s->gameManager = manager;
        manager->player = human;
        manager->cpu1 = other;
        human->rightButton = Button("Right");
        human->leftButton = Button("Left");
        sounds.Install();
    }
    engine::UISprite* Button(const std::string& name) {
        auto* b = engine::GameObject::Create(name)->AddComponent<engine::UISprite>();
        // An explicit starting colour gives the tests something to compare with when a pass is
        // expected to leave the buttons alone.
        b->color = {0.25f, 0.25f, 0.25f, 1};
        return b;
    }
    // Writes the trick into the manager rather than into a MarkTrick, so these tests also go
    // through CurrentTrick, as the seat does.
    void Follow(int count, int standard) {
        manager->outNumber = count;
        manager->standardNumber = standard;
        manager->sequenceFlag = -1;
    }
    // The returned pointers stay in the order dealt, whereas Sort arranges the seat's own hand.
    // Tests that use one index for both cards[i] and Marks must therefore list the faces in the
    // seat's order, as S9, H9, SK are.
    std::vector<Card*> Hand(const std::vector<Face>& faces) {
        std::vector<Card*> cards = Deal(human, faces);
        human->Sort();
        human->FirstRollInit();
        for (Card* c : cards) c->openFlag = true;
        return cards;
    }
    // A running tween on the card's sprite is the visible sign that the card was really pressed
    // and not merely added to the selection.
    bool Lifting(Card* c) const { return engine::Tween::IsRunning(c->sprite->gameObject()); }

    GameManager* manager = nullptr;
    GamePlayer* human = nullptr;
    GamePlayer* other = nullptr;
    ServiceRecorder sounds;
};

TEST_F(SeatMarkingTest, OnTurnTheMarksTintTheButtonsAndCompleteTheSelection) {
    std::vector<Card*> cards = Hand({S(k9), H(k9), S(kK)});
    Follow(2, k5);
    // The turn decides how far UpdateBlackOut goes: tinting the buttons and pressing cards happen
    // here because the human seat is on turn. The next test runs the same hand on another seat's
    // turn.
    manager->turn = match::Turn::Player;
    // No marking pass has run yet, so the mark is set by hand before the press.
    cards[0]->activeFlag = true;
    cards[0]->OnPress(true);  // the first 9
    ASSERT_EQ(sounds.Count(MatchServices::SoundType::SelectCard), 1);
    human->UpdateBlackOut();
    EXPECT_TRUE(cards[0]->activeFlag);
    EXPECT_TRUE(cards[1]->activeFlag);
    EXPECT_FALSE(cards[2]->activeFlag);
    // The second 9 was pressed for the player: lifted with the select sound, its release
    // not waited for.
    ASSERT_EQ(human->selectCard.size(), 2u);
    // The pressed card joins the end of the selection. The size is asserted before this so that
    // the index is valid.
    EXPECT_EQ(human->selectCard[1].get(), cards[1]);
    EXPECT_TRUE(Lifting(cards[1]));
    EXPECT_FALSE(cards[1]->clickFlag);
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::SelectCard), 2);
    EXPECT_EQ(human->leftButton->color, GamePlayer::kWhite);
    EXPECT_EQ(human->rightButton->color, GamePlayer::kGrey);  // tinted before the press
    // The second pass sees two cards selected for a pair and now turns the play button white. The
    // sound count stays at 2, which shows that a completed selection is not pressed again.
    human->UpdateBlackOut();
    EXPECT_EQ(human->rightButton->color, GamePlayer::kWhite);
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::SelectCard), 2);
}

TEST_F(SeatMarkingTest, MarkingAnotherSeatsHandHasNoOtherEffect) {
    std::vector<Card*> cards = Hand({S(k9), H(k9), S(kK)});
    Follow(2, k5);
    // The card is put into the selection directly, not pressed, so that the select sound has not
    // been played and a count of 0 at the end proves the pass itself was silent.
    human->selectCard.push_back(cards[0]);
    // The computer seat is on turn and looks at the human's hand.
    manager->turn = match::Turn::CPU1;
    const engine::Color before = human->rightButton->color;

    // PeekMarks returns the result for a given trick without applying it, while UpdateBlackOut
    // below writes the marks to the cards. Checking the peek first, with the flags still down,
    // keeps the two effects apart.
    const match::Marks peek = human->PeekMarks(human->CurrentTrick());
    EXPECT_EQ(peek.autoPressCount, 1);  // what the pass would do on the human's turn
    for (Card* c : cards) EXPECT_FALSE(c->activeFlag);  // nothing written

    human->UpdateBlackOut();
    EXPECT_TRUE(cards[0]->activeFlag);  // the marks themselves are written
    EXPECT_TRUE(cards[1]->activeFlag);
    EXPECT_FALSE(cards[2]->activeFlag);
    EXPECT_EQ(human->selectCard.size(), 1u);  // no automatic press
    EXPECT_FALSE(Lifting(cards[1]));
    EXPECT_EQ(sounds.Count(MatchServices::SoundType::SelectCard), 0);
    EXPECT_EQ(human->rightButton->color, before);
    EXPECT_EQ(human->leftButton->color, before);

    // A simulated trick: the marks for a single card on the table.
    match::MarkTrick single = human->CurrentTrick();
    single.outNumber = 1;
    single.standardNumber = kJ;
    // The old selection must go first: one selected card already fills a trick of one and would
    // shut out the K. With it cleared strength decides, so against the J (9) both 9s (7) fail and
    // the K (11) is marked.
    human->selectCard.clear();
    const match::Marks m = human->PeekMarks(single);
    EXPECT_FALSE(m.active[0]);
    EXPECT_FALSE(m.active[1]);
    EXPECT_TRUE(m.active[2]);
}

TEST_F(SeatMarkingTest, TheTrickIsReadFromTheController) {
    // The values are chosen to differ from one another or from a plain trick, so a field that is
    // not copied shows up. Of the four suit locks just two are set, which also catches a mix-up
    // between suits.
    manager->outNumber = 2;
    manager->standardNumber = k7;
    manager->sequenceFlag = 1;
    manager->revolution = true;
    manager->backOfJacksCount = 2;
    manager->eightEnders = true;
    manager->counterRevolution = true;
    manager->heartHold = true;
    manager->clubHold = true;
    manager->numberLock = true;
    Card* eight = MakeCard(S(k8));
    Card* nine = MakeCard(H(k9));
    // The field holds 8, 9, 8, so the expected count of 2 comes from looking at each card. It
    // cannot come from the standard number, which is a 7, nor from the number of cards, which is
    // three.
    manager->field = {eight, nine, MakeCard(D(k8))};
    const match::MarkTrick t = human->CurrentTrick();
    EXPECT_EQ(t.outNumber, 2);
    EXPECT_EQ(t.standardNumber, k7);
    EXPECT_EQ(t.sequenceFlag, 1);
    EXPECT_TRUE(t.revolution);
    EXPECT_EQ(t.backOfJacksCount, 2);
    // Revolution is on and the eleven-back count is 2, which again counts as one reversal, so the
    // two cancel.
    EXPECT_FALSE(t.Reversed());
    EXPECT_TRUE(t.eightEnders);
    EXPECT_TRUE(t.counterRevolution);
    EXPECT_FALSE(t.spadeHold);
    EXPECT_TRUE(t.heartHold);
    EXPECT_FALSE(t.diamondHold);
    EXPECT_TRUE(t.clubHold);
    EXPECT_EQ(t.LockedSuits(), 2);
    EXPECT_TRUE(t.numberLock);
    EXPECT_EQ(t.eightsOnField, 2);
}

TEST_F(SeatMarkingTest, AComputerSeatSortsItsSelectionFirst) {
    std::vector<Card*> cards = Deal(other, {S(k9), H(k9), S(kK)});
    other->FirstRollInit();
    Follow(2, k5);
    manager->turn = match::Turn::CPU1;
    // The selection is put in back to front on purpose. The pass works with positions and looks at
    // the first selected card, so the seat must bring the selection into hand order before
    // computing the marks.
    other->selectCard = {cards[1], cards[0]};
    other->UpdateBlackOut();
    // The order is changed in the seat's own selection, not in a copy. Both 9s fill the pair, so
    // they keep their marks and the K is left out although it would beat the 5.
    EXPECT_EQ(other->selectCard[0].get(), cards[0]);
    EXPECT_TRUE(cards[0]->activeFlag);
    EXPECT_TRUE(cards[1]->activeFlag);
    EXPECT_FALSE(cards[2]->activeFlag);
}

}  // namespace
