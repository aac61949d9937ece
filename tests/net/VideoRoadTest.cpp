// Rewarded videos and the offer-video network against the local server: a button or window
// that has gone when the video answers, the offer network's events, the more-apps download's
// size cap, and a player without lives refilling them through the title's out-of-lives window.
#include <engine/Camera.h>
#include <engine/Device.h>
#include <engine/Input.h>
#include <engine/Prefs.h>
#include <engine/SimulatedPhone.h>

#include "ads/AdManager.h"
#include "ads/IosIds.h"
#include "ads/MoreIcons.h"
#include "ads/OfferVideo.h"
#include "ads/VideoAds.h"
#include "lib/Vell/DownloadedPictures.h"
#include "lib/Vell/Texture2D.h"
#include "modes/NoLifeWindow.h"
#include "modes/StageModeManager.h"
#include "shop/DiamondShop.h"
#include "tests/net/NetTestSupport.h"
#include "ui/ShellLink.h"

namespace {

using engine::GameObject;

class VideoTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        engine::InstallSimulatedPhone(engine::PhoneProfile{});
    }
    VideoAdsButton* MakeButton(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* b = go->AddComponent<VideoAdsButton>();
        b->heartSprite = go->AddComponent<engine::UISprite>();
        go->SetActive(true);
        return b;
    }
    static MessageWindow* Window(const char* name) {
        GameObject* go = GameObject::Create(name);
        return go->AddComponent<MessageWindow>();
    }
    size_t Reports() { return server.RequestsTo("history/insertUserAction").size(); }
    // A more-apps icon that downloads, on its own object.
    static Vellora::Components::More::IconManager* MoreIcon() {
        GameObject* go = GameObject::Create("More");
        go->SetActive(false);
        auto* m = go->AddComponent<Vellora::Components::More::IconManager>();
        m->sprite = go->AddComponent<engine::UISprite>();
        m->isInit = true;
        go->SetActive(true);
        return m;
    }
};

// On the title with the local server's settings, four of five video points and no lives.
class RecordVideoTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        ReachTitle();
        ASSERT_TRUE(WaitFor([] { return DiamondShop::VideoAdsParcent == 100; }));
        Record().chancePoint = 0;
        Record().videoAdsHeartNum = 4;
        ASSERT_EQ(VideoAdsButton::HeartMax(), 5);
        // The main manager wakes the player of the start scene.
        ASSERT_TRUE(WaitFor([] { return VideoAdsManager::Instance() != nullptr; }));
        server.ClearRequests();
    }
};

TEST_F(RecordVideoTest, AnExplanationWindowThatHasGoneIsSkippedWhenTheItemIsPaid) {
    VideoAdsButton* button = MakeButton("VideoButton");
    MessageWindow* info = Window("Info");
    button->infoWindow = info;
    engine::Object::Destroy(info->gameObject());
    Frames(1);
    button->OnClick();
    ASSERT_TRUE(WaitFor([&] { return Record().chancePoint == 1; }));
    EXPECT_EQ(Record().videoAdsHeartNum, 0);
    EXPECT_FALSE(VideoAdsButton::AnimationFlag());
}

TEST_F(RecordVideoTest, AButtonThatHasGoneStillCountsAndReportsAndTheNextGaugePays) {
    VideoAdsButton* button = MakeButton("VideoButton");
    button->loadWindow = Window("Loading");
    button->OnClick();
    // The screen goes before the video answers.
    engine::Object::Destroy(button->gameObject());
    engine::Object::Destroy(button->loadWindow->gameObject());
    ASSERT_TRUE(WaitFor([&] { return Record().videoAdsHeartNum == 5; }));
    ASSERT_TRUE(WaitFor([&] { return Reports() == 1; }));
    EXPECT_EQ(server.RequestsTo("history/insertUserAction")[0].Field("action_state02"), "5");
    EXPECT_EQ(Record().chancePoint, 0);  // no button to pay it yet
    // The next screen's gauge rises to full and pays.
    MakeButton("NextVideoButton");
    bool rising = false;
    ASSERT_TRUE(WaitFor([&] {
        rising = rising || VideoAdsButton::AnimationFlag();
        return Record().chancePoint == 1;
    }));
    EXPECT_TRUE(rising);
    EXPECT_EQ(Record().videoAdsHeartNum, 0);
}

// ---- the offer-video network ------------------------------------------------------------

