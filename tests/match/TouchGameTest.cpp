// Whole games in which the human plays only through the pointer, against scripted seats: a
// touch on a card that is not marked selects nothing, every selection the controller accepts
// reaches the table, and every play that reaches it is legal: it fits the trick and keeps the
// suit and number locks.
#include <engine/Tween.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "tests/match/PointerScript.h"
#include "tests/match/support/Table.h"

namespace {

using namespace matchtest;
using field_rules::CardValue;

class TouchGameTest : public TableTest {
protected:
    // The human's turn: one touch on an unmarked card, then the scripted choice tapped card
    // by card and dragged to the table; a pass when the touches cannot build it.
    void HumanTurn() {
        GamePlayer* human = gm->player.get();
        pointer.Aim(human);
        Frames(1);
        if (Card* unmarked = FirstUnmarked(human)) {
            pointer.TapCard(unmarked);
            Frames(10);
            EXPECT_TRUE(human->selectCard.empty()) << "an unmarked card was selected";
            ++unmarkedTouches;
        }
        const field_rules::Play choice = ScriptedChoice(*human, *gm);
        for (CardValue v : choice) {
            Card* c = HandCard(human, v);
            if (!c || c->chachFlag || InSelection(human, c)) continue;  // completed for us
            if (!c->activeFlag) break;  // the marks refuse this combination
            pointer.Select(c);
        }
        Frames(2);

        const match::MarkTrick before = human->CurrentTrick();
        const size_t handBefore = human->hand.size();
        std::vector<CardValue> played;
        for (const auto& c : human->selectCard)
            played.push_back({c->num, static_cast<int>(c->suit)});
        const bool accepted = !human->selectCard.empty() &&
                              gm->CheckField(human, GamePlayer::CardList(human->selectCard));
        const GamePlayer::CardList dropped = human->selectCard;
        // Up from beside the hand: the per-frame step plays above its drop line.
        if (!human->selectCard.empty()) {
            pointer.Drag(pointer.Nowhere(), 0, 260);
            if (accepted) {
                EXPECT_TRUE(Until(
                    "the accepted play to leave the hand",
                    [&] { return human->hand.size() + played.size() == handBefore; }, 60));
            } else {
                Frames(10);  // a refused drop: nothing leaves the hand meanwhile
            }
        }
        if (accepted) {
            ++plays;
            EXPECT_EQ(human->hand.size() + played.size(), handBefore) << "an accepted play stayed";
            ExpectLegal(played, before);
            // The dropped cards lie on the table where the play button sends cards.
            EXPECT_TRUE(Until(
                "the dropped cards to land",
                [&] {
                    for (const auto& c : dropped)
                        if (c && (c->moveToFlag || engine::Tween::IsRunning(c->gameObject())))
                            return false;
                    return true;
                },
                60));
            for (size_t i = 0; i < dropped.size(); ++i) {
                Card* c = dropped[i].get();
                if (!c ||
                    std::find(gm->field.begin(), gm->field.end(), dropped[i]) == gm->field.end())
                    continue;  // the table was cleared meanwhile
                if (c->transform()->parent() != human->handobj->transform()) continue;
                const engine::Vector3 at = c->transform()->localPosition();
                EXPECT_NEAR(at.x, 20.0f * static_cast<float>(i) - 20.0f, 0.5f);
                EXPECT_NEAR(at.y, 319.0f, 0.5f);
            }
            return;
        }
        EXPECT_EQ(human->hand.size(), handBefore);
        if (!human->selectCard.empty()) {
            pointer.TapCard(human->selectCard.front().get());  // lower it again
            Frames(10);
        }
        if (gm->outNumber >= 1) {
            human->LeftButton();
        } else {
            // Leading cannot pass: the weakest single card goes by the button.
            human->selectCard = {human->hand.front()};
            human->RigntButton();
        }
    }

