// What the table shows of the trick and the effects: the background and state badges, the
// tint of the revolution colour, the logos in English, the blind cards on the table, and the
// faces of cards passed on after sevens.
#include <engine/Prefs.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "match/RevolutionColor.h"
#include "tests/match/support/Table.h"

namespace {

using namespace matchtest;
using Turn = match::Turn;

class TableDisplayTest : public TableTest {
protected:
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    std::vector<int> Ranks() const {
        std::vector<int> out;
        for (GamePlayer* s : gm->Seats()) out.push_back(s->rank);
        return out;
    }
};

TEST_F(TableDisplayTest, BadgesAndBackgroundFollowTheTrickState) {
    Open(TableRules());
    SetHands({{S(3), S(10)}, {}, {}, {}});
    Frames(1);
    EXPECT_EQ(gm->backGround->spriteName, "bg_game_1");
    EXPECT_FALSE(Shown(gm->trumpLight));
    Trick({.outNumber = 1,
           .standardNumber = 5,
           .sequenceFlag = -1,
           .revolution = true,
           .backOfJacksCount = 1,
           .clubHold = true,
           .numberLock = true},
          {C(5)});
    Frames(1);
    EXPECT_EQ(gm->backGround->spriteName, "bg_game_2");
    EXPECT_TRUE(Shown(gm->revolutionLogo));
    EXPECT_TRUE(Shown(gm->trumpLight));
    EXPECT_TRUE(Shown(gm->numberLockRuleLogo));
    EXPECT_TRUE(Shown(gm->backOfJacksLogo));
    EXPECT_TRUE(Shown(gm->suitLockRuleLogo));
    EXPECT_TRUE(Shown(gm->lockCloverLogo));
    EXPECT_FALSE(Shown(gm->lockHeartLogo));
    gm->DashField(false);
    gm->revolution = false;
    gm->backOfJacksCount = 0;
    Frames(1);
    for (auto* badge : {&gm->revolutionLogo, &gm->numberLockRuleLogo, &gm->suitLockRuleLogo,
                        &gm->lockCloverLogo, &gm->backOfJacksLogo, &gm->trumpLight})
        EXPECT_FALSE(Shown(*badge));
}

TEST_F(TableDisplayTest, RevolutionColourTintsItsWidgets) {
    Open(TableRules());
    auto* go = engine::GameObject::Create("Tinted");
    auto* sprite = go->AddComponent<engine::UISprite>();
    auto* tint = go->AddComponent<RevolutionColor>();
    tint->gameManager = gm;
    tint->sprite = sprite;
    tint->normalColor = {1, 1, 1, 1};
    tint->revolutionColor = {1, 0, 0, 1};
    Frames(2);
    EXPECT_EQ(sprite->color, (engine::Color{1, 1, 1, 1}));
    gm->revolution = true;
    Frames(1);
    EXPECT_EQ(sprite->color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(TableDisplayTest, EnglishTextLanguageShowsTheEnglishLogos) {
    Open(TableRules());
    engine::Prefs::SetInt(MatchServices::kTextLanguageKey, 1);
    SetHands({{S(7), H(7), D(7), C(7), S(6), S(10)}, {}, {}, {}});
    ASSERT_TRUE(Apply(Turn::Player, {S(7), H(7), D(7), C(7)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"RevolutionEnAnimation"}));
    ASSERT_EQ(gm->turn, Turn::CPU1);
    gm->DashField(false);
    gm->SetPhase(GameMode::Game);
    SetHands({{S(6), S(10)}, {}, {}, {}}, Turn::Player);
    ASSERT_TRUE(Apply(Turn::Player, {S(6)}));
    EXPECT_EQ(Settle(), (std::vector<std::string>{"LogoEffectAnimation:logo_effect_en_4"}));
}

TEST_F(TableDisplayTest, BlindCardsLieOnTheTableUntilTheFirstClear) {
    Open(TableRules([](MatchRules& r) {
        r.blindCard = true;
        r.jokerNumberOfSheets = 2;
    }));
    ASSERT_EQ(gm->field.size(), 2u);
    EXPECT_EQ(gm->outNumber, 0);
    EXPECT_EQ(LostCards(), "");
    gm->DashField(false);
    EXPECT_TRUE(gm->field.empty());
    EXPECT_EQ(gm->discarded.size(), 2u);
    EXPECT_EQ(LostCards(), "");
}

TEST_F(TableDisplayTest, SevenPassToTheHumanTurnsTheCardsUpAndSortsTheHand) {
    Open(TableRules([](MatchRules& r) { r.passOfSevens = true; }));
    SetHands({{S(12), D(1)}, {}, {}, {S(5), H(5), C(13), C(2), C(11)}}, Turn::CPU3);
    ASSERT_TRUE(Apply(Turn::CPU3, {S(5), H(5)}));
    Settle();
    // CPU3 passes two cards on to the human, the next seat with cards.
    ASSERT_EQ(seat(Turn::CPU3)->messageMode, GamePlayer::MessageMode::PassOfSevens);
    Select(Turn::CPU3, {C(13), C(2)});
    seat(Turn::CPU3)->RigntButton();
    Settle();
    EXPECT_EQ(Faces(seat(Turn::Player)->hand), (std::vector<Face>{D(1), C(2), S(12), C(13)}));
    for (const auto& c : seat(Turn::Player)->hand) {
        EXPECT_TRUE(c->openFlag);
        EXPECT_EQ(c->player.get(), seat(Turn::Player));
    }
    EXPECT_EQ(LostCards(), "");
}

TEST_F(TableDisplayTest, SevenPassToAComputerSeatKeepsTheCardsDown) {
    Open(TableRules([](MatchRules& r) { r.passOfSevens = true; }));
    SetHands({{S(5), S(12), D(1)}, {}, {}, {}});
    ASSERT_TRUE(Apply(Turn::Player, {S(5)}));
    Settle();
    Select(Turn::Player, {D(1)});
    PressPlay(Turn::Player);
    Settle();
    GamePlayer* cpu1 = seat(Turn::CPU1);
    ASSERT_EQ(cpu1->hand.size(), 4u);
    for (const auto& c : cpu1->hand) EXPECT_FALSE(c->openFlag);
}

// While a seven-pass or a ten-discard waits for the human's choice, the turn light stands at
// the human's seat (not at the seat the turn has gone on to); after the choice it goes there.
TEST_F(TableDisplayTest, TheTurnLightShowsWhoThePromptWaitsFor) {
    struct Case {
        const char* name;
        std::function<void(MatchRules&)> rule;
        std::vector<Face> hand, played, chosen;
    };
    const Case cases[] = {
        // The table counts faces from the 3 up: 5 is the seven, 8 the ten.
        {"seven-pass",
         [](MatchRules& r) { r.passOfSevens = true; },
         {S(5), S(12), D(1)},
         {S(5)},
         {D(1)}},
        {"ten-discard",
         [](MatchRules& r) { r.discardForTens = true; },
         {S(8), S(12), D(1)},
         {S(8)},
         {D(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(QuietRules(c.rule));
        SetHands({c.hand, {}, {}, {}});
        engine::GameObject* light = gm->turnLight.get();
        ASSERT_NE(light, nullptr);
        auto at = [&](Turn t) {
            const engine::Vector3 p = light->transform()->localPosition();
            const engine::Vector3 want = gm->TurnLightPosition(t);
            return std::abs(p.x - want.x) < 0.5f && std::abs(p.y - want.y) < 0.5f;
        };
        ASSERT_TRUE(Apply(Turn::Player, c.played));
        Settle();
        GamePlayer* human = seat(Turn::Player);
        ASSERT_TRUE(human->messageMode == GamePlayer::MessageMode::PassOfSevens ||
                    human->messageMode == GamePlayer::MessageMode::Discardfortens);
        ASSERT_NE(gm->turn, Turn::Player);  // the turn has gone on; the prompt is the human's
        EXPECT_TRUE(Until(
            "the light at the human's seat", [&] { return at(Turn::Player); }, 200));
        Select(Turn::Player, c.chosen);
        PressPlay(Turn::Player);
        Settle();
        EXPECT_TRUE(Until(
            "the light at the seat on turn", [&] { return at(gm->turn); }, 200));
    }
}

TEST_F(TableDisplayTest, ReversalAlsoOverwritesTheTitleOfASeatThatWentOutBefore) {
    Open(QuietRules([](MatchRules& r) {
        r.reverseTitles = true;
        r.previousTitles = {4, 1, 2, 3};
    }));
    SetHands({{S(3)}, {C(4), C(10)}, {D(13)}, {H(7), H(11)}}, Turn::CPU2);
    // CPU2 goes out on a 2 (a foul finish: the worst title); then, on a fresh table, the
    // human, last game's extreme needy, finishes first.
    ASSERT_TRUE(Apply(Turn::CPU2, {D(13)}));
    Settle();
    ASSERT_EQ(seat(Turn::CPU2)->rank, 4);
    gm->DashField(false);
    gm->SetPhase(GameMode::Game);
    gm->turn = Turn::Player;
    ASSERT_TRUE(Apply(Turn::Player, {S(3)}));
    Settle();
    EXPECT_EQ(gm->phase(), GameMode::Result);
    EXPECT_EQ(Ranks(), (std::vector<int>{1, 4, 3, 2}));
}

}  // namespace