TEST_F(RecordVideoTest, OfferNetworkStartsOnceWithTheUserIdAndItsEventsReachTheButton) {
    auto starts = [] {
        return engine::Device::Current().CallsTo(OfferVideoManager::SdkClass, "start");
    };
    Record().user_id = 0;
    MakeButton("Anonymous");
    Frames(1);
    EXPECT_TRUE(starts().empty());  // no server user yet
    Record().user_id = 4711;
    VideoAdsButton* button = MakeButton("VideoButton");
    MakeButton("Second");
    Frames(1);
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(OfferVideoManager::initialiseCount(), 1);
    const auto args = starts()[0].args;
    EXPECT_EQ(engine::DeviceArg<std::string>(args, 0), OfferVideoManager::appId);
    EXPECT_EQ(engine::DeviceArg<std::string>(args, 1), "4711");
    EXPECT_EQ(engine::DeviceArg<std::string>(args, 2), OfferVideoManager::securityToken());
    EXPECT_EQ(OfferVideoManager::securityToken().size(), 32u);

    // The events act on the registered button, the one that started last.
    button = VideoAdsButton::Instance();
    MessageWindow* loading = Window("Loading");
    button->loadWindow = loading;
    engine::Device& d = engine::Device::Current();
    struct Case {
        const char* method;
        const char* text;
        size_t offerVideos;
    } cases[] = {{"OnOfferVideoResponseReceived", "false", 0},
                 {"OnOfferVideoErrorReceived", "timeout", 0},
                 {"OnOfferVideoResponseReceived", "true", 1}};
    for (const Case& c : cases) {
        loading->gameObject()->SetActive(true);
        d.SendMessage(OfferVideoManager::ReceiverName, c.method, c.text);
        ASSERT_TRUE(WaitFor([&] { return !loading->gameObject()->activeSelf(); })) << c.method;
        EXPECT_EQ(d.CallsTo(OfferVideoManager::SdkClass, "startOfferVideo").size(), c.offerVideos)
            << c.method << " " << c.text;
    }

    // Only a finished offer video counts; the gauge pays when its fill reaches full.
    d.SendMessage(OfferVideoManager::ReceiverName, "OnOfferVideoResultReceived", "CLOSE_SKIPPED");
    Frames(3);
    EXPECT_EQ(Record().videoAdsHeartNum, 4);
    d.SendMessage(OfferVideoManager::ReceiverName, "OnOfferVideoResultReceived", "CLOSE_FINISHED");
    ASSERT_TRUE(WaitFor([&] { return Record().videoAdsHeartNum == 5; }));
    EXPECT_EQ(Record().chancePoint, 0);
    ASSERT_TRUE(WaitFor([] { return VideoAdsButton::AnimationFlag(); }));
    ASSERT_TRUE(WaitFor([&] { return Record().chancePoint == 1; }));
    ASSERT_TRUE(WaitFor([&] { return Reports() == 1; }));
    EXPECT_EQ(server.RequestsTo("history/insertUserAction")[0].Field("action_category"), "106");
}

TEST(IosIdentifiers, TheAdMobScriptCopiesTheIdsOfTheIosBuild) {
    engine::Runtime rt;
    EXPECT_FALSE(iOS::ID::AdMobMediationID().empty());
    EXPECT_EQ(AdMobAdScript::AdMobMediationID(), iOS::ID::AdMobMediationID());
    EXPECT_EQ(AdMobAdScript::AdMobInterstitialID(), iOS::ID::AdMobInterstitialID());
    EXPECT_NE(AdMobAdScript::AdMobMediationID(), AdMobAdScript::AdMobInterstitialID());
    EXPECT_EQ(std::string(iOS::ID::OfferWallAppId).size(), 36u);
    EXPECT_EQ(std::string(iOS::ID::PushSecret).size(), 32u);
    EXPECT_EQ(std::string(MoreObserver::iOSAppKey).size(), 16u);
}

// ---- the more-apps download's cap -------------------------------------------------------

TEST_F(VideoTest, AMoreAppsIconLongerThanTheCapIsAFailedDownload) {
    using Vellora::Components::More::IconManager;
    Vell::Bytes png = Vell::Texture2D(4, 4).EncodeToPNG();
    std::string big(png.begin(), png.end());
    big.append(IconManager::kMaxDownloadBytes, '\0');
    // Without the cap the picture would decode: the bytes after its end are ignored.
    Vell::Texture2D probe(2, 2);
    ASSERT_TRUE(probe.LoadImage(Vell::Bytes(big.begin(), big.end())));
    for (bool overCap : {false, true}) {
        // The icon asks for both files when it is enabled and again when it starts.
        server.Answer("url.txt", "https://example.com/app", 200, 2);
        server.Answer("icon.png", overCap ? big : std::string(png.begin(), png.end()), 200, 2);
        auto* m = MoreIcon();
        GameObject* go = m->gameObject();
        const auto want = overCap ? IconManager::Mode::Failure : IconManager::Mode::Complete;
        ASSERT_TRUE(WaitFor([&] { return m->mode == want && !m->url.empty(); })) << overCap;
        Frames(2);
        EXPECT_EQ(m->icon != nullptr, !overCap);
        // A complete download is drawn by the name of its picture.
        EXPECT_EQ(m->sprite->spriteName, overCap ? "icon_more" : "download:" + m->Icon);
        EXPECT_EQ(Vell::DownloadedPictures::Find(m->sprite->spriteName) != nullptr, !overCap);
        engine::Object::Destroy(go);
        Frames(1);
    }
}

