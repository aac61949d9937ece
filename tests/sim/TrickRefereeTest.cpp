// The trick referee of the simulator: it follows a game from its events alone and names the
// first break of the turn order, the pass counting, the clears and the leader after a clear.
// Each case is a short game: the events a controller reported, and what the referee says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/TrickReferee.h"
#include "tests/match/CardValues.h"

namespace {

using sim::PlayFacts;

// One event: 'p' a play of `count` cards, 's' a pass (`facts.eightWaits`: the table says an
// eight-stop waits), 'c' a clear, 'g' `count` cards given away to seat `to` (-1 out of play),
// 'x' the seat expelled, 'f' the seat's finish was a foul.
struct Step {
    char ev;
    int seat = 0;
    int count = 1;
    PlayFacts facts{};
    int to = -1;
};

Step P(int seat, int count = 1, PlayFacts f = {}) {
    return {'p', seat, count, f};
}
Step S(int seat) {
    return {'s', seat};
}
// A pass on a table that says an eight-stop waits.
Step SW(int seat) {
    return {'s', seat, 1, {.eightWaits = true}};
}
Step C() {
    return {'c'};
}
Step X(int seat) {
    return {'x', seat};
}
Step F(int seat) {
    return {'f', seat};
}
Step G(int seat, int count, int to) {
    return {'g', seat, count, {}, to};
}

constexpr PlayFacts kEight{.eightStop = true};
constexpr PlayFacts kStop{.stop = true, .eightWaits = true};
constexpr PlayFacts kFourCards{.endsTrick = true};

MatchRules StopOfFours(bool passRestriction = false, bool finishEnders = false) {
    MatchRules r;
    r.stopOfFours = true;
    r.passRestriction = passRestriction;
    r.finishEnders = finishEnders;
    return r;
}

struct FlowCase {
    const char* name;
    MatchRules rules;
    std::array<int, 4> cards;
    std::vector<Step> steps;
    std::string fault;  // "" none
};

class TrickFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(TrickFlow, TheRefereeNamesTheFirstBreak) {
    const FlowCase& k = GetParam();
    sim::TrickReferee referee(k.rules);
    referee.Deal(k.cards, false);
    for (const Step& s : k.steps) {
        switch (s.ev) {
            case 'p':
                referee.Play(s.seat, s.count, s.facts);
                break;
            case 's':
                referee.Pass(s.seat, s.facts.eightWaits);
                break;
            case 'c':
                referee.Clear();
                break;
            case 'g':
                referee.Give(s.seat, s.to, s.count);
                break;
            case 'x':
                referee.Leave(s.seat);
                break;
            case 'f':
                referee.Foul(s.seat);
                break;
        }
    }
    EXPECT_EQ(referee.fault(), k.fault);
}

const FlowCase kFlows[] = {
    // P plays, CPU1 passes, CPU2 plays, CPU3 passes, P passes: the third flag ends the trick and
    // CPU2 leads; CPU1 has no second chance.
    {"EarlierPassesCount", {}, {5, 5, 5, 5}, {P(0), S(1), P(2), S(3), S(0), C(), P(2)}, ""},
    {"AskedAgainBeforeTheClear",
     {},
     {5, 5, 5, 5},
     {P(0), S(1), P(2), S(3), S(0), S(1)},
     "seat 1 passed before the clear the trick owed (every seat in play had passed)"},
    {"ClearedTooEarly",
     {},
     {5, 5, 5, 5},
     {P(0), S(1), S(2), C()},
     "the trick was cleared though no play ended it and not every seat in play had passed"},
    {"OutOfTurn", {}, {5, 5, 5, 5}, {P(0), P(2)}, "seat 2 played on seat 1's turn"},
    // A seat goes out and the other three pass: the seat after the last passer leads.
    {"AfterAFinishTheSeatAfterTheLastPasserLeads",
     {},
     {1, 5, 5, 5},
     {P(3), P(0), S(1), S(2), S(3), C(), P(2)},
     "seat 2 played on seat 1's turn"},
    {"AfterAFinishTheSeatAfterTheLastPasserLeadsAgain",
     {},
     {1, 5, 5, 5},
     {P(3), P(0), S(1), S(2), S(3), C(), P(1)},
     ""},
    // The first case: CPU2 and CPU3 pass, P goes out on two 8s, the eight-stop waits;
    // CPU1 passes and every seat in play holds a flag.
    {"GoneOnAWaitingEight",
     StopOfFours(),
     {2, 5, 5, 5},
     {P(1), S(2), S(3), P(0, 2, kEight), SW(1), C(), P(2)},
     ""},
    {"GoneOnAWaitingEightAskedAgain",
     StopOfFours(),
     {2, 5, 5, 5},
     {P(1), S(2), S(3), P(0, 2, kEight), SW(1), SW(2)},
     "seat 2 passed before the clear the trick owed (every seat in play had passed)"},
    // The second case: CPU2's stop of fours answers CPU1's last 8; CPU2 leads.
    {"TheStopLeads",
     StopOfFours(),
     {5, 1, 5, 5},
     {P(0), P(1, 1, kEight), P(2, 2, kStop), C(), P(2)},
     ""},
    {"TheStopLeadsNotTheFirstSeat",
     StopOfFours(),
     {5, 1, 5, 5},
     {P(0), P(1, 1, kEight), P(2, 2, kStop), C(), P(0)},
     "seat 0 played on seat 2's turn"},
    {"AWaitingEightSaidOtherwise",
     StopOfFours(),
     {5, 5, 5, 5},
     {P(0, 1, kEight), SW(1), P(2)},
     "seat 2 played on a table whose waiting eight-stop differs from the trick's"},
    {"APassWhileAnEightWaits",
     StopOfFours(),
     {5, 5, 5, 5},
     {P(0, 1, kEight), SW(1), SW(2), SW(3), C(), P(0)},
     ""},
    // CPU3 has gone out, P passed; CPU2's 8 hands the turn to P, passed over at once by the pass
    // restriction, and the trick is over while the eight-stop's logo plays. The table went on
    // to say the eight waited, on the fresh trick CPU2 leads.
    {"AStaleWaitingEight",
     StopOfFours(true),
     {5, 0, 5, 2},
     {P(3, 2), S(0), P(2, 1, kEight), C(), SW(2)},
     "seat 2 passed on a table whose waiting eight-stop differs from the trick's"},
    // Without the stop of fours the eight ends the trick at once and its player leads.
    {"EightLeads", {}, {5, 5, 5, 5}, {P(0), P(1, 1, kEight), C(), P(1)}, ""},
    {"EightGoneTheNextSeatLeads", {}, {5, 5, 1, 5}, {P(0), P(1), P(2, 1, kEight), C(), P(3)}, ""},
    {"EightClearsBeforeAnyoneActs",
     {},
     {5, 5, 5, 5},
     {P(0), P(1, 1, kEight), S(2)},
     "seat 2 passed before the clear the trick owed (its play ended it)"},
    {"FourCardsEndTheTrick", {}, {6, 5, 5, 5}, {P(0, 4, kFourCards), C(), C(), P(0)}, ""},
    // Under the pass restriction a seat that has passed passes again at once.
    {"PassRestriction",
     StopOfFours(true),
     {5, 5, 5, 5},
     {P(0), S(1), P(2), S(3), S(0), C(), P(2)},
     ""},
    {"PassRestrictionSkipsTheFlaggedSeat",
     StopOfFours(true),
     {5, 5, 5, 5},
     {P(0), S(1), P(2), P(3), P(0), P(1)},
     "seat 1 played on seat 2's turn"},
    // The last game's grand millionaire had passed, then is expelled: its flag is out of play.
    {"AnExpelledSeatsFlagIsOut",
     {},
     {5, 5, 5, 1},
     {P(0), S(1), P(2), P(3), X(1), S(0), C()},
     "the trick was cleared though no play ended it and not every seat in play had passed"},
    // A foul finish holds the trick open for no one: all seats in play but one pass.
    {"FoulFinish", {}, {5, 1, 5, 5}, {P(0), P(1), F(1), S(2), S(3), C(), P(0)}, ""},
    // A seat that gives its last cards away leaves the turn where its play put it.
    {"GoneByGivingAway", {}, {5, 2, 5, 5}, {P(0), P(1), G(1, 1, 2), P(2)}, ""},
    // The finish-ends-the-trick rule: the first seat in table order without a flag leads.
    {"FinishEndsTheTrick",
     StopOfFours(false, true),
     {5, 5, 5, 1},
     {P(0), S(1), P(2), P(3), C(), P(0)},
     ""},
    // CPU2 gives its last card away on CPU3's pass-over; its finish ends the trick and expels P,
    // on turn: every seat left has passed, so the turn moves on from P.
    {"FinishEndsTheTrickAfterAnExpulsion",
     StopOfFours(true, true),
     {5, 5, 3, 5},
     {P(2), S(3), P(0), S(1), P(2), G(2, 1, -1), X(0), C(), P(1)},
     ""},
    // A four-card play names CPU1, which then discards its last card: its finish clears the
    // table again, and the seat after CPU1 leads.
    {"TheNamedSeatGivesAwayItsLastCard",
     StopOfFours(false, true),
     {5, 5, 5, 5},
     {P(0), P(1, 4, kFourCards), C(), G(1, 1, -1), C(), P(2)},
     ""},
};

INSTANTIATE_TEST_SUITE_P(Table, TrickFlow, ::testing::ValuesIn(kFlows), cardvalues::CaseName());

}  // namespace
