// The process-wide hook tables are wiring of one run: a new runtime starts from their defaults,
// so what one test fills in never reaches the next.
#include <engine/Runtime.h>
#include <gtest/gtest.h>

#include "data/SaveData.h"
#include "net/JsonManager.h"
#include "net/Transport.h"
#include "shell/TitleManager.h"
#include "shop/DiamondShop.h"

namespace {

TEST(HookResetTest, EveryHookTableStartsFromItsDefaultsInANewRuntime) {
    // The default is copied out here because the slot itself is overwritten with nullptr below;
    // the copy outlives the first runtime and serves as the yardstick for the second.
    net::Transport defaultTransport;
    {
        engine::Runtime rt;
        defaultTransport = net::transport();
        ASSERT_TRUE(defaultTransport);
        // Each value set in this block differs from what is expected below, such as oldGameFlag 2
        // against 0, so a table that a new runtime left alone would fail.
        SaveData::hooks.countryCode = [] { return std::string("XX"); };
        SaveData::hooks.stopMusic = nullptr;
        TitleManager::links().heartsInFlight = [] { return 3; };
        net::transport() = nullptr;
        DiamondShop::DifficultStageFree = true;
        DiamondShop::oldGameFlag = 2;
        DiamondShop::videoAdsType = DiamondShop::VideoAdsType::AnyTime;
        DiamondShop::firstLoad = false;
    }
    engine::Runtime rt;
    ASSERT_TRUE(SaveData::hooks.countryCode);
    EXPECT_EQ(SaveData::hooks.countryCode(), "");
    EXPECT_TRUE(SaveData::hooks.stopMusic);
    EXPECT_FALSE(TitleManager::links().heartsInFlight);
    ASSERT_TRUE(net::transport());
    // Two std::function values cannot be compared with each other, so the type of the stored
    // callable stands in for its identity.
    EXPECT_EQ(net::transport().target_type(), defaultTransport.target_type());
    EXPECT_FALSE(DiamondShop::DifficultStageFree);
    EXPECT_EQ(DiamondShop::oldGameFlag, 0);
    EXPECT_EQ(DiamondShop::videoAdsType, DiamondShop::VideoAdsType::None);
    EXPECT_TRUE(DiamondShop::firstLoad);
}

}  // namespace
