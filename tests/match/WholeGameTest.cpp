// Whole games on a table whose four seats are driven from outside by simple scripted seats:
// every game ends in Result with the titles 1 to 4 handed out once each, and no card is ever
// lost on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/match/support/Table.h"

namespace {

using namespace matchtest;

// Drives one game through TableTest: Next says which seat must act, PlayScripted acts for it, and
// LostCards checks the deck in between. A table must be open first, since the helpers work on the
// running match in gm.
class WholeGameTest : public TableTest {
protected:
    // Plays the game to its end; answers the number of decisions taken.
    int PlayToEnd(int maxDecisions = 2000) {
        // The end is noticed only at the start of a pass, through Next, so a game that finishes on
        // the very last allowed decision is still reported as endless. With a limit of 3 the
        // passes are 0, 1 and 2, and an end brought by the third decision is not seen.
        for (int i = 0; i < maxDecisions; ++i) {
            const std::string lost = LostCards();
            EXPECT_EQ(lost, "") << "after " << i << " decisions";
            // EXPECT_EQ does not stop the function, and ASSERT_EQ cannot be used in one that
            // returns int, so the loop is left by hand; otherwise the same loss would be reported
            // again at each later decision.
            if (!lost.empty()) return i;
            const Decision d = Next();
            if (d.kind == Decision::Kind::Over) return i;
            if (d.kind == Decision::Kind::None) {
                ADD_FAILURE() << "the table waits for nobody (phase "
                              << static_cast<int>(gm->phase()) << ", turn "
                              << static_cast<int>(gm->turn) << ")";
                return i;
            }
            // The answer can be dropped: it is false only for None and Over, and both have
            // returned above.
            PlayScripted(d);
        }
        ADD_FAILURE() << "no end after " << maxDecisions << " decisions";
        return maxDecisions;
    }

    void ExpectTitlesArePermutation() {
        std::vector<int> titles;
        for (GamePlayer* s : gm->Seats()) titles.push_back(s->rank);
        // Sorting makes the seat order irrelevant: 3, 1, 4, 2 passes, while 2, 2, 3, 4 or a seat
        // left at 0 fails.
        std::sort(titles.begin(), titles.end());
        EXPECT_EQ(titles, (std::vector<int>{1, 2, 3, 4}));
    }
};

struct GameCase {
    // Becomes the last part of the test's name, so googletest wants it unique and made of letters,
    // digits and underscores.
    const char* name;
    MatchRules rules;
};

// Starts from the plain MatchRules defaults, not from TableRules, so the card exchange is not
// switched off here unless f does it.
MatchRules With(std::function<void(MatchRules&)> f) {
    MatchRules r;
    f(r);
    return r;
}

class WholeGameRules : public WholeGameTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(WholeGameRules, EndsInResultWithEveryTitleOnceAndNoCardLost) {
    for (int seed : {1, 77, 4242}) {
        SCOPED_TRACE(seed);
        FreshRuntime();
        Open(GetParam().rules, seed);
        watchCards = true;
        // The fixture lives through all three seeds and Next keeps only the first problem, so a
        // text left from one game would be blamed on the next and hide its own losses.
        firstLoss.clear();
        PlayToEnd();
        EXPECT_EQ(gm->phase(), GameMode::Result);
        ExpectTitlesArePermutation();
        EXPECT_EQ(LostCards(), "");
        // PlayToEnd looks only between decisions; firstLoss also catches a card that was missing
        // for some frames and then came back.
        EXPECT_EQ(firstLoss, "");
    }
}

TEST_F(WholeGameTest, DailyMissionGamesEndTheSameWay) {
    Mst_Mission m;
    m.r_joker = 2;
    m.r_eight_enders = 1;
    m.r_back_of_jacks = 1;
    m.r_pass_of_sevens = 1;
    m.r_discard_for_tens = 1;
    m.r_three_of_the_spade = 1;
    m.r_number_lock = 1;
    m.r_to_expel = 1;
    // The four ranks are 1 to 4 with none repeated, as a finished game leaves them: the human 2,
    // the CPUs 1, 3 and 4.
    m.rank = 2;
    m.cpu_1_rank = 1;
    m.cpu_2_rank = 3;
    m.cpu_3_rank = 4;
    for (int seed : {5, 99}) {
        SCOPED_TRACE(seed);
        FreshRuntime();
        OpenMission(m, seed);
        watchCards = true;
        firstLoss.clear();
        PlayToEnd();
        EXPECT_EQ(gm->phase(), GameMode::Result);
        ExpectTitlesArePermutation();
        EXPECT_EQ(firstLoss, "");
    }
}

INSTANTIATE_TEST_SUITE_P(RuleSets, WholeGameRules,
                         ::testing::Values(GameCase{"Defaults", MatchRules{}},
                                           GameCase{"SevenPassTenDiscard", With([](MatchRules& r) {
                                                        r.passOfSevens = true;
                                                        r.discardForTens = true;
                                                        r.sevensNumberOfSheets = false;
                                                    })},
                                           GameCase{"LocksAndStopOfFours", With([](MatchRules& r) {
                                                        r.numberLockRule = true;
                                                        r.strongLockRule = true;
                                                        r.stopOfFours = true;
                                                        r.threeOfTheSpadeRule = true;
                                                        r.jokerNumberOfSheets = 2;
                                                    })},
                                           GameCase{"FinishEndersPassRestriction",
                                                    With([](MatchRules& r) {
                                                        r.finishEnders = true;
                                                        r.passRestriction = true;
                                                        r.counterRevolution = 0;
                                                    })},
                                           GameCase{"ExpelAndReverse", With([](MatchRules& r) {
                                                        r.toExpel = true;
                                                        r.reverseTitles = true;
                                                        // In seat order, the human first: WriteRules gives
                                                        // the player 4 and the CPUs 1, 2 and 3.
                                                        r.previousTitles = {4, 1, 2, 3};
                                                        r.CardExchange = 0;
                                                    })},
                                           GameCase{"BlindCardsTwoRuns", With([](MatchRules& r) {
                                                        r.blindCard = true;
                                                        r.jokerNumberOfSheets = 2;
                                                        r.sequenceNum = 2;
                                                        r.counterRevolution = 1;
                                                    })}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
