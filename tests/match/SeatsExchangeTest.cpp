// Seat switching by the last game's titles and the card exchange in every mode, on the real
// match scenes with their computer seats.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/CpuRules.h"
#include "match/GameCPU.h"
#include "tests/match/MissionSupport.h"
#include "tests/match/support/Table.h"

namespace {

using namespace matchtest;
using Turn = match::Turn;

using Hand = std::vector<Face>;

Hand Sorted(Hand h) {
    std::sort(h.begin(), h.end());
    return h;
}
// `h` without the faces of `out` (one each).
Hand Without(Hand h, const Hand& out) {
    for (const Face& f : out) {
        auto it = std::find(h.begin(), h.end(), f);
        if (it != h.end()) h.erase(it);
    }
    return h;
}
Hand With(Hand h, const Hand& in) {
    h.insert(h.end(), in.begin(), in.end());
    return Sorted(h);
}
// The n strongest (the last of the sorted hand), strongest first.
Hand Strongest(const Hand& h, int n) {
    Hand s = Sorted(h);
    Hand out(s.rbegin(), s.rbegin() + std::min<long>(n, static_cast<long>(s.size())));
    return out;
}
// What a plain computer seat gives away from `h` (the weakest, 8s kept under the eight-stop).
Hand PlainChoice(const Hand& h, int n) {
    const Hand s = Sorted(h);
    std::vector<field_rules::CardValue> values;
    for (const Face& f : s) values.push_back({f.num, static_cast<int>(f.suit)});
    Hand out;
    for (int k : cpu_rules::SelectExtraCards(values, false, true, n))
        out.push_back(s[static_cast<size_t>(k)]);
    return out;
}

class SeatsExchangeTest : public TableTest {
protected:
    // Loads "Stage" with the last game's titles of the human, CPU1, CPU2 and CPU3.
    void Load(std::array<int, 4> titles, const std::function<void(SaveData::Data&)>& rules,
              const std::string& scene = "Stage") {
        SaveData::Data& d = Record();
        d.playerRank = titles[0];
        d.cpu1Rank = titles[1];
        d.cpu2Rank = titles[2];
        d.cpu3Rank = titles[3];
        if (rules) rules(d);
        LoadMatch(scene, 4321);
    }
    std::array<Hand, 4> Hands() const {
        std::array<Hand, 4> out;
        for (int i = 0; i < 4; ++i)
            out[static_cast<size_t>(i)] = Faces(seat(static_cast<Turn>(i))->hand);
        return out;
    }
    int SeatWithTitle(int title) const {
        for (int i = 0; i < 4; ++i)
            if (seat(static_cast<Turn>(i))->oldrank == title) return i;
        return -1;
    }
    bool HumanPrompted() const {
        return gm->phase() == GameMode::ChangeCard &&
               gm->player->messageMode == GamePlayer::MessageMode::CardChange;
    }
    bool Playing() const {
        return gm->phase() == GameMode::Game && !gm->animationFlag && gm->turnLight->activeSelf();
    }
    // The human confirms `faces` on its exchange prompt.
    void HumanGives(const Hand& faces) {
        GamePlayer* human = gm->player.get();
        human->selectCard = Cards(Turn::Player, faces);
        human->RigntButton();
    }
};

// ---- seat switching ----

struct SwitchCase {
    int rule;
    int P;
    std::array<int, 3> placesGet;  // the titles places 1, 2, 3 take
};

TEST_F(SeatsExchangeTest, SeatsSwitchByTheTable) {
    const std::vector<SwitchCase> cases = {
        {1, 1, {2, 3, 4}}, {1, 2, {3, 4, 1}}, {1, 3, {4, 1, 2}}, {1, 4, {1, 2, 3}},
        {2, 1, {4, 3, 2}}, {2, 2, {1, 4, 3}}, {2, 3, {2, 1, 4}}, {2, 4, {3, 2, 1}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE("rule " + std::to_string(c.rule) + ", human " + std::to_string(c.P));
        FreshRuntime();
        // The computer seats hold the other titles in descending order.
        std::vector<int> others;
        for (int t = 4; t >= 1; --t)
            if (t != c.P) others.push_back(t);
        Load({c.P, others[0], others[1], others[2]}, [&](SaveData::Data& d) {
            d.switchingSeats = c.rule;
            d.CardExchange = 0;
        });
        std::map<int, std::string> nameOfTitle;
        for (int k = 1; k <= 3; ++k)
            nameOfTitle[seat(static_cast<Turn>(k))->oldrank] = "CPU" + std::to_string(k);
        ASSERT_TRUE(RunUntil([&] { return !seat(Turn::CPU1)->hand.empty(); }, 400));
        for (int k = 1; k <= 3; ++k) {
            GamePlayer* place = seat(static_cast<Turn>(k));
            const int title = c.placesGet[static_cast<size_t>(k - 1)];
            EXPECT_EQ(place->oldrank, title) << k;
            EXPECT_EQ(place->playerName, nameOfTitle[title]) << k;
            EXPECT_EQ(place->nameLabel->text, nameOfTitle[title]) << k;
            EXPECT_EQ(place->seat, k + 1);
        }
        // The plates are back at their places.
        EXPECT_FLOAT_EQ(seat(Turn::CPU2)->nameObj->transform()->localPosition().x, 2);
        EXPECT_FLOAT_EQ(seat(Turn::CPU2)->nameObj->transform()->localPosition().y, 285);
    }
}

TEST_F(SeatsExchangeTest, ATwoSeatSwapWaitsForBothPlates) {
    // Human grand millionaire, rule 1: places want 2, 3, 4; CPU1 and CPU2 hold 3 and 2.
    Load({1, 3, 2, 4}, [](SaveData::Data& d) {
        d.switchingSeats = 1;
        d.CardExchange = 0;
    });
    ASSERT_TRUE(RunUntil([&] { return gm->countswitchingseats > 0; }, 400));
    EXPECT_EQ(gm->countswitchingseats, 2);
    EXPECT_EQ(seat(Turn::CPU1)->movesheat, 2);
    EXPECT_EQ(seat(Turn::CPU2)->movesheat, 1);
    EXPECT_EQ(seat(Turn::CPU3)->movesheat, -1);
    EXPECT_TRUE(seat(Turn::CPU1)->hand.empty());
    ASSERT_TRUE(RunUntil([&] { return !seat(Turn::CPU1)->hand.empty(); }, 100));
    EXPECT_EQ(gm->countswitchingseats, 0);
    EXPECT_EQ(seat(Turn::CPU1)->oldrank, 2);
    EXPECT_EQ(seat(Turn::CPU2)->oldrank, 3);
}

TEST_F(SeatsExchangeTest, WhenSeatsAreInPlaceAlreadyTheDealFollowsTheLogo) {
    // Human millionaire, rule 1: places want 3, 4, 1, and the seats hold them already.
    Load({2, 3, 4, 1}, [](SaveData::Data& d) {
        d.switchingSeats = 1;
        d.CardExchange = 0;
    });
    Frames(1);
    EXPECT_TRUE(seat(Turn::CPU1)->hand.empty());
    EXPECT_EQ(gm->phase(), GameMode::LogoAnimation);
    EXPECT_EQ(gm->switchingSeatsLogo->spriteName,
              GameManager::LogoSpriteName(GameManager::SwitchingSwatsSpriteName::SwithingSeats));
    EXPECT_TRUE(gm->switchingSeatsLogo->spriteName.ends_with("_10"));
    ASSERT_TRUE(RunUntil([&] { return !seat(Turn::CPU1)->hand.empty(); }, 400));
    EXPECT_EQ(gm->countswitchingseats, -1);
    EXPECT_EQ(seat(Turn::CPU1)->oldrank, 3);
    // In order already (titles 2, 3, 4 at seats 2, 3, 4): no switching at all.
    FreshRuntime();
    Load({1, 2, 3, 4}, [](SaveData::Data& d) {
        d.switchingSeats = 1;
        d.CardExchange = 0;
    });
    Frames(1);
    EXPECT_FALSE(seat(Turn::CPU1)->hand.empty());
}

// ---- card exchange ----

TEST_F(SeatsExchangeTest, NoExchangeWithTheRuleOff) {
    Load({1, 2, 3, 4}, [](SaveData::Data& d) { d.CardExchange = 0; });
    Frames(1);
    const auto before = Hands();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 2000));
    EXPECT_EQ(Hands(), before);
}

