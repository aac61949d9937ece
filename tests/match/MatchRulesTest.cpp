/*
 * Checks how the rules of a match are put together from two sources, the player's saved record and
 * a daily mission row. FromHouseRules takes the settings from the record, while FromMission takes
 * some switches, the joker number, the card exchange and the last titles from its arguments and
 * fixes the rest. Both give the same type, so the cases compare plain fields and the two derived
 * answers, JokerCount and UsesSearchSeats. Each case starts from default-constructed data and
 * changes just the members it is about.
 */
#include <gtest/gtest.h>

#include "data/Records.h"
#include "data/SaveData.h"
#include "match/MatchRules.h"

namespace {

TEST(MatchRulesTest, FreshRecordPlaysWithTheDefaults) {
    const SaveData::Data fresh;
    const MatchRules r = MatchRules::FromHouseRules(fresh);
    // Runs of three, suit lock after one repeat, eight-stop, eleven-back, revolution with the
    // immediate counter-revolution, foul finishes with the strongest number (easy), an 8 and
    // a joker (easy), one joker, the three of hearts leads, exchange at the same time.
    EXPECT_EQ(r.sequenceNum, 3);
    EXPECT_TRUE(r.suitLockRule);
    EXPECT_EQ(r.suitLockRuleNumberOfTimes, 1);
    EXPECT_TRUE(r.eightEnders);
    EXPECT_TRUE(r.backOfJacks);
    EXPECT_TRUE(r.revolution);
    EXPECT_EQ(r.counterRevolution, 2);
    EXPECT_EQ(r.twoRestriction, 1);
    EXPECT_TRUE(r.eightRestriction);
    EXPECT_EQ(r.jokerRestriction, 1);
    EXPECT_EQ(r.JokerCount(), 1);
    EXPECT_EQ(r.start, 1);
    EXPECT_EQ(r.CardExchange, 2);
    EXPECT_TRUE(r.sequenceOverlap);
    EXPECT_TRUE(r.sequenceRevolution);
    EXPECT_TRUE(r.includeJoker);
    EXPECT_TRUE(r.sevensNumberOfSheets);
    EXPECT_TRUE(r.tensNumberOfSheets);
    EXPECT_EQ(r.pluralityLockRule, 1);
    // The flags are joined with ||, so a single one that is on by default fails the whole
    // expectation.
    EXPECT_FALSE(r.revolutionDeclaration || r.numberLockRule || r.strongLockRule || r.stopOfFours ||
                 r.strengBackOfJacks || r.toExpel || r.reverseTitles || r.threeOfTheSpadeRule ||
                 r.passOfSevens || r.discardForTens || r.blindCard || r.finishEnders ||
                 r.passRestriction);
    EXPECT_EQ(r.threeOfTheSpadeRestriction, 0);
    EXPECT_EQ(r.switchingSeats, 0);
    EXPECT_EQ(r.cpuLevel, 1);
    EXPECT_EQ(r.previousTitles, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_FALSE(r.mission.has_value());
    // The view's own defaults are a fresh record's.
    const MatchRules plain;
    EXPECT_EQ(plain.sequenceNum, r.sequenceNum);
    EXPECT_EQ(plain.CardExchange, r.CardExchange);
}

// The values differ from the defaults checked above, so a field that is not carried over shows up
// as its default, for example sequenceNum 3 instead of 2.
TEST(MatchRulesTest, SavedRulesAreReadAsSaved) {
    SaveData::Data d;
    d.sequenceNum = 2;
    d.counterRevolution = 3;
    d.stopOfFours = true;
    d.switchingSeats = 3;  // no longer offered; changes no seats
    // The two computer levels differ to show which one counts: cpuLevel comes out as 13, from
    // cpu1Level.
    d.cpu1Level = 13;
    d.cpu2Level = 2;
    // Four different titles prove the seat order of previousTitles: human, CPU1, CPU2, CPU3.
    d.playerRank = 4;
    d.cpu1Rank = 3;
    d.cpu2Rank = 2;
    d.cpu3Rank = 1;
    const MatchRules r = MatchRules::FromHouseRules(d);
    EXPECT_EQ(r.sequenceNum, 2);
    EXPECT_EQ(r.counterRevolution, 3);
    EXPECT_TRUE(r.stopOfFours);
    EXPECT_EQ(r.switchingSeats, 3);
    EXPECT_EQ(r.cpuLevel, 13);
    EXPECT_TRUE(r.UsesSearchSeats());
    EXPECT_EQ(r.previousTitles, (std::array<int, 4>{4, 3, 2, 1}));
    // Level 13 uses the search seats and 12, one below, does not.
    d.cpu1Level = 12;
    EXPECT_FALSE(MatchRules::FromHouseRules(d).UsesSearchSeats());
}

TEST(MatchRulesTest, JokerCounts) {
    struct Case {
        int sheets, jokers;
    };
    // The count is held between 0 and 2 for both sources: -1 gives 0, and 3 gives 2.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}}) {
        SaveData::Data d;
        d.jokerNumberOfSheets = c.sheets;
        EXPECT_EQ(MatchRules::FromHouseRules(d).JokerCount(), c.jokers) << c.sheets;
        Mst_Mission m;
        m.r_joker = c.sheets;
        EXPECT_EQ(MatchRules::FromMission(m, 2, {}).JokerCount(), c.jokers) << c.sheets;
    }
}

// The mission columns are integers, and just the value 1 turns a rule on. Other nonzero values,
// here 2 and -1, leave it off, so a plain conversion to bool would break this.
TEST(MatchRulesTest, MissionSwitchesAreOnOnlyWhenExactlyOne) {
    for (int v : {0, 1, 2, -1}) {
        Mst_Mission m;
        m.r_number_lock = m.r_strong_lock = m.r_three_of_the_spade = m.r_back_of_jacks =
            m.r_discard_for_tens = m.r_to_expel = m.r_eight_enders = m.r_pass_of_sevens = v;
        const MatchRules r = MatchRules::FromMission(m, 2, {});
        const bool on = v == 1;
        EXPECT_EQ(r.numberLockRule, on);
        EXPECT_EQ(r.strongLockRule, on);
        EXPECT_EQ(r.threeOfTheSpadeRule, on);
        EXPECT_EQ(r.backOfJacks, on);
        EXPECT_EQ(r.discardForTens, on);
        EXPECT_EQ(r.toExpel, on);
        EXPECT_EQ(r.eightEnders, on);
        EXPECT_EQ(r.passOfSevens, on);
    }
}

TEST(MatchRulesTest, MissionFixesEverythingElse) {
    Mst_Mission m;
    m.mission = 5;
    // The titles hold a 0 on purpose: they must arrive as given, neither completed nor renumbered.
    const MatchRules r = MatchRules::FromMission(m, 2, {3, 1, 0, 4});
    EXPECT_EQ(r.sequenceNum, 3);
    EXPECT_FALSE(r.sequenceOverlap);
    EXPECT_TRUE(r.revolution && r.sequenceRevolution && r.includeJoker && r.suitLockRule);
    EXPECT_FALSE(r.revolutionDeclaration || r.stopOfFours || r.strengBackOfJacks ||
                 r.reverseTitles || r.blindCard || r.finishEnders || r.passRestriction);
    EXPECT_EQ(r.counterRevolution, 2);
    EXPECT_EQ(r.pluralityLockRule, 1);
    EXPECT_EQ(r.suitLockRuleNumberOfTimes, 1);
    EXPECT_EQ(r.twoRestriction, 1);
    EXPECT_EQ(r.jokerRestriction, 2);
    EXPECT_EQ(r.threeOfTheSpadeRestriction, 0);
    EXPECT_TRUE(r.eightRestriction && r.sevensNumberOfSheets && r.tensNumberOfSheets);
    EXPECT_EQ(r.start, 1);
    EXPECT_EQ(r.switchingSeats, 0);
    EXPECT_EQ(r.cpuLevel, 13);
    EXPECT_EQ(r.previousTitles, (std::array<int, 4>{3, 1, 0, 4}));
    // An empty optional never equals a number, so this also proves that the mission is set.
    EXPECT_EQ(r.mission, 5);
}

// The saved mode only decides whether cards are exchanged: 0 stays 0, while 1 and 2 both become 2.
TEST(MatchRulesTest, MissionTakesTheSavedCardExchange) {
    const Mst_Mission m;
    EXPECT_EQ(MatchRules::FromMission(m, 0, {}).CardExchange, 0);
    EXPECT_EQ(MatchRules::FromMission(m, 1, {}).CardExchange, 2);  // the same-time exchange
    EXPECT_EQ(MatchRules::FromMission(m, 2, {}).CardExchange, 2);
}

}  // namespace
