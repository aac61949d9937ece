// What the human can play: taps on the human's seat by tables of hands and tricks (among them
// the plays the rules allowed that no order of taps could make); over many random positions
// and rule sets, the test of a whole selection (field_rules::Admit) agrees with the taps both
// ways; and the taps of the statement are those of the real seat on a match table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>

#include "match/FieldRules.h"
#include "match/HumanTaps.h"
#include "tests/match/CardValues.h"
#include "tests/match/MatchTestSupport.h"
#include "tests/match/support/Table.h"

namespace {

using namespace cardvalues;
using field_rules::Play;

constexpr int k4 = 2, k5 = 3, k6 = 4, k7 = 5, k8 = 6, k9 = 7, k10 = 8, kQ = 10, kK = 11, kA = 12;
constexpr int k2 = 13;
const CardValue kJoker1 = {14, field_rules::kSpade};
const CardValue kJoker2 = {15, field_rules::kSpade};

std::string Names(const Play& cards) {
    static const char* const kFaces[] = {"3",  "4", "5", "6", "7", "8", "9",
                                         "10", "J", "Q", "K", "A", "2"};
    std::string out;
    for (CardValue c : cards) {
        if (!out.empty()) out += " ";
        if (c.num >= 14)
            out += c.num == 14 ? "JK1" : "JK2";
        else
            out += std::string(1, "SHDC"[c.suit]) + kFaces[c.num - 1];
    }
    return out;
}

struct TapCase {
    const char* name;
    Play hand;
    Play taps;
    TrickState trick;
    MatchRules rules;
    Play selected;  // what the taps leave selected (sorted)
    bool lit;       // and whether the play button is lit
};

class Taps : public ::testing::TestWithParam<TapCase> {};

TEST_P(Taps, LeaveTheSelectionAndTheButton) {
    const TapCase& k = GetParam();
    const match::TapOutcome o = match::Tap(k.hand, k.taps, k.trick, k.rules);
    EXPECT_EQ(Names(o.selected), Names(k.selected));
    EXPECT_EQ(o.lit, k.lit);
    // What the taps light is a play the rules allow, and one the human can play.
    if (o.lit) {
        EXPECT_TRUE(field_rules::Admit(k.hand, o.selected, k.trick, k.rules).fits());
        EXPECT_TRUE(match::HumanCanPlay(k.hand, o.selected, k.trick, k.rules));
    }
}

MatchRules StopOfFours() {
    MatchRules r;
    r.stopOfFours = true;
    return r;
}
MatchRules Whatever() {
    MatchRules r;
    r.counterRevolution = 3;
    return r;
}
TrickState EightStopOnRun() {
    // D6 D7 D8 on the table: one 8, the stop takes two cards.
    TrickState t = Runs(3, k8);
    t.eightEnders = true;
    t.eightsOnField = 1;
    return t;
}
TrickState AfterRevolutionInTrick(TrickState t) {
    t.counterRevolution = true;
    return t;
}

const Play kStopHand = {s(k4), h(k4), c(k7), d(k10), kJoker1};
const Play kRunHand = {d(k7), d(k10), s(kQ), d(kQ), s(kK), kJoker1, kJoker2};

const TapCase kTaps[] = {
    // The stop of fours against an eight-stop on a run of three: the automatic completion used
    // to fill the selection up to the trick's three cards (S4 H4 JK1, never lit); it fills up
    // to the stop's two cards.
    {"StopOfFoursFirstTapSelectsOneFour",
     kStopHand,
     {s(k4)},
     EightStopOnRun(),
     StopOfFours(),
     {s(k4)},
     false},
    {"StopOfFoursTwoFours",
     kStopHand,
     {s(k4), h(k4)},
     EightStopOnRun(),
     StopOfFours(),
     {s(k4), h(k4)},
     true},
    {"StopOfFoursFourAndJoker",
     kStopHand,
     {h(k4), kJoker1},
     EightStopOnRun(),
     StopOfFours(),
     {h(k4), kJoker1},
     true},
    {"StopOfFoursCompletesToTheStopsCount",
     {s(k4), h(k4), c(k7)},
     {s(k4)},
     With(Sets(1, k8),
          [](TrickState& t) {
              t.eightEnders = true;
              t.eightsOnField = 1;
          }),
     StopOfFours(),
     {s(k4), h(k4)},
     true},
    // A run of three with one joker while the hand holds both: the run completion used to pull
    // in the second joker (SQ SK JK1 JK2, a run of four that can revolt).
    {"RunOfThreeWithOneJoker",
     kRunHand,
     {s(kQ), s(kK), kJoker1},
     Lead(),
     Rules(),
     {s(kQ), s(kK), kJoker1},
     true},
    {"RunOfThreeJokerFirst",
     kRunHand,
     {kJoker1, s(kQ), s(kK)},
     Lead(),
     Rules(),
     {s(kQ), s(kK), kJoker1},
     true},
    {"RunOfThreeTheSecondJoker",
     kRunHand,
     {kJoker2, s(kK), s(kQ)},
     Lead(),
     Rules(),
     {s(kQ), s(kK), kJoker2},
     true},
    {"RunOfFourWithBothJokers",
     kRunHand,
     {s(kQ), s(kK), kJoker1, kJoker2},
     Lead(),
     Rules(),
     {s(kQ), s(kK), kJoker1, kJoker2},
     true},
    // A gap is filled by the joker the player selected, not the first joker of the hand.
    {"GapFilledByTheSelectedJoker",
     {s(kQ), s(kA), kJoker1, kJoker2},
     {kJoker2, s(kQ), s(kA)},
     Lead(),
     Rules(),
     {s(kQ), s(kA), kJoker2},
     true},
    {"GapFilledByTheFirstJoker",
     {s(kQ), s(kA), kJoker1, kJoker2},
     {s(kQ), s(kA)},
     Lead(),
     Rules(),
     {s(kQ), s(kA), kJoker1},
     true},
    // The "whatever" counter-revolution: after a revolution in this trick a run of four needs
    // no strength, and the marking used to keep its weak cards unmarked.
    {"WhateverRunOfFour",
     {h(k4), h(k5), h(k6), h(k7), c(k2)},
     {h(k4), h(k5), h(k6), h(k7)},
     AfterRevolutionInTrick(Runs(4, kA)),
     Whatever(),
     {h(k4), h(k5), h(k6), h(k7)},
     true},
    {"WeakRunOfFourWithoutTheFlag",
     {h(k4), h(k5), h(k6), h(k7), c(k2)},
     {h(k4)},
     Runs(4, kA),
     Whatever(),
     {},
     false},
    // A pair: the second card of the number is pressed by the completion.
    {"PairCompletes", {d(k9), h(k9), s(k5)}, {d(k9)}, Sets(2, k6), Rules(), {h(k9), d(k9)}, true},
    // A tap on a selected card sends the selection back.
    {"TapOnSelectedClears", {d(k9), h(k9), s(k5)}, {s(k5), s(k5)}, Lead(), Rules(), {}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, Taps, ::testing::ValuesIn(kTaps), CaseName());

// ---- Admit and the taps agree ----

struct Position {
    Play hand;
    TrickState trick;
    MatchRules rules;
};

std::string Describe(const Position& p) {
    std::ostringstream o;
    const TrickState& t = p.trick;
    o << "hand " << Names(p.hand) << "; trick out " << t.outNumber << " standard "
      << t.standardNumber << " shape " << t.sequenceFlag << " rev " << t.revolution << " jb "
      << t.backOfJacksCount << " crflag " << t.counterRevolution << " eights " << t.eightEnders
      << "/" << t.eightsOnField << " holds " << t.spadeHold << t.heartHold << t.diamondHold
      << t.clubHold << " numlock " << t.numberLock << "; rules seq " << p.rules.sequenceNum
      << " stop4 " << p.rules.stopOfFours << " cr " << p.rules.counterRevolution << " s3 "
      << p.rules.threeOfTheSpadeRule;
    return o.str();
}

Position RandomPosition(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](int percent) { return pick(1, 100) <= percent; };
    Position p;
    p.rules.sequenceNum = chance(50) ? 2 : 3;
    p.rules.stopOfFours = chance(40);
    p.rules.counterRevolution = pick(0, 3);
    p.rules.threeOfTheSpadeRule = chance(40);

    // A hand of 3 to 10 cards; dense in a few numbers and suits now and then, so that sets and
    // runs come often.
    std::vector<CardValue> deck;
    const bool narrow = chance(50);
    const int lo = narrow ? pick(1, 8) : 1, hi = narrow ? std::min(13, lo + 5) : 13;
    for (int n = lo; n <= hi; ++n)
        for (int suit = 0; suit < 4; ++suit) deck.push_back({n, suit});
    std::shuffle(deck.begin(), deck.end(), rng);
    const int size = pick(3, 10);
    const int jokers = std::min(size, pick(0, 2));
    for (int j = 0; j < jokers; ++j) p.hand.push_back({14 + j, field_rules::kSpade});
    for (int i = 0; static_cast<int>(p.hand.size()) < size; ++i)
        p.hand.push_back(deck[static_cast<size_t>(i)]);

    TrickState& t = p.trick;
    const int shape = pick(0, 9);
    if (shape < 3) return p;  // leading
    const bool runs = shape >= 7;
    t.outNumber = runs ? pick(2, 5) : pick(1, 4);
    t.sequenceFlag = runs ? 1 : -1;
    t.standardNumber = pick(1, 13);
    if (!runs && t.outNumber == 1 && chance(10)) t.standardNumber = 14;
    t.revolution = chance(25);
    t.backOfJacksCount = chance(15) ? 1 : 0;
    if (chance(20)) t.SetHold(pick(0, 3), true);
    if (chance(8)) t.SetHold(pick(0, 3), true);
    t.numberLock = chance(10);
    if (p.rules.stopOfFours && chance(25)) {
        t.eightEnders = true;
        t.eightsOnField = pick(1, 3);
    }
    if (p.rules.counterRevolution == 3 && t.outNumber >= 4 && chance(50))
        t.counterRevolution = true;
    return p;
}

TEST(HumanTaps, AgreeWithAdmitOverRandomPositions) {
    std::mt19937 rng(20261228);
    const int kPositions = std::getenv("DAIFUGO_TAP_POSITIONS")
                               ? std::atoi(std::getenv("DAIFUGO_TAP_POSITIONS"))
                               : 3000;
    int admitted = 0, disagreements = 0;
    std::string first;
    for (int n = 0; n < kPositions; ++n) {
        const Position p = RandomPosition(rng);
        const Play hand = field_rules::Sorted(p.hand);
        const std::vector<uint64_t> human = match::HumanPlays(hand, p.trick, p.rules);
        const uint64_t all = (uint64_t{1} << hand.size()) - 1;
        for (uint64_t mask = 1; mask <= all; ++mask) {
            Play play;
            for (size_t i = 0; i < hand.size(); ++i)
                if (mask & (uint64_t{1} << i)) play.push_back(hand[i]);
            const bool byRules = field_rules::Admit(hand, play, p.trick, p.rules).fits();
            const bool byTaps = std::binary_search(human.begin(), human.end(), mask);
            admitted += byRules;
            if (byRules == byTaps) continue;
            ++disagreements;
            if (first.empty())
                first = Describe(p) + "; play " + Names(play) +
                        (byRules ? ": admitted, no taps make it" : ": taps make it, not admitted") +
                        " (" +
                        field_rules::MisfitName(
                            field_rules::Admit(hand, play, p.trick, p.rules).misfit) +
                        ")";
        }
    }
    std::cout << kPositions << " positions, " << admitted << " plays admitted\n";
    EXPECT_EQ(disagreements, 0) << "first: " << first;
    EXPECT_GT(admitted, kPositions);  // the positions hold plays to agree on
}

// ---- the statement's taps are the seat's ----

class SeatTaps : public matchtest::TableTest {
protected:
    static matchtest::Face FaceOf(CardValue c) { return {c.num, static_cast<Card::Suit>(c.suit)}; }
    GamePlayer* human() const { return gm->player.get(); }
    Card* InHand(CardValue v) const {
        for (const auto& c : human()->hand)
            if (c->num == v.num && (IsJokerValue(v) || static_cast<int>(c->suit) == v.suit))
                return c.get();
        return nullptr;
    }
    static bool IsJokerValue(CardValue v) { return field_rules::IsJoker(v); }
    // Frames until every card of the hand is down or lifted, as its lift says, and a frame
    // changes nothing.
    ::testing::AssertionResult SettleHand() {
        auto still = [&] {
            for (const auto& c : human()->hand) {
                const float y = c->sprite->transform()->localPosition().y;
                if (!(c->chachFlag ? y == Card::kLiftY : y == 0)) return false;
            }
            return true;
        };
        for (int round = 0; round < 8; ++round) {
            if (auto r = Until("the hand's cards to settle", still, 400); !r) return r;
            const GamePlayer::CardList before = human()->selectCard;
            Frames(1);
            if (before == human()->selectCard && still()) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the selection kept changing";
    }
    Play Selected() const {
        Play out;
        for (const auto& c : human()->selectCard)
            out.push_back({c->num, static_cast<int>(c->suit)});
        return field_rules::Sorted(out);
    }
};

TEST_F(SeatTaps, TheSeatEndsWhereTheStatementSays) {
    std::mt19937 rng(33);
    int compared = 0;
    for (int set = 0; set < 40; ++set) {
        Position first = RandomPosition(rng);
        MatchRules rules = matchtest::TableRules([&](MatchRules& r) {
            r.sequenceNum = first.rules.sequenceNum;
            r.stopOfFours = first.rules.stopOfFours;
            r.counterRevolution = first.rules.counterRevolution;
            r.threeOfTheSpadeRule = first.rules.threeOfTheSpadeRule;
            r.jokerNumberOfSheets = 2;
        });
        Open(rules);
        for (int n = 0; n < 25; ++n) {
            Position p = RandomPosition(rng);
            std::vector<matchtest::Face> hand;
            for (CardValue c : p.hand) hand.push_back(FaceOf(c));
            // The 8s on the table are cards the hand does not hold.
            std::vector<matchtest::Face> eights;
            for (int suit = 0; suit < 4 && static_cast<int>(eights.size()) < p.trick.eightsOnField;
                 ++suit)
                if (std::find(p.hand.begin(), p.hand.end(), CardValue{k8, suit}) == p.hand.end())
                    eights.push_back({k8, static_cast<Card::Suit>(suit)});
            SetHands({hand, {}, {}, {}}, match::Turn::Player, eights);
            Trick(p.trick, eights);
            const TrickState trick = gm->Trick();
            for (const auto& c : human()->hand) {
                c->activeFlag = true;
                c->sequenceFlag = false;
            }
            ASSERT_TRUE(SettleHand());
            // Up to four taps on cards of the hand.
            Play taps;
            const int count = std::uniform_int_distribution<int>(1, 4)(rng);
            for (int t = 0; t < count; ++t)
                taps.push_back(
                    p.hand[std::uniform_int_distribution<size_t>(0, p.hand.size() - 1)(rng)]);
            for (CardValue v : taps) {
                Card* c = InHand(v);
                ASSERT_NE(c, nullptr);
                c->OnPress(true);
                c->OnPress(false);
                ASSERT_TRUE(SettleHand());
            }
            const match::TapOutcome model = match::Tap(p.hand, taps, trick, gm->rules());
            const Position shown{p.hand, trick, gm->rules()};
            EXPECT_EQ(Names(Selected()), Names(model.selected))
                << Describe(shown) << "; taps " << Names(taps);
            EXPECT_EQ(human()->rightButton->color == GamePlayer::kWhite, model.lit)
                << Describe(shown) << "; taps " << Names(taps);
            // The next position starts with every card down.
            human()->selectCard.clear();
            for (const auto& c : gm->cardDeck) {
                c->chachFlag = false;
                if (c->sprite) c->sprite->transform()->SetLocalPosition({0, 0, 0});
            }
            ++compared;
        }
    }
    EXPECT_EQ(compared, 1000);
}

// A run of five spades on the table; the hand's marked hearts (K, A, 2 and the joker: the
// marking counts the gap from the 10 as bridged while the hand holds a joker) and the cards the
// marking takes around a selected ace make no run. A tap on the ace used to have the seat press
// the other four for the player every frame, each press replacing the selection, with a burst
// of select sounds; it settles in the frame after the tap, where the statement says, with the
// tap's one sound.
TEST_F(SeatTaps, AFollowedRunWhoseMarksAreNoRunSettlesAtOnce) {
    Open(matchtest::TableRules([](MatchRules& r) { r.jokerNumberOfSheets = 1; }));
    const Play hand = {h(k10), d(k10), h(kK), h(kA), h(k2), kJoker1};
    std::vector<matchtest::Face> faces, table;
    for (CardValue c : hand) faces.push_back(FaceOf(c));
    for (int n = k8; n <= kQ; ++n) table.push_back({n, Card::Suit::Spade});
    SetHands({faces, {}, {}, {}}, match::Turn::Player, table);
    TrickState run;
    run.outNumber = 5;
    run.sequenceFlag = 1;
    run.standardNumber = k8;
    Trick(run, table);
    for (const auto& c : human()->hand) {
        c->activeFlag = true;
        c->sequenceFlag = false;
    }
    ASSERT_TRUE(SettleHand());
    matchtest::ServiceRecorder sounds;
    sounds.Install();
    Card* ace = InHand(h(kA));
    ASSERT_NE(ace, nullptr);
    ace->OnPress(true);
    ace->OnPress(false);
    Frames(1);
    const Play afterOneFrame = Selected();
    ASSERT_TRUE(SettleHand());
    EXPECT_EQ(Names(Selected()), Names(afterOneFrame));
    EXPECT_LE(sounds.Count(MatchServices::SoundType::SelectCard), 1);
    const match::TapOutcome model = match::Tap(hand, Play{h(kA)}, gm->Trick(), gm->rules());
    EXPECT_EQ(Names(Selected()), Names(model.selected));
    EXPECT_FALSE(model.lit);
    EXPECT_FALSE(
        match::HumanCanPlay(hand, Play{h(kK), h(kA), h(k2), kJoker1}, gm->Trick(), gm->rules()));
}

}  // namespace
