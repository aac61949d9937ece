// The rewards a player meets on the title, against the local server: the install rewards
// (button, list, claim, kept across a restart), the out-of-lives window's share buttons that
// pay a life within the server's count and its offer-wall entry under the shop settings, and
// the install-referrer interstitial played when the server lists the referrer's type.
#include <engine/Device.h>
#include <engine/Prefs.h>
#include <engine/SimulatedPhone.h>

#include "ads/AdManager.h"
#include "modes/NoLifeWindow.h"
#include "platform/android/DeviceData.h"
#include "shop/RewardWindow.h"
#include "tests/net/NetTestSupport.h"
#include "ui/ShellLink.h"

namespace {

using engine::GameObject;

class RewardRoadTest : public nettest::NetTest {
protected:
    engine::PhoneProfile profile;

    void SetUp() override {
        NetTest::SetUp();
        profile.deviceId = "road-phone";
        profile.countryCode = "JP";
        profile.installedPackages = {"com.twitter.android", "jp.naver.line.android"};
        profile.shareAppsAnswer = true;
        Phone();
        SaveData::hooks.countryCode = [] { return std::string("JP"); };
        QuietDay();
    }
    void Phone() { engine::InstallSimulatedPhone(profile); }
    // A day that has had its login bonus already and no information dialog to show.
    void QuietDay() {
        server.Answer("user/checkUtil", R"({"bonus_flg":0})", 200, 1000);
        server.Answer("loadIncentiveFlgResource", R"({"incentive_list":[]})", 200, 1000);
    }
    // The title has settled: its start-up requests answered.
    void SettleTitle() {
        ASSERT_TRUE(RunUntil([] { return SceneSettled("Title"); }));
        ASSERT_TRUE(AllAnswered());
    }
    // The promoted app's own first start on this phone.
    void Install(const char* package) {
        nettest::Operation op = nettest::JsonManager::Create(
            Vellora::Components::Web::Json::URL::RewardOf("insert_install_info"),
            {"device_id", profile.deviceId, "package_name", package});
        op->Start();
        ASSERT_TRUE(WaitDone(op));
    }
};

TEST_F(RewardRoadTest, AFirstRunOffersInstallRewardsAndAnInstalledAppPaysOnce) {
    LoadStart();
    SettleTitle();
    // Offered: the start-up check found apps on offer for this phone.
    GameObject* button = GameObject::Find("RewardButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
    auto checks = server.RequestsTo("check_new_status");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].Field("device_id"), "road-phone");

    Install("example.puzzle");
    const int jewels = Record().diamondPoint;
    TapOn(button);
    auto* window = rt->FindObjectOfType<RewardWindow>();
    ASSERT_TRUE(WaitFor([&] { return window->rewardBoxList.size() == 3u; }));
    RewardBox* puzzle = window->rewardBoxList[1].get();
    EXPECT_EQ(puzzle->name->text, "パズル");
    EXPECT_EQ(puzzle->buttonTitle->text, "Get");
    EXPECT_TRUE(window->rewardBoxList[0]->buttonTitle->text.empty());  // not installed
    Frames(40);                                                        // the list's opening motion
    TapOn(puzzle->touchMessage->gameObject());
    ASSERT_TRUE(WaitFor([&] { return Record().diamondPoint == jewels + 5; }));
    EXPECT_TRUE(window->rewardBox->massageWindow->openFlag());
    EXPECT_EQ(window->rewardBox->massageWindowLabel->text, "ジュエルを5つプレゼント");
    EXPECT_EQ(engine::Prefs::GetInt("RewardCount"), 1);
    // Handed out: the rebuilt row offers no second claim.
    ASSERT_EQ(window->rewardBoxList.size(), 3u);
    EXPECT_TRUE(window->rewardBoxList[1]->buttonTitle->text.empty());
    EXPECT_TRUE(window->rewardBoxList[1]->touchMessage->sendObjects[0].methodName.empty());
    ASSERT_TRUE(AllAnswered());

    // The next run claims nothing more, neither at start nor from the list.
    Restart();
    Phone();
    LoadStart();
    ASSERT_TRUE(RunUntil([] { return SceneSettled("Title"); }));
    ASSERT_TRUE(WaitFor([&] { return server.RequestsTo("submit_reward_all").size() == 2u; }));
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(Record().diamondPoint, jewels + 5);
    window = rt->FindObjectOfType<RewardWindow>();
    window->InitReward();
    ASSERT_TRUE(WaitFor([&] { return window->rewardBoxList.size() == 2u; }));
    for (auto& row : window->rewardBoxList) EXPECT_NE(row->name->text, "パズル");
}

