// The daily rewards on the title screen against the local server: the login bonus greets the
// first start of a day and offers the roulette.
#include "shop/GiftWindow.h"
#include "shop/LoginBonus.h"
#include "shop/RouletteManager.h"
#include "tests/net/NetTestSupport.h"

namespace {

class TitleRewardsTest : public nettest::NetTest {};

TEST_F(TitleRewardsTest, FirstStartOfTheDayShowsTheBonusAndOffersTheRoulette) {
    ReachTitle();
    auto bonuses = engine::FindObjectsOfType<LoginBonus>(true);
    ASSERT_EQ(bonuses.size(), 1u);
    LoginBonus* b = bonuses[0];
    ASSERT_TRUE(WaitFor([&] { return b->operation && b->operation->isComplete; }));
    Frames(2);
    EXPECT_TRUE(b->loginBonusPanel->activeSelf());
    EXPECT_EQ(Record().continueLoginTotal, 1);
    EXPECT_TRUE(*RouletteManager::RouletteBonusFlag);
}

}  // namespace
