/*
 * Checks how a saved record and a seed turn into a running match on the built scene. Most tests
 * fill the record first, then load the scene and step frames, because the settings are read from
 * the record as the match opens; they then inspect the controller's seats, deck, field and turn.
 * Where the deal itself matters, two helpers rebuild the expected deck and hands from the same
 * seed, so the result is compared with plain values. Tests that play several matches ask for a
 * fresh runtime before each one.
 */
#include "ui/TouchMessage.h"
// The free match's opening on the real "Stage" scene: wake, deck, shuffle, deal, first turn,
#include "ui/TouchMessage.h"
// start logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match/GameCPU.h"
#include "match/HandLayout.h"
#include "match/MatchSetup.h"
#include "modes/StageModeManager.h"
#include "scenes/StageScene.h"
#include "tests/match/MatchTestSupport.h"
#include "ui/TouchMessage.h"

namespace {

using namespace matchtest;
using Turn = match::Turn;

// The deck order the controller deals for a seed: the same shuffle passes over plain values.
std::vector<Face> ShuffledDeck(int seed, int jokers) {
    std::vector<Face> deck;
    // Numbers run from 1 to 13 within a suit, and 1 stands for the three: index 0 is number 1 of
    // suit 0, index 14 is number 2 of suit 1. Jokers follow as 14 and 15.
    for (int i = 0; i < 52; ++i) deck.push_back({i % 13 + 1, static_cast<Suit>(i / 13)});
    for (int j = 0; j < jokers; ++j) deck.push_back({14 + j, Suit::Spade});
    ShuffleRandom gen(static_cast<uint32_t>(seed));
    // A rejected order is shuffled again with the generator as it stands, not reseeded. The number
    // of passes therefore depends on the seed, and this loop must stop on the same condition as
    // the controller's or the two decks part ways.
    do {
        match_setup::ShufflePass(deck, gen);
    } while (match_setup::IsBadLastCard(deck.back().num));
    return deck;
}

// The cards of seat number `number` (1..4) in a deal of `deck` without blind cards.
std::vector<Face> ExpectedHand(const std::vector<Face>& deck, int number) {
    std::vector<Face> hand;
    // Seat 2, for instance, takes indices 1, 5, 9 up to 49, which makes 13 cards. The bound is 52
    // rather than the deck size because the leftovers follow their own rule below.
    for (size_t i = static_cast<size_t>(number - 1); i < 52; i += 4) hand.push_back(deck[i]);
    // The 53rd card goes to seat 1 and the 54th to seat 2, giving hands of 14, 14, 13 and 13 with
    // two jokers.
    if (number == 1 && deck.size() > 52) hand.push_back(deck[52]);
    if (number == 2 && deck.size() > 53) hand.push_back(deck[53]);
    // Hands in the game are kept sorted, so the expected one must be sorted too before a direct
    // comparison.
    std::sort(hand.begin(), hand.end());
    return hand;
}

// Shared fixture for the tests below. They rely on Seats() listing the human first and then CPU1
// to CPU3, so that an index into it can be cast to a Turn.
class StageSceneTest : public MatchTest {
protected:
    ServiceRecorder sounds;
    std::vector<GamePlayer*> Seats() const { return gm->Seats(); }
    int CardsInHands() const {
        int n = 0;
        for (GamePlayer* s : Seats()) n += static_cast<int>(s->hand.size());
        return n;
    }
};

TEST_F(StageSceneTest, SceneIsRegisteredWithItsSeats) {
    EXPECT_TRUE(engine::SceneManager::IsRegistered("Stage"));
    LoadStage();
    EXPECT_NE(engine::FindObjectOfType<StageModeManager>(), nullptr);
    EXPECT_EQ(gm->stageModeManager.get(), engine::FindObjectOfType<StageModeManager>());
    // Seat numbers count from 1 while Turn counts from 0, so the seat at index 2 has number 3 and
    // turn value 2.
    const int numbers[] = {1, 2, 3, 4};
    for (size_t i = 0; i < 4; ++i) {
        GamePlayer* s = Seats()[i];
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->seat, numbers[i]);
        EXPECT_EQ(s->myTurn, static_cast<Turn>(i));
        EXPECT_NE(s->handobj.get(), nullptr);
        EXPECT_NE(s->nameObj.get(), nullptr);
    }
    EXPECT_NE(gm->player->messageWindow.get(), nullptr);
    EXPECT_EQ(gm->animationList.size(), 20u);
    EXPECT_EQ(gm->animationList[14]->gameObject()->name(), "LogoEffectAnimation");
    EXPECT_TRUE(gm->animationList[14]->HasClip("LogoEffectAnimation"));
}