TEST_F(SeatsExchangeTest, AnExtremeNeedyHumanGivesItsStrongestWithoutAPrompt) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        FreshRuntime();
        Load({4, 1, 2, 3}, [&](SaveData::Data& d) { d.CardExchange = mode; });
        Frames(1);
        const auto before = Hands();
        ASSERT_TRUE(RunUntil([&] { return Playing(); }, 2000));
        EXPECT_NE(gm->player->messageMode, GamePlayer::MessageMode::CardChange);
        // The grand millionaire (CPU1) chose among its own cards before receiving.
        const Hand toHuman = PlainChoice(before[1], 2);
        const Hand fromHuman = Strongest(before[0], 2);
        EXPECT_EQ(Faces(gm->player->hand), With(Without(before[0], fromHuman), toHuman));
        EXPECT_EQ(Faces(seat(Turn::CPU1)->hand), With(Without(before[1], toHuman), fromHuman));
        // The needy (CPU3) and the millionaire (CPU2) exchange one card.
        const Hand up = Strongest(before[3], 1), down = PlainChoice(before[2], 1);
        EXPECT_EQ(Faces(seat(Turn::CPU2)->hand), With(Without(before[2], down), up));
        EXPECT_EQ(Faces(seat(Turn::CPU3)->hand), With(Without(before[3], up), down));
    }
}

