#pragma once
// Fixture of the reward tests against the local server: the title is reached (its own login
// bonus, present box and install rewards run once and are then taken away), leaving the
// record's day counters and the roulette's offer as a first start would find them.
#include <engine/Prefs.h>

#include "shop/GiftWindow.h"
#include "shop/LoginBonus.h"
#include "shop/RewardWindow.h"
#include "shop/RouletteManager.h"
#include "tests/net/NetTestSupport.h"
#include "ui/ShellLink.h"

namespace rewardtest {

class RewardsTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ReachTitle();
        SettleTitle();
        engine::Prefs::SetInt(Language::kTextKey, Language::kJapanese);
        Global::country = "JP";
    }
    void SettleTitle() {
        for (LoginBonus* b : engine::FindObjectsOfType<LoginBonus>(true)) {
            ASSERT_TRUE(WaitFor([&] { return !b->operation || b->operation->isComplete; }));
            engine::Object::Destroy(b->gameObject());
        }
        for (GiftWinodw* w : engine::FindObjectsOfType<GiftWinodw>(true)) {
            ASSERT_TRUE(WaitFor([&] { return !w->listOperation || w->listOperation->isComplete; }));
            engine::Object::Destroy(w->gameObject());
        }
        for (RewardWindow* w : engine::FindObjectsOfType<RewardWindow>(true))
            engine::Object::Destroy(w->gameObject());
        for (RouletteManager* r : engine::FindObjectsOfType<RouletteManager>(true))
            engine::Object::Destroy(r->gameObject());
        Frames(1);
        // What the title's windows asked is answered before a test scripts the server.
        ASSERT_TRUE(AllAnswered());
        Record().continueLoginTotal = 0;
        Record().totalLoginDay = 0;
        *LoginBonus::isBonus = false;
        *RouletteManager::RouletteBonusFlag = false;
        server.ClearRequests();
    }
};

}  // namespace rewardtest