TEST_F(StageSceneTest, ComputerLevelChoosesTheSeats) {
    // The levels sit on both sides of the boundary: 12 is the last that gets plain GameCPU seats,
    // 13 the first that gets GameCPU2.
    for (int level : {1, 12, 13, 16}) {
        SCOPED_TRACE(level);
        FreshRuntime();
        Record().cpu1Level = level;
        Record().cpu2Level = 5;  // not read
        LoadStage();
        Frames(1);
        const bool search = level > 12;
        for (GamePlayer* cpu : {gm->cpu1.get(), gm->cpu2.get(), gm->cpu3.get()}) {
            ASSERT_NE(cpu, nullptr);
            EXPECT_EQ(dynamic_cast<GameCPU2*>(cpu) != nullptr, search);
            // This holds for both kinds of seat, since a GameCPU2 is also a GameCPU. Only the
            // check above tells them apart.
            EXPECT_NE(dynamic_cast<GameCPU*>(cpu), nullptr);
            EXPECT_EQ(cpu->cpuLevel, level);
            EXPECT_EQ(cpu->hand.size(), 13u);
        }
        EXPECT_EQ(gm->cpu1->gameObject()->name(), "CPU1");
        EXPECT_EQ(gm->cpu3->gameObject()->name(), "CPU3");
        // One human and three computers. Seats of the unused set left in the scene would raise the
        // count.
        EXPECT_EQ(rt->FindObjectsOfType<GamePlayer>(true).size(), 4u);
        // The seats of the other set are gone, and references to them read absent.
        if (!search) {
            for (auto* ref : {&gm->cpu1high, &gm->cpu2high, &gm->cpu3high})
                EXPECT_EQ(ref->get(), nullptr);
        }
    }
}

TEST_F(StageSceneTest, ReferencesToDestroyedSeatsReadAbsent) {
    engine::Ref<GamePlayer> plain;
    // The builder is wrapped so that the test can keep the reference to cpu1 as the scene first
    // sets it. Level 14 then makes the controller put another seat in that place.
    engine::SceneManager::Register("StageProbe", [&](engine::Scene& s) {
        scenes::BuildStageScene(s);
        plain = engine::FindObjectOfType<GameManager>()->cpu1;
    });
    Record().cpu1Level = 14;
    Record();
    ASSERT_TRUE(rt->LoadScene("StageProbe", engine::LoadSceneMode::Single));
    Frames(1);
    gm = engine::FindObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_NE(gm->cpu1.get(), nullptr);
    EXPECT_NE(plain.get(), gm->cpu1.get());
    // The old seat is only required to be gone after this further frame; before it, the test asks
    // just that the two references differ.
    Frames(1);
    EXPECT_EQ(plain.get(), nullptr);
    EXPECT_FALSE(plain);
}

