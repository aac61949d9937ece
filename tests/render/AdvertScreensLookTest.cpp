// The title's out-of-lives window with its video gauge, share buttons, offer-wall entry,
// downloaded more-apps icon and cat button, a
// video's stand-in and the life it pays, drawn as the window draws them in Japanese and in
// English against the local server. No picture is a box with its sprite name, and the window's
// buttons lie inside the picture.
#include <engine/Camera.h>
#include <engine/Prefs.h>
#include <engine/SimulatedPhone.h>

#include "ads/MoreIcons.h"
#include "ads/VideoAds.h"
#include "lib/Vell/DownloadedPictures.h"
#include "modes/NoLifeWindow.h"
#include "render/ScreensLook.h"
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

INSTANTIATE_TEST_SUITE_P(Languages, AdvertScreensLookTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Japanese" : "English"; });

}  // namespace
