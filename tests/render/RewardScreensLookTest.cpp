// The daily rewards on the title screen, drawn as the window draws them in Japanese and in
// English against the local server: the login bonus, the roulette at rest on its prize, the
// present box and the install rewards. No picture is a box with its sprite name.
#include <engine/Prefs.h>

#include "lib/Vell/DownloadedPictures.h"
#include "render/ScreensLook.h"
#include "shop/GiftWindow.h"
#include "shop/LoginBonus.h"
#include "shop/RewardWindow.h"
#include "shop/RouletteManager.h"
#include "ui/ShellLink.h"

namespace {

class RewardScreensLookTest : public rendertest::ScreensLookTest {
protected:
    // Gives the first object the search yields, or null when there is none, so callers assert the
    // result before using it.
    template <class T>
    T* Find() {
        auto all = engine::FindObjectsOfType<T>(true);
        return all.empty() ? nullptr : all[0];
    }
    void CloseInformation() {
        for (MessageWindow* w : engine::FindObjectsOfType<MessageWindow>(true))
            if (w->gameObject()->name().find("Information") != std::string::npos ||
                w->gameObject()->name().find("Incentive") != std::string::npos)
                w->SetOpenFlag(false);
    }
};

// The windows are visited one after another on the same title screen. Each is closed and settled
// before the next is opened, so a picture does not catch the previous window still closing.
TEST_P(RewardScreensLookTest, DailyRewardsOfTheTitle) {
    // Registered before ReachTitle, so a request made on the way to the title already gets this
    // empty list.
    server.Answer("loadIncentiveFlgResource", R"({"incentive_list":[]})", 200, 5);
    const std::string country = GetParam() ? "JP" : "US";
    // The lambda keeps its own copy of the string, since the hook can be called after this test's
    // local is gone.
    SaveData::hooks.countryCode = [country] { return country; };
    ReachTitle();
    Global::country = GetParam() ? "JP" : "US";
    LoginBonus* bonus = Find<LoginBonus>();
    ASSERT_TRUE(bonus);
    // The operation pointer is tested first because it may still be null. WaitFor is used where a
    // server answer is awaited, RunUntil where running frames is enough.
    ASSERT_TRUE(WaitFor([&] { return bonus->operation && bonus->operation->isComplete; }));
    ASSERT_TRUE(
        RunUntil([&] { return bonus->messageWindow->openFlag() && !bonus->loginBonusLogoFade; }));
    ASSERT_TRUE(Settled(bonus->messageWindow.get(), "the login bonus to finish opening"));
    Look("Title_login_bonus");
    bonus->close();
    ASSERT_TRUE(Settled(bonus->messageWindow.get(), "the login bonus to close"));

    RouletteManager* roulette = Find<RouletteManager>();
    ASSERT_TRUE(roulette);
    ASSERT_TRUE(*RouletteManager::RouletteBonusFlag);
    Frames(2);
    Look("Title_roulette_offered");
    roulette->TouchStart();
    // The spin may start only once rouletteOkFlag is up, so CatStart comes after this wait.
    ASSERT_TRUE(RunUntil([&] { return roulette->rouletteOkFlag; }));
    Frames(2);
    Look("Roulette_ready");
    roulette->CatStart();
    Frames(60);  // a moment into the spin
    Look("Roulette_spinning");
    // RouletteFlag drops when the spin is over; only then is the prize window waited for.
    ASSERT_TRUE(RunUntil([&] { return !roulette->RouletteFlag; }));
    ASSERT_TRUE(Settled(roulette->getItemWindow.get(), "the prize window to finish opening"));
    Look("Roulette_prize");
    roulette->getItemWindow->SetOpenFlag(false);
    roulette->EndAnime();
    ASSERT_TRUE(Settled(roulette->getItemWindow.get(), "the prize window to close"));

    GiftWinodw* gifts = Find<GiftWinodw>();
    ASSERT_TRUE(gifts);
    gifts->ClickOpenButton();
    ASSERT_TRUE(WaitFor([&] { return gifts->indexList.size() == 4; }));
    ASSERT_TRUE(Settled(gifts->messageWindow.get(), "the present box to finish opening"));
    Look("Gifts");
    gifts->indexList[0]->OnClick();
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("requestPresentItem").empty(); }));
    ASSERT_TRUE(AllAnswered());  // the receipt is noted
    // History is asked for after the receipt was answered, so it lists exactly the one present
    // taken above.
    gifts->GetHistory();
    ASSERT_TRUE(WaitFor([&] { return gifts->indexHistoryList.size() == 1; }));
    Frames(5);
    Look("Gifts_history");
    gifts->messageWindow->SetOpenFlag(false);
    ASSERT_TRUE(Settled(gifts->messageWindow.get(), "the present box to close"));

    // Install rewards are offered: the title shows their button.
    RewardWindow* rewards = Find<RewardWindow>();
    ASSERT_TRUE(rewards);
    ASSERT_TRUE(rewards->gameObject()->activeSelf());
    ASSERT_TRUE(rewards->rewardButtonList[0]->activeInHierarchy());
    Look("Title_reward_button");
    rewards->InitReward();
    // Every row draws the icon picture it downloaded.
    ASSERT_TRUE(WaitFor([&] {
        // Rows can exist before their pictures have arrived. The count is checked first because an
        // empty list would pass the loop below and end the wait at once.
        if (rewards->rewardBoxList.size() != 3) return false;
        for (auto& row : rewards->rewardBoxList)
            if (!row.get() || !Vell::DownloadedPictures::Find(row->renderer->textureName))
                return false;
        return true;
    }));
    ASSERT_TRUE(Settled(rewards->rewardWindow.get(), "the install rewards to finish opening"));
    Look("Install_rewards");
}

// Bool() runs the test with false and then true, so English comes before Japanese; the lambda puts
// the language into the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, RewardScreensLookTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Japanese" : "English"; });

}  // namespace