// Missing titles (0 or -1) and duplicates are resolved into a full set of 1 to 4. Four equal
// titles fall back to seat order, while a valid set such as 4, 3, 2, 1 is left as it is.
TEST_F(StageSceneTest, PreviousTitlesCompletedAndRenumbered) {
    struct Case {
        std::array<int, 4> saved, titles;
    };
    const Case cases[] = {
        {{-1, -1, -1, -1}, {1, 2, 3, 4}}, {{0, 2, 3, 4}, {1, 2, 3, 4}},
        {{1, 0, 0, 4}, {1, 2, 3, 4}},     {{1, 2, 3, 0}, {1, 2, 3, 4}},
        {{0, 0, 0, 0}, {1, 2, 3, 4}},     {{2, 2, 2, 2}, {1, 2, 3, 4}},
        {{4, 3, 2, 1}, {4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        FreshRuntime();
        SaveData::Data& r = Record();
        r.playerRank = c.saved[0];
        r.cpu1Rank = c.saved[1];
        r.cpu2Rank = c.saved[2];
        r.cpu3Rank = c.saved[3];
        LoadStage();
        std::array<int, 4> got{};
        // Read before any frame has run, so the titles must already be settled by the time the
        // scene has loaded.
        for (size_t i = 0; i < 4; ++i) got[i] = Seats()[i]->oldrank;
        EXPECT_EQ(got, c.titles) << c.saved[0] << c.saved[1] << c.saved[2] << c.saved[3];
    }
    // The seats show them on their plates when they start.
    Frames(1);
    // The runtime still holds the last case, 4, 3, 2, 1: the human has title 4 and CPU3 title 1,
    // which is why their frames differ.
    EXPECT_EQ(gm->player->frameSprite->spriteName, "name_frame_e_jp");
    EXPECT_EQ(gm->cpu3->frameSprite->spriteName, "name_frame_g_jp");
    EXPECT_EQ(gm->cpu1->nameLabel->text, "CPU1");
}

TEST_F(StageSceneTest, DeckSizesAndTheDeal) {
    struct Case {
        int sheets;
        size_t deck;
        std::array<size_t, 4> hands;
        Turn lastTo;
    };
    // Sheet counts outside 0 to 2 are clamped: -1 deals like 0 and 3 like 2. The last column is
    // the seat that receives the final card, so 53 cards end at the human and 54 at CPU1.
    const Case cases[] = {
        {-1, 52, {13, 13, 13, 13}, Turn::CPU3},  {0, 52, {13, 13, 13, 13}, Turn::CPU3},
        {1, 53, {14, 13, 13, 13}, Turn::Player}, {2, 54, {14, 14, 13, 13}, Turn::CPU1},
        {3, 54, {14, 14, 13, 13}, Turn::CPU1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheets);
        FreshRuntime();
        Record().jokerNumberOfSheets = c.sheets;
        LoadStage(77);
        Frames(1);  // start: deck, shuffle, deal
        ASSERT_EQ(gm->cardDeck.size(), c.deck);
        EXPECT_EQ(gm->count, static_cast<int>(c.deck));
        EXPECT_FALSE(gm->cardBase->gameObject()->activeSelf());
        EXPECT_EQ(static_cast<size_t>(std::count_if(
                      gm->cardDeck.begin(), gm->cardDeck.end(),
                      [](auto& card) { return card->gameObject()->name() == "Card_Joker"; })),
                  c.deck - 52);
        // A search from position 0 backwards can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(gm->cardDeck.front()->gameObject()->name().rfind("Card_", 0), 0u);
        // Counted over all four hands, to show that exactly one card carries the flag as well as
        // that it lies in the right seat.
        int lastDeal = 0;
        for (size_t i = 0; i < 4; ++i) {
            GamePlayer* s = Seats()[i];
            EXPECT_EQ(s->hand.size(), c.hands[i]);
            for (auto& card : s->hand) {
                EXPECT_EQ(card->openFlag, i == 0);  // face up only for the human
                EXPECT_EQ(card->player.get(), s);
                EXPECT_EQ(card->transform()->parent(), s->handobj->transform());
                if (card->lastDeal) {
                    ++lastDeal;
                    EXPECT_EQ(static_cast<Turn>(i), c.lastTo);
                }
            }
            const std::vector<Face> faces = Faces(s->hand);
            EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
        }
        EXPECT_EQ(lastDeal, 1);
        EXPECT_TRUE(gm->field.empty());
    }
}

TEST_F(StageSceneTest, SeatNumberOneTakesEveryFourthCardAndTheFirstLeftover) {
    for (int jokers : {0, 2}) {
        FreshRuntime();
        Record().jokerNumberOfSheets = jokers;
        LoadStage(4242);
        Frames(1);
        // Built apart from the scene, so a change to the number or order of random draws in the
        // controller's shuffle shows up here.
        const std::vector<Face> deck = ShuffledDeck(4242, jokers);
        for (int number = 1; number <= 4; ++number)
            EXPECT_EQ(Faces(Seats()[static_cast<size_t>(number - 1)]->hand),
                      ExpectedHand(deck, number))
                << "seat number " << number << ", jokers " << jokers;
    }
}

TEST_F(StageSceneTest, ShuffleNeverEndsOnAThreeOrAJoker) {
    LoadStage();
    Frames(1);
    // A deck of 3s and jokers but for a handful of cards, shuffled under several seeds.
    for (int seed : {1, 2, 3, 99, -7}) {
        // Refilled for each seed because the last shuffle moved the cards. Only six nines may end
        // the deck, so a single pass would usually leave a three (1) or a joker (14) at the bottom
        // and the retry has to work.
        for (size_t i = 0; i < gm->cardDeck.size(); ++i) {
            gm->cardDeck[i]->num = i < 6 ? 9 : (i % 2 ? 1 : 14);
            gm->cardDeck[i]->suit = Suit::Heart;
        }
        GameManager::seed = seed;
        gm->Shulle();
        EXPECT_EQ(gm->cardDeck.back()->num, 9) << seed;
    }
    // The same seed gives the same order.
    auto byCreation = [](auto& a, auto& b) {
        return a->gameObject()->instanceId() < b->gameObject()->instanceId();
    };
    std::vector<Card*> first, second;
    for (auto* order : {&first, &second}) {
        // The shuffle works on the deck's present order, so both runs must start from the same
        // one; creation order serves as that. Faces repeat here, so the cards are compared by
        // pointer.
        std::sort(gm->cardDeck.begin(), gm->cardDeck.end(), byCreation);
        GameManager::seed = 5;
        gm->Shulle();
        for (auto& c : gm->cardDeck) order->push_back(c.get());
    }
    EXPECT_EQ(first, second);
}

TEST_F(StageSceneTest, FirstPlayerForEveryStartRule) {
    // The start rule indexes this list: 0 asks for the holder of the three of diamonds, 1 hearts,
    // 2 spades, 3 clubs. Rule 4 looks at the previous titles instead of a card.
    const Suit suits[] = {Suit::Diamond, Suit::Heart, Suit::Spade, Suit::Club};
    for (int start = 0; start <= 4; ++start) {
        SCOPED_TRACE(start);
        FreshRuntime();
        Record().start = start;
        LoadStage(31337);
        Frames(1);
        Turn expected = Turn::Player;
        if (start == 4) {
            expected = Turn::CPU3;  // a fresh record: CPU3 is the last game's extreme needy
        } else {
            for (size_t i = 0; i < 4; ++i)
                for (auto& c : Seats()[i]->hand)
                    if (c->num == 1 && c->suit == suits[start]) expected = static_cast<Turn>(i);
        }
        EXPECT_EQ(gm->turn, expected);
    }
}

TEST_F(StageSceneTest, StartCardOutOfTheGameKeepsTheTurn) {
    // Find a seed whose blind cards hold the three of diamonds (not as the last card).
    int seed = 0;
    for (int s = 1; s < 5000 && !seed; ++s) {
        const std::vector<Face> deck = ShuffledDeck(s, 2);
        // With two jokers the blind cards are indices 52 and 53. A three can never be last, so
        // only index 52 can hold it.
        if (deck[52] == D(1)) seed = s;
    }
    ASSERT_NE(seed, 0);
    Record().jokerNumberOfSheets = 2;
    Record().blindCard = true;
    Record().start = 0;
    LoadStage(seed);
    Frames(1);
    // No hand holds the start card, so the turn stays at its initial value, the human.
    EXPECT_EQ(gm->turn, Turn::Player);
    ASSERT_EQ(gm->field.size(), 2u);
    EXPECT_EQ(gm->field[0]->num, 1);
    EXPECT_EQ(gm->field[0]->suit, Suit::Diamond);
}

TEST_F(StageSceneTest, BlindCardsLeaveFaceDownAndTheLastOneStartsTheGame) {
    Record().jokerNumberOfSheets = 2;
    Record().blindCard = true;
    Record().CardExchange = 0;
    LoadStage(2024);
    Frames(1);
    ASSERT_EQ(gm->field.size(), 2u);
    // Two of the 54 cards are set aside, so the leftovers that would make hands of 14 are not
    // dealt.
    for (GamePlayer* s : Seats()) EXPECT_EQ(s->hand.size(), 13u);
    for (auto& c : gm->field) {
        EXPECT_FALSE(c->openFlag);
        // Blind cards are assigned to the human although they are in no hand; their parent below
        // is the table's, not a hand object.
        EXPECT_EQ(c->player.get(), gm->player.get());
        EXPECT_EQ(c->transform()->parent(), gm->cardBase->transform()->parent());
    }
    EXPECT_FALSE(gm->field[0]->lastDeal);
    EXPECT_TRUE(gm->field[1]->lastDeal);
    // No logo until the second blind card has reached the pile (about 3.5 s).
    EXPECT_TRUE(RunUntil([&] { return gm->animationFlag; }, 400));
    EXPECT_GT(engine::Time::time(), 3.4f);
    EXPECT_LT(engine::Time::time(), 3.6f);
    for (auto& c : gm->field) {
        EXPECT_NEAR(c->transform()->position().x, Card::kDiscardPileX, 1e-5f);
        EXPECT_NEAR(c->transform()->position().y, Card::kDiscardPileY, 1e-5f);
        EXPECT_EQ(c->sprite->spriteName, "r1");
    }
}

TEST_F(StageSceneTest, SeededGameRunsToThePlayWithTheRightSeatOnTurn) {
    auto runOnce = [&](int seed) {
        FreshRuntime();
        Record().CardExchange = 0;  // the opening without the exchange of cards
        LoadStage(seed);
        // Emptied before each run so that the counts below belong to this match alone.
        sounds = ServiceRecorder{};
        sounds.Install();
        EXPECT_EQ(gm->phase(), GameMode::Ready);
        EXPECT_TRUE(RunToPlay());
        EXPECT_EQ(gm->phase(), GameMode::Game);
        // The three of hearts leads (a fresh record's rule).
        Turn holder = Turn::MAX;
        for (size_t i = 0; i < 4; ++i)
            for (auto& c : Seats()[i]->hand)
                if (c->num == 1 && c->suit == Suit::Heart) holder = static_cast<Turn>(i);
        EXPECT_EQ(gm->turn, holder);
        const engine::Vector3 lights[] = {{0, -296, 0}, {-309, 93, 0}, {0, 447, 0}, {275, 81, 0}};
        EXPECT_EQ(gm->turnLight->transform()->localPosition(), lights[static_cast<int>(holder)]);
        EXPECT_FALSE(gm->animationList[14]->gameObject()->activeSelf());
        EXPECT_EQ(gm->SwitchingSwatsSprite->spriteName, "logo_effect_jp_8");
        // Deal and start logo; with the exchange off there is no exchange logo.
        EXPECT_EQ(sounds.Count(MatchServices::SoundType::DealCard), 1);
        EXPECT_EQ(sounds.Count(MatchServices::SoundType::Effect), 0);
        EXPECT_EQ(sounds.Count(MatchServices::SoundType::ChangeCard), 0);
        EXPECT_EQ(sounds.Count(MatchServices::SoundType::BattleStart), 1);
        // Every hand rests in its fan, the human's face up.
        for (GamePlayer* s : Seats()) {
            const int n = static_cast<int>(s->hand.size());
            // The fan tables take the hand size and a position counted from 1, while the hand
            // itself is indexed from 0.
            for (int k = 1; k <= n; ++k) {
                Card* c = s->hand[static_cast<size_t>(k - 1)].get();
                EXPECT_EQ(c->transform()->localPosition(), *HandPosition::Find(n, k));
                // Angles are compared modulo a full turn: 355 against -5 differs by 360, which the
                // remainder brings to 0.
                EXPECT_NEAR(
                    std::remainder(
                        c->transform()->localEulerAngles().z - HandRotation::Find(n, k)->z, 360.0f),
                    0.0f, 1e-3f);
                EXPECT_FALSE(c->moveToFlag || c->rotateToFlag || c->lastDeal);
            }
        }
        EXPECT_EQ(gm->player->hand[0]->sprite->spriteName, gm->player->hand[0]->FaceSpriteName());
        EXPECT_EQ(gm->cpu1->hand[0]->sprite->spriteName, "r1");
        std::vector<std::vector<Face>> hands;
        for (GamePlayer* s : Seats()) hands.push_back(Faces(s->hand));
        // The frame count is returned too, so equal seeds must give the same timing as well as the
        // same hands. For different seeds only the hands are compared, as the timing may agree.
        return std::make_pair(hands, engine::Time::frameCount());
    };
    auto a = runOnce(123456);
    auto b = runOnce(123456);
    auto c = runOnce(654321);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.first, c.first);
}

TEST_F(StageSceneTest, NewSeedForEveryMatchFromTheEngineSource) {
    Record();
    GameManager::random = true;
    rt->random().InitState(99);
    ASSERT_TRUE(rt->LoadScene("Stage", engine::LoadSceneMode::Single));
    // The engine source is seeded once, before the first load, and not again before the second, so
    // the second match draws a later value from it.
    Frames(2);
    const int first = GameManager::seed;
    // The flag must survive the first match, or the next would reuse the old seed.
    EXPECT_TRUE(GameManager::random);
    ASSERT_TRUE(rt->LoadScene("Stage", engine::LoadSceneMode::Single));
    Frames(2);
    EXPECT_NE(GameManager::seed, first);
}

}  // namespace

TEST_F(StageSceneTest, TheHumanButtonsCallTheSeatByName) {
    LoadStage();
    // The handlers are looked up by their text, so the spelling here, "RigntButton" included, must
    // stay the same as the name the seat answers to and the one set in the scene.
    for (auto [button, handler] : {std::pair{gm->player->rightButton.get(), "RigntButton"},
                                   std::pair{gm->player->leftButton.get(), "LeftButton"}}) {
        ASSERT_NE(button, nullptr);
        auto* touch = button->gameObject()->GetComponent<TouchMessage>();
        ASSERT_NE(touch, nullptr);
        // A single receiver means that one press reaches the seat once.
        ASSERT_EQ(touch->sendObjects.size(), 1u);
        EXPECT_EQ(touch->sendObjects[0].sendObject.get(), gm->player->gameObject());
        EXPECT_EQ(touch->sendObjects[0].methodName, handler);
        EXPECT_TRUE(gm->player->AnswersMessage(handler));
    }
}