// A player without lives reaches the title, where the out-of-lives window is offered.
class NoLivesRewardTest : public RewardRoadTest {
protected:
    // The player comes back to the title without lives, where the window is offered.
    void ReachTitleWithoutLives() {
        LoadStart();
        SettleTitle();
        Record().chancePoint = 0;
        ShellLink::LoadScene("Title");
        Frames(2);
        ASSERT_TRUE(WaitFor([] { return SceneSettled("Title"); }));
        ASSERT_TRUE(NoLife()->openFlag());
        Frames(40);  // its opening motion
    }
    MessageWindow* NoLife() {
        GameObject* go = GameObject::Find("NoLifeWindow");
        return go ? go->GetComponent<MessageWindow>() : nullptr;
    }
    size_t Shares(const char* path) { return server.RequestsTo(path).size(); }
    // The answer of a share told in its box over the window, read and closed by its OK (the
    // box alone takes taps while it is up).
    void CloseTheShareAnswer() {
        GameObject* go = GameObject::Find("ShareErrorWindow");
        auto* box = go ? go->GetComponent<MessageWindow>() : nullptr;
        ASSERT_NE(box, nullptr);
        if (!box->openFlag()) return;
        ASSERT_TRUE(WaitFor([&] { return !box->InTransition(); }));
        TapOn(box->window->transform()->Find("OkButton")->gameObject());
        ASSERT_TRUE(WaitFor([&] { return !box->GetWindowActiveInHierarchy(); }));
    }
};

TEST_F(NoLivesRewardTest, ASharePaysOneLifeWhileTheServersCountIsWithinTheLimit) {
    ReachTitleWithoutLives();
    ASSERT_TRUE(NoLife()->openFlag());
    GameObject* tweet = GameObject::Find("NoLifeTweetButton");
    ASSERT_NE(tweet, nullptr);
    EXPECT_EQ(tweet->GetComponentInChildren<engine::UILabel>()->text, "つぶやく");
    TapOn(tweet);
    ASSERT_TRUE(WaitFor([&] { return Record().chancePoint == 1; }));
    auto opened = engine::Device::Current().CallsTo("com.vellora.utility.UrlScheme", "open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(engine::DeviceArg<std::string>(opened[0].args, 0).rfind("twitter://post?message=", 0),
              0u);
    CloseTheShareAnswer();
    // The second tweet of the day is counted 2: beyond the limit, no life, and the window
    // says so.
    GameObject* notice = GameObject::Find("ShareErrorWindow");
    ASSERT_NE(notice, nullptr);
    engine::UILabel* told = notice->GetComponentInChildren<engine::UILabel>(true);
    ASSERT_NE(told, nullptr);
    told->text.clear();
    TapOn(tweet);
    ASSERT_TRUE(WaitFor([&] { return Shares("twitter/tweet") == 2u; }));
    ASSERT_TRUE(AllAnswered());
    Frames(2);
    EXPECT_EQ(Record().chancePoint, 1);
    EXPECT_TRUE(notice->GetComponent<MessageWindow>()->openFlag());
    EXPECT_EQ(told->text, "今日のシェアのライフは\nもうゲットしたよ！");
    CloseTheShareAnswer();
    // A LINE message is a share of its own kind: its first of the day pays.
    TapOn(GameObject::Find("NoLifeLineButton"));
    ASSERT_TRUE(WaitFor([&] { return Record().chancePoint == 2; }));
    // The lives are saved at once.
    Restart();
    Phone();
    LoadStart();
    EXPECT_EQ(Record().chancePoint, 2);
}

TEST_F(NoLivesRewardTest, TheOfferWallEntryFollowsTheShopSettingOfItsFirstPlace) {
    struct Case {
        const char* settings;  // the shop settings' answer; null: the server's own
        bool shown;
    } cases[] = {{R"({"othersList":[{"id":104,"volume":100}],"coinList":[]})", false},
                 {nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.settings) server.Answer("user/loadProductInfo", c.settings, 200, 1000);
        ReachTitleWithoutLives();
        ASSERT_TRUE(NoLife()->openFlag());
        GameObject* entry = rt->FindObjectOfType<NoLifeWindow>()->tapJoyObject.get();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->activeSelf(), c.shown);
        server.ClearScripts();
        QuietDay();
        // Lives again before the next run (stored at once), so its start offers nothing.
        Record().chancePoint = 5;
        Frames(1);
        Restart();
        Phone();
    }
}

TEST_F(RewardRoadTest, TheReferrerInterstitialPlaysWhenTheServerListsTheReferrersType) {
    profile.referrerType = 1;
    profile.standInAdverts = true;
    Phone();
    LoadStart();
    ASSERT_TRUE(RunUntil([] { return SceneSettled("Title"); }));
    ASSERT_TRUE(WaitFor([] { return Main().backbuttonAdFlag; }));
    EXPECT_TRUE(Main().adReferrerFlag);
    EXPECT_EQ(engine::Prefs::GetInt(MainManager::RewardOpenNumKey), 1);
    ASSERT_EQ(server.RequestsTo("referrer/loadAdReferrerType").size(), 1u);
    // The type is used up on the phone.
    EXPECT_EQ(engine::Device::Current()
                  .CallsTo("com.vellnet.referrer.ReferrerReceiver", "resetType")
                  .size(),
              1u);
}

TEST_F(RewardRoadTest, AReferrerTypeTheServerDoesNotListPlaysNothing) {
    profile.referrerType = 7;
    Phone();
    LoadStart();
    ASSERT_TRUE(RunUntil([] { return SceneSettled("Title"); }));
    ASSERT_TRUE(WaitFor([&] { return server.RequestsTo("referrer/loadAdReferrerType").size(); }));
    ASSERT_TRUE(AllAnswered());
    Frames(2);
    EXPECT_FALSE(Main().adReferrerFlag);
    EXPECT_FALSE(Main().referrerInterstitial->gameObject()->activeSelf());
}

}  // namespace