TEST_F(VideoTest, AHiddenMoreAppsIconStopsItsDownloads) {
    using Vellora::Components::More::IconManager;
    server.Hold("icon.png", 10);
    server.Hold("url.txt", 10);
    auto* m = MoreIcon();
    GameObject* go = m->gameObject();
    Frames(1);
    ASSERT_GT(engine::HttpClient::Current().inFlight(), 0u);
    go->SetActive(false);
    EXPECT_EQ(engine::HttpClient::Current().inFlight(), 0u);
    EXPECT_EQ(m->mode, IconManager::Mode::Init);
    // Shown again, it asks anew and shows its own icon until the answers come.
    server.ReleaseHeld();
    server.ClearScripts();
    go->SetActive(true);
    EXPECT_EQ(m->sprite->spriteName, "icon_more");
    ASSERT_TRUE(WaitFor([&] { return m->mode == IconManager::Mode::Complete; }));
}

// ---- the road of a player without lives ------------------------------------------------

class NoLivesRoadTest : public VideoTest {};

TEST_F(NoLivesRoadTest, APlayerWithoutLivesRefillsThemThroughTheWindowsVideo) {
    // A day that has had its login bonus already.
    server.Answer("user/checkUtil", R"({"bonus_flg":0})", 200, 1000);
    ReachTitle();
    ASSERT_TRUE(WaitFor([] {
        return Vell::Android::Ad::AdManager::IsLoaded() && DiamondShop::VideoAdsParcent == 100;
    }));
    // The server's settings: one gauge of five videos a day pays one life.
    EXPECT_EQ(VideoAdsButton::HeartMax(), 5);
    EXPECT_EQ(DiamondShop::videoAdsType, DiamondShop::VideoAdsType::Daily);
    // With lives the title offers no window.
    GameObject* window = GameObject::Find("NoLifeWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->GetComponent<MessageWindow>()->openFlag());
    EXPECT_FALSE(NoLifeWindow::NoLifeFlag());

    // The server's welcome offer is taken.
    ASSERT_TRUE(WaitFor([] { return Main().informationDialog->openFlag(); }));
    Frames(40);  // its opening motion
    GameObject::Find("MainManager/InformationDialog/Window/OK")->SendMessage("OnClick");
    ASSERT_TRUE(WaitFor([] { return !Main().informationDialog->openFlag(); }));

    // The last life goes into a match, which the player leaves.
    Record().chancePoint = 1;
    TapOn(GameObject::Find("PlayButton"));
    StageModeManager* stage = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        stage = engine::Runtime::Current().FindObjectOfType<StageModeManager>();
        return stage && SceneSettled("Stage");
    }));
    EXPECT_EQ(Record().chancePoint, 0);
    stage->Title();
    ASSERT_TRUE(WaitFor([] { return SceneSettled("Title"); }));

    // Back on the title the out-of-lives window is offered, with its video.
    window = GameObject::Find("NoLifeWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return window->GetComponent<MessageWindow>()->openFlag(); }));
    EXPECT_TRUE(NoLifeWindow::NoLifeFlag());
    server.ClearRequests();
    GameObject* button = GameObject::Find("VideoButton");
    ASSERT_NE(button, nullptr);
    for (int video = 1; video <= 5; ++video) {
        TapOn(button);
        ASSERT_NE(VideoAdsManager::Instance(), nullptr);  // woken by the main manager
        GameObject* standIn = VideoAdsManager::Instance()->standIn.get();
        ASSERT_TRUE(WaitFor([&] { return standIn->activeSelf(); })) << video;
        EXPECT_EQ(VideoAdsManager::Instance()->standInCaption->text, "VIDEO");  // in English
        ASSERT_TRUE(WaitFor([&] { return !standIn->activeSelf(); })) << video;
        ASSERT_TRUE(WaitFor([&] { return Reports() == static_cast<size_t>(video); })) << video;
        if (video < 5) {
            EXPECT_EQ(Record().videoAdsHeartNum, video);
        }
    }
    ASSERT_TRUE(WaitFor([&] { return Record().chancePoint == 1; }));
    EXPECT_EQ(Record().videoAdsHeartNum, 0);
    EXPECT_EQ(Record().videoAdsDaily, 1);  // the day's video is used up
    auto reports = server.RequestsTo("history/insertUserAction");
    ASSERT_EQ(reports.size(), 5u);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].Field("action_category"), "106");
        EXPECT_EQ(reports[i].Field("action_state01"), "5");
        EXPECT_EQ(reports[i].Field("action_state02"), std::to_string(i + 1));
        EXPECT_EQ(reports[i].Field("action_state03"), "0");
    }
    // The item window tells of the life; the video button has gone for today.
    GameObject* got = GameObject::Find("VideoGetItem");
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->GetComponent<MessageWindow>()->openFlag());
    ASSERT_TRUE(WaitFor([&] { return !button->activeSelf(); }));
    // Opened again today, the window's count no longer promises a life for five more videos.
    window->GetComponent<MessageWindow>()->Open();
    ASSERT_NE(VideoAdsButton::Instance(), nullptr);
    engine::UILabel* rest = VideoAdsButton::Instance()->restNumLabel.get();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(WaitFor([&] { return rest->text == "No more videos today."; })) << rest->text;
    // No advert covered the game: the banner and the window's slots had nothing to show.
    for (const auto& d : engine::Device::Current().delivered())
        EXPECT_NE(d.message.method, "OnShowSuccess");
}

}  // namespace