TEST_F(SeatsExchangeTest, AGrandMillionaireHumanReceivesFirstAfterGetting) {
    Load({1, 2, 3, 4}, [](SaveData::Data& d) { d.CardExchange = 1; });
    Frames(1);
    const auto before = Hands();
    ASSERT_TRUE(RunUntil([&] { return HumanPrompted(); }, 2000));
    EXPECT_EQ(gm->player->selectCardNum, 2);
    // Before choosing, the human holds the extreme needy's two strongest, and the other pair
    // has exchanged.
    const Hand received = Strongest(before[3], 2);
    EXPECT_EQ(Faces(gm->player->hand), With(before[0], received));
    const Hand up = Strongest(before[2], 1), down = PlainChoice(before[1], 1);
    EXPECT_EQ(Faces(seat(Turn::CPU1)->hand), With(Without(before[1], down), up));
    // The human gives two back.
    const Hand gives = {before[0][0], before[0][1]};
    HumanGives(gives);
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 2000));
    EXPECT_EQ(Faces(seat(Turn::CPU3)->hand), With(Without(before[3], received), gives));
    EXPECT_EQ(Faces(gm->player->hand), With(Without(before[0], gives), received));
}

TEST_F(SeatsExchangeTest, AtTheSameTimeTheHumanChoosesBeforeReceiving) {
    Load({1, 2, 3, 4}, [](SaveData::Data& d) { d.CardExchange = 2; });
    Frames(1);
    const auto before = Hands();
    ASSERT_TRUE(RunUntil([&] { return HumanPrompted(); }, 2000));
    EXPECT_EQ(Hands(), before);
    // The human gives its two strongest: what is stronger than the partner's own strongest
    // comes straight back.
    const Hand gives = Strongest(before[0], 2);
    HumanGives(gives);
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 2000));
    const Hand partnerGot = With(before[3], gives);
    const Hand back = Strongest(partnerGot, 2);
    EXPECT_EQ(Faces(gm->player->hand), With(Without(before[0], gives), back));
    EXPECT_EQ(Faces(seat(Turn::CPU3)->hand), Sorted(Without(partnerGot, back)));
    // The other pair exchanged after the human's confirmation.
    const Hand up = Strongest(before[2], 1), down = PlainChoice(before[1], 1);
    EXPECT_EQ(Faces(seat(Turn::CPU2)->hand), With(Without(before[2], up), down));
}

TEST_F(SeatsExchangeTest, AMillionaireHumanExchangesOneCard) {
    Load({2, 1, 3, 4}, [](SaveData::Data& d) { d.CardExchange = 1; });
    Frames(1);
    const auto before = Hands();
    ASSERT_TRUE(RunUntil([&] { return HumanPrompted(); }, 2000));
    EXPECT_EQ(gm->player->selectCardNum, 1);
    const Hand received = Strongest(before[2], 1);
    EXPECT_EQ(Faces(gm->player->hand), With(before[0], received));
    // The extreme needy and the grand millionaire exchanged two.
    const Hand up = Strongest(before[3], 2), down = PlainChoice(before[1], 2);
    EXPECT_EQ(Faces(seat(Turn::CPU1)->hand), With(Without(before[1], down), up));
    HumanGives({before[0][0]});
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 2000));
    EXPECT_EQ(Faces(seat(Turn::CPU2)->hand), With(Without(before[2], received), {before[0][0]}));
}

TEST_F(SeatsExchangeTest, TheDailyMissionAlwaysExchangesAtTheSameTime) {
    Record();
    StartMission(1, 2, 3, 4);
    Load(
        {-1, -1, -1, -1}, [](SaveData::Data& d) { d.CardExchange = 1; }, "DailyMissionGame");
    Frames(1);
    const auto before = Hands();
    ASSERT_TRUE(RunUntil([&] { return HumanPrompted(); }, 2000));
    // Nothing received before the human has chosen.
    EXPECT_EQ(Hands(), before);
    HumanGives({before[0][0], before[0][1]});
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 2000));
    EXPECT_EQ(gm->player->hand.size(), before[0].size());
}

}  // namespace
