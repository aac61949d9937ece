// The title's out-of-lives window with its video gauge, share buttons, offer-wall entry,
// downloaded more-apps icon and cat button, a video's stand-in and the life it pays, drawn as
// the window draws them in Japanese and in English against the local server; and the same
// window without any server, each of its buttons answered. No picture is a box with its sprite
// name, and the window's buttons lie inside the picture.
#include <engine/Camera.h>
#include <engine/Prefs.h>
#include <engine/SimulatedPhone.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ads/MoreIcons.h"
#include "ads/VideoAds.h"
#include "lib/Vell/DownloadedPictures.h"
#include "modes/NoLifeWindow.h"
#include "net/Transport.h"
#include "render/ScreensLook.h"
#include "shop/DiamondShop.h"
#include "ui/ShellLink.h"

namespace {

using engine::GameObject;

class AdvertScreensLookTest : public rendertest::ScreensLookTest {
protected:
    void SetUp() override {
        ScreensLookTest::SetUp();
        engine::InstallSimulatedPhone(engine::PhoneProfile{});
    }
    // The object's centre lies inside the 9:16 picture, under no other widget.
    void Reachable(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        engine::Camera* cam = engine::Camera::main();
        const engine::Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
        EXPECT_EQ(rt->ui().Raycast({s.x, s.y}), go) << name;
    }
};

TEST_P(AdvertScreensLookTest, OutOfLivesWindowOfTheTitle) {
    server.Answer("user/checkUtil", R"({"bonus_flg":0})", 200, 1000);
    server.Answer("loadIncentiveFlgResource", R"({"incentive_list":[]})", 200, 1000);
    ReachTitle();
    ASSERT_TRUE(WaitFor([] { return DiamondShop::VideoAdsParcent == 100; }));
    // The player comes back to the title without lives.
    Record().chancePoint = 0;
    Record().videoAdsHeartNum = 4;
    ShellLink::LoadScene("Title");
    Frames(2);
    ASSERT_TRUE(WaitFor([] { return SceneSettled("Title"); }));
    GameObject* holder = GameObject::Find("NoLifeWindow");
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->GetComponent<MessageWindow>()->openFlag());
    Frames(40);
    GameObject* more = GameObject::Find("MoreApps");
    EXPECT_EQ(more != nullptr, GetParam());  // with Japanese button images only
    if (more) {
        // The more-apps icon shows the picture it downloaded.
        auto* icon = more->GetComponent<Vellora::Components::More::IconManager>();
        ASSERT_TRUE(WaitFor([&] { return icon->mode == decltype(icon->mode)::Complete; }));
        EXPECT_TRUE(Vell::DownloadedPictures::Find(icon->sprite->spriteName));
        Frames(1);
    }
    Look("Title_no_lives");
    // The share and offer-wall entries (the local server's shop settings switch it on); the
    // LINE button is there for Japanese players only.
    for (const char* name : {"VideoButton", "AdIcon", "CloseButton", "NoLifeTweetButton", "TapJoy"})
        Reachable(name);
    EXPECT_EQ(GameObject::Find("NoLifeLineButton") != nullptr, GetParam());
    if (GetParam()) Reachable("NoLifeLineButton");
    if (more) Reachable("MoreApps");

    GameObject::Find("VideoAds")->SendMessage("OnClick");
    GameObject* standIn = VideoAdsManager::Instance()->standIn.get();
    ASSERT_TRUE(RunUntil([&] { return standIn->activeSelf(); }));
    Frames(30);
    Look("Video_standin");
    ASSERT_TRUE(RunUntil([&] { return Record().chancePoint == 1; }));
    Frames(40);
    Look("Video_life_paid");
    // Opened again on the same day: the day's video is used up, and the window says so.
    GameObject::Find("VideoGetItem")->GetComponent<MessageWindow>()->Close();
    holder->GetComponent<MessageWindow>()->Open();
    ASSERT_TRUE(RunUntil([&] { return !holder->GetComponent<MessageWindow>()->InTransition(); }));
    Frames(2);
    ASSERT_NE(VideoAdsButton::Instance(), nullptr);
    engine::UILabel* rest = VideoAdsButton::Instance()->restNumLabel.get();
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->text,
              GetParam() ? "今日の動画はおしまい！また明日ね。" : "No more videos today.");
    EXPECT_FALSE(GameObject::Find("VideoButton") &&
                 GameObject::Find("VideoButton")->activeInHierarchy());
    Look("Title_videos_used_up");
}