    // A play that reached the table fits the trick before it and keeps its locks.
    void ExpectLegal(const std::vector<CardValue>& play, const match::MarkTrick& t) {
        EXPECT_TRUE(field_rules::Fits(play, t, gm->rules())) << Describe(play);
        if (t.outNumber <= 0 || (t.eightEnders && gm->rules().stopOfFours)) return;
        if (t.standardNumber > 13 && t.outNumber == 1) return;  // the spade 3 on a lone joker
        const bool singleOrRun = t.outNumber == 1 || t.sequenceFlag == 1;
        int lockSuit = -1;
        for (int suit : {0, 1, 3, 2})
            if (lockSuit < 0 && t.Locked(suit)) lockSuit = suit;
        for (CardValue v : play) {
            if (field_rules::IsJoker(v)) continue;
            if (singleOrRun && lockSuit >= 0) {
                EXPECT_EQ(v.suit, lockSuit) << "suit lock broken by " << Describe(play);
            }
            if (t.numberLock && t.sequenceFlag != 1) {
                EXPECT_EQ(v.num, t.standardNumber + (t.Reversed() ? -1 : 1))
                    << "number lock broken by " << Describe(play);
            }
        }
    }

    static std::string Describe(const std::vector<CardValue>& play) {
        std::string s;
        for (CardValue v : play) s += std::to_string(v.num) + "/" + std::to_string(v.suit) + " ";
        return s;
    }
    static Card* FirstUnmarked(GamePlayer* seat) {
        for (auto& c : seat->hand)
            if (!c->activeFlag) return c.get();
        return nullptr;
    }
    static Card* HandCard(GamePlayer* seat, CardValue v) {
        for (auto& c : seat->hand)
            if (c->num == v.num && static_cast<int>(c->suit) == v.suit) return c.get();
        return nullptr;
    }
    static bool InSelection(GamePlayer* seat, const Card* c) {
        return std::any_of(seat->selectCard.begin(), seat->selectCard.end(),
                           [&](const auto& r) { return r.get() == c; });
    }

    void PlayToEnd(int maxDecisions = 1500) {
        for (int i = 0; i < maxDecisions; ++i) {
            ASSERT_EQ(LostCards(), "");
            const Decision d = Next();
            if (d.kind == Decision::Kind::Over) return;
            ASSERT_NE(d.kind, Decision::Kind::None) << "the table waits for nobody";
            if (d.kind == Decision::Kind::Play && d.seat == gm->player.get()) {
                HumanTurn();
                continue;
            }
            // The scripted choice knows the field rules but not the locks: a seat whose
            // choice the marks keep refusing passes.
            const auto state = std::make_tuple(d.seat, d.seat->hand.size(), gm->field.size());
            if (d.kind == Decision::Kind::Play && state == lastScripted && gm->outNumber >= 1) {
                d.seat->selectCard.clear();
                d.seat->LeftButton();
                continue;
            }
            lastScripted = state;
            PlayScripted(d);
        }
        FAIL() << "no end after " << maxDecisions << " decisions";
    }

    PointerScript pointer{[this](int n) { Frames(n); }};
    std::tuple<GamePlayer*, size_t, size_t> lastScripted{};
    int plays = 0;
    int unmarkedTouches = 0;
};

struct RuleCase {
    const char* name;
    std::function<void(MatchRules&)> change;
};

TEST_F(TouchGameTest, TheHumanPlaysWholeGamesByTouchAlone) {
    const RuleCase cases[] = {
        {"defaults", [](MatchRules&) {}},
        {"locks",
         [](MatchRules& r) {
             r.numberLockRule = true;
             r.strongLockRule = true;
             r.pluralityLockRule = 2;
         }},
        {"stop of fours, spade 3, two jokers, runs of two",
         [](MatchRules& r) {
             r.stopOfFours = true;
             r.threeOfTheSpadeRule = true;
             r.jokerNumberOfSheets = 2;
             r.sequenceNum = 2;
         }},
        {"counter-revolution whatever, strong eleven-back",
         [](MatchRules& r) {
             r.counterRevolution = 3;
             r.strengBackOfJacks = true;
             r.jokerNumberOfSheets = 2;
         }},
    };
    for (const RuleCase& c : cases) {
        for (int seed : {3, 1234}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(seed);
            FreshRuntime();
            MatchRules rules;
            rules.CardExchange = 0;
            c.change(rules);
            Open(rules, seed);
            FlightsOnly();
            PlayToEnd();
            EXPECT_EQ(gm->phase(), GameMode::Result);
            EXPECT_EQ(LostCards(), "");
        }
    }
    EXPECT_GT(plays, 20);
    EXPECT_GT(unmarkedTouches, 10);
}

}  // namespace
