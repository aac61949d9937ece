/*
 * Checks the steps that prepare a match before the first play: putting the last titles in order,
 * shuffling with a seeded generator, judging cards and dealt hands, and laying out the deal. The
 * functions work on plain numbers, so no scene or card objects are needed. DealOrder does not move
 * cards but returns a list of steps, each naming a deck index, a seat number and whether it is the
 * last card of the deck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "match/MatchSetup.h"

namespace {

using Titles = std::array<int, 4>;

// Zeros are filled in seat order with the smallest titles not yet held: {3, 0, 0, 0} gives 1, 2
// and 4 to the last three seats. Duplicates already there stay, and a record of all zeros or all
// -1 is left alone.
TEST(MatchSetupTest, TitleCompletion) {
    struct Case {
        Titles saved, completed;
    };
    const Case cases[] = {
        {{0, 2, 3, 4}, {1, 2, 3, 4}},         {{1, 0, 0, 4}, {1, 2, 3, 4}},
        {{1, 2, 3, 0}, {1, 2, 3, 4}},         {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{-1, -1, -1, -1}, {-1, -1, -1, -1}}, {{0, 1, 1, 1}, {2, 1, 1, 1}},
        {{3, 0, 0, 0}, {3, 1, 2, 4}},
    };
    for (const Case& c : cases) EXPECT_EQ(match_setup::CompleteTitles(c.saved), c.completed);
}

// Seats are ranked by ascending value, and equal values keep their seat order. In {-1, 3, -1, 1}
// the two -1 become 1 and 2, the 1 becomes 3 and the 3 becomes 4.
TEST(MatchSetupTest, TitleRenumbering) {
    struct Case {
        Titles in, out;
    };
    const Case cases[] = {
        {{-1, -1, -1, -1}, {1, 2, 3, 4}}, {{2, 2, 2, 2}, {1, 2, 3, 4}},
        {{4, 3, 2, 1}, {4, 3, 2, 1}},     {{0, 0, 0, 0}, {1, 2, 3, 4}},
        {{-1, 3, -1, 1}, {1, 4, 2, 3}},   {{3, 3, 1, 1}, {3, 4, 1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(match_setup::RenumberTitles(c.in), c.out);
}

TEST(MatchSetupTest, ShufflePassIsAPermutationFixedBySeed) {
    std::vector<int> base(54);
    std::iota(base.begin(), base.end(), 0);
    // Each run takes its own copy of the deck and a new generator, since the pass changes both.
    auto run = [&](uint32_t seed) {
        std::vector<int> deck = base;
        ShuffleRandom gen(seed);
        match_setup::ShufflePass(deck, gen);
        return deck;
    };
    auto a = run(12345), b = run(12345), c = run(12346);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, base);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, base);
}

TEST(MatchSetupTest, ShuffleRandomIsPinnedAcrossMachines) {
    // These values pin the generator: a change here changes every seeded game.
    ShuffleRandom gen(42);
    EXPECT_EQ(gen.Next(), 2295856151u);
    EXPECT_EQ(gen.Next(), 571996047u);
    EXPECT_EQ(gen.Next(), 2708586441u);
    ShuffleRandom bounded(7);
    for (int i = 0; i < 1000; ++i) EXPECT_LT(bounded.Below(13), 13u);
    // No number lies below 0, so a bound of 0 has to give 0 as a special case.
    EXPECT_EQ(bounded.Below(0), 0u);
    EXPECT_EQ(bounded.Below(1), 0u);
}

TEST(MatchSetupTest, BadLastCards) {
    for (int num = 1; num <= 15; ++num)
        EXPECT_EQ(match_setup::IsBadLastCard(num), num == 1 || num >= 14) << num;
}

// Each pair is a card's num and suit. Goal 9 needs a card of suit 1, and a joker carrying that
// suit counts. Goals 5 and 6 accept four cards of num 5, but for goal 5 a joker does not stand in
// for the fourth.
TEST(MatchSetupTest, MissionDealConditions) {
    using Cards = std::vector<std::pair<int, int>>;
    Cards noHeart = {{1, 0}, {2, 2}, {3, 3}};
    Cards jokerCarryingHeart = {{1, 0}, {14, 1}};
    Cards fourSevens = {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {9, 0}};
    Cards threeSevensAndJoker = {{5, 0}, {5, 1}, {5, 2}, {14, 3}};
    EXPECT_FALSE(match_setup::MissionDealConditionMet(9, noHeart));
    EXPECT_TRUE(match_setup::MissionDealConditionMet(9, jokerCarryingHeart));
    EXPECT_TRUE(match_setup::MissionDealConditionMet(10, noHeart));
    EXPECT_TRUE(match_setup::MissionDealConditionMet(11, noHeart));
    EXPECT_TRUE(match_setup::MissionDealConditionMet(12, noHeart));
    EXPECT_FALSE(match_setup::MissionDealConditionMet(12, jokerCarryingHeart));
    EXPECT_TRUE(match_setup::MissionDealConditionMet(5, fourSevens));
    EXPECT_TRUE(match_setup::MissionDealConditionMet(6, fourSevens));
    EXPECT_FALSE(match_setup::MissionDealConditionMet(5, threeSevensAndJoker));
    for (int goal : {1, 2, 3, 4, 7, 8, 13, 0, 99})
        EXPECT_TRUE(match_setup::MissionDealConditionMet(goal, noHeart)) << goal;
}

TEST(MatchSetupTest, DealOrderByDeckSize) {
    // Seat numbers start at 1, so slot 0 is unused here.
    const std::array<bool, 5> all{false, true, true, true, true};
    for (size_t size : {52u, 53u, 54u}) {
        SCOPED_TRACE(size);
        auto steps = match_setup::DealOrder(size, all, false);
        ASSERT_EQ(steps.size(), size);
        std::array<int, 5> perSeat{};
        std::set<size_t> used;
        for (const auto& s : steps) {
            ++perSeat[static_cast<size_t>(s.seatNumber)];
            used.insert(s.deckIndex);
            EXPECT_EQ(s.last, s.deckIndex == size - 1);
        }
        EXPECT_EQ(used.size(), size);
        // Cards beyond 52 go on round the table: the 53rd to seat 1, the 54th to seat 2.
        EXPECT_EQ(perSeat[1], size >= 53 ? 14 : 13);
        EXPECT_EQ(perSeat[2], size >= 54 ? 14 : 13);
        EXPECT_EQ(perSeat[3], 13);
        EXPECT_EQ(perSeat[4], 13);
        EXPECT_EQ(steps.back().deckIndex, size - 1);
    }
    auto steps = match_setup::DealOrder(52, all, false);
    for (size_t i = 0; i < 13; ++i) EXPECT_EQ(steps[i * 4].deckIndex, i * 4);  // seat 1: 0, 4, ...
    EXPECT_EQ(steps[51].seatNumber, 4);
}

TEST(MatchSetupTest, BlindCardsLeaveTheGame) {
    const std::array<bool, 5> all{false, true, true, true, true};
    auto steps = match_setup::DealOrder(54, all, true);
    ASSERT_EQ(steps.size(), 54u);
    // With the blind rule the two cards after the 52nd go to seat number 0, which is no player,
    // yet the final one still carries the last mark.
    EXPECT_EQ(steps[52].seatNumber, 0);
    EXPECT_EQ(steps[53].seatNumber, 0);
    EXPECT_FALSE(steps[52].last);
    EXPECT_TRUE(steps[53].last);
}

TEST(MatchSetupTest, MissingSeatNumberTakesNoCard) {
    const std::array<bool, 5> noThree{false, true, true, false, true};
    auto steps = match_setup::DealOrder(52, noThree, false);
    ASSERT_EQ(steps.size(), 39u);
    for (const auto& s : steps) EXPECT_NE(s.seatNumber, 3);
    // The absent seat uses up no deck index: 13 rounds of three seats take 0 to 38. Index 51 is
    // never reached, so no step is marked last.
    EXPECT_EQ(steps.back().deckIndex, 38u);
    EXPECT_FALSE(steps.back().last);
}

}  // namespace