// Without any server: every road of the window either works or says why it cannot. The gauge
// says that videos need the network (its button is not there), a tweet goes out but its life
// cannot be counted, the cat finds no advert table, and the buy-lives button opens its window.
TEST_P(AdvertScreensLookTest, OutOfLivesWindowOffline) {
    const bool jp = GetParam();
    // A phone with Twitter and LINE, which post what they are handed.
    engine::PhoneProfile phone;
    phone.installedPackages = {"com.twitter.android", "jp.naver.line.android"};
    phone.shareAppsAnswer = true;
    engine::InstallSimulatedPhone(phone);
    ::unsetenv("DAIFUGO_SERVER");
    net::ServerHosts::Reload();
    ReachTitle();
    Record().chancePoint = 0;
    ShellLink::LoadScene("Title");
    Frames(2);
    ASSERT_TRUE(WaitFor([] { return SceneSettled("Title"); }));
    GameObject* holder = GameObject::Find("NoLifeWindow");
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->GetComponent<MessageWindow>()->openFlag());
    ASSERT_TRUE(Settled(holder->GetComponent<MessageWindow>(), "the window to open"));
    Frames(2);
    EXPECT_TRUE(DiamondShop::SettingsUnreached());
    VideoAdsButton* video = VideoAdsButton::Instance();
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(GameObject::Find("VideoButton") &&
                 GameObject::Find("VideoButton")->activeInHierarchy());
    EXPECT_EQ(video->infoLabel->text, jp ? "通信に失敗しました。" : "Could not reach the server.");
    EXPECT_EQ(video->restNumLabel->text,
              jp ? "動画を見るには通信が必要です。" : "Videos need a network connection.");
    Look("Title_no_lives_offline");
    for (const char* name : {"AdIcon", "CloseButton", "NoLifeTweetButton", "LifeButton"})
        Reachable(name);

    MessageWindow* notice = GameObject::Find("ShareErrorWindow")->GetComponent<MessageWindow>();
    engine::UILabel* words =
        notice->window->transform()->Find("Text")->gameObject()->GetComponent<engine::UILabel>();
    // The road of each button and what the notice says after it.
    struct Road {
        const char* button;
        const char* moment;
        const char* jp;
        const char* en;
    };
    std::vector<Road> roads = {
        {"NoLifeTweetButton", "tweet", "通信に失敗しました。\nライフをゲットできません。",
         "Could not reach the server.\nNo life for this share."},
        {"AdIcon", "cat", "通信に失敗しました。\n広告を表示できません。",
         "Could not reach the server.\nNo advert can be shown."}};
    if (jp)
        roads.push_back(
            {"NoLifeLineButton", "line", "通信に失敗しました。\nライフをゲットできません。", ""});
    for (const Road& road : roads) {
        SCOPED_TRACE(road.button);
        words->text.clear();
        GameObject::Find(road.button)->SendMessage("OnClick");
        ASSERT_TRUE(Until(
            "the notice", [&] { return notice->openFlag(); }, 600));
        ASSERT_TRUE(Settled(notice, "the notice to open"));
        EXPECT_EQ(words->text, jp ? road.jp : road.en);
        Look(std::string("Title_no_lives_offline_") + road.moment);
        notice->Close();
        ASSERT_TRUE(Settled(notice, "the notice to close"));
    }
    EXPECT_EQ(Record().chancePoint, 0);

    // The buy-lives button works offline: its window opens over the out-of-lives window.
    ASSERT_TRUE(looktest::Tap(*rt, "LifeButton"));
    MessageWindow* buy = GameObject::Find("BuyDiamondWindow")->GetComponent<MessageWindow>();
    ASSERT_TRUE(buy->openFlag());
    ASSERT_TRUE(Settled(buy, "the buy-lives window to open"));
    Look("Title_no_lives_offline_buy");
    Reachable("YesButton");
}

// With the local server: the day's first tweet pays a life, the second says that the day's
// life was already taken, and the cat that there is no advert to show.
TEST_P(AdvertScreensLookTest, ASecondTweetOfTheDayAndTheCatSaySo) {
    engine::PhoneProfile phone;
    phone.installedPackages = {"com.twitter.android"};
    phone.shareAppsAnswer = true;
    engine::InstallSimulatedPhone(phone);
    server.Answer("user/checkUtil", R"({"bonus_flg":0})", 200, 1000);
    server.Answer("loadIncentiveFlgResource", R"({"incentive_list":[]})", 200, 1000);
    ReachTitle();
    Record().chancePoint = 0;
    ShellLink::LoadScene("Title");
    Frames(2);
    ASSERT_TRUE(WaitFor([] { return SceneSettled("Title"); }));
    MessageWindow* offer = GameObject::Find("NoLifeWindow")->GetComponent<MessageWindow>();
    ASSERT_TRUE(offer->openFlag());
    ASSERT_TRUE(Settled(offer, "the window to open"));
    MessageWindow* notice = GameObject::Find("ShareErrorWindow")->GetComponent<MessageWindow>();
    engine::UILabel* words =
        notice->window->transform()->Find("Text")->gameObject()->GetComponent<engine::UILabel>();
    GameObject* tweet = GameObject::Find("NoLifeTweetButton");
    tweet->SendMessage("OnClick");
    ASSERT_TRUE(WaitFor([] { return Record().chancePoint == 1; }));
    ASSERT_TRUE(Settled(notice, "the thanks to open"));
    words->text.clear();
    tweet->SendMessage("OnClick");
    ASSERT_TRUE(WaitFor([&] { return !words->text.empty(); }));
    EXPECT_EQ(words->text, GetParam() ? "今日のシェアのライフは\nもうゲットしたよ！"
                                      : "You already got a life\nfor sharing today.");
    EXPECT_EQ(Record().chancePoint, 1);
    Frames(2);
    Look("Title_no_lives_second_tweet");
    // The cat with the server reached: the phone's advert networks have nothing to show.
    notice->Close();
    ASSERT_TRUE(Settled(notice, "the notice to close"));
    words->text.clear();
    GameObject::Find("AdIcon")->SendMessage("OnClick");
    ASSERT_TRUE(WaitFor([&] { return notice->openFlag(); }));
    EXPECT_EQ(words->text,
              GetParam() ? "今は見られる広告がありません。" : "No advert to show right now.");
}

INSTANTIATE_TEST_SUITE_P(Languages, AdvertScreensLookTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Japanese" : "English"; });

}  // namespace
