// The program's own start (app/start/Startup.h), as main runs it, against the local server:
// the desktop phone from the environment, then the first scene, the permission step. Granted,
// it goes on to the title; refused, it explains and asks again each time the player presses
// the explanation's button, and the game never starts. An install referrer set for the
// desktop phone plays the referrer interstitial the server lists.
#include <engine/Device.h>
#include <engine/Prefs.h>
#include <engine/SystemInfo.h>

#include <string>

#include "NetTestSupport.h"
#include "ads/AdController.h"
#include "app/start/Startup.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ScopedEnv;

constexpr const char* kPermissions = "com.vellora.runtimepermissions.RuntimePermissions";

class ProgramStartTest : public nettest::NetTest {
protected:
    void StartProgram() {
        app::PrepareRun(*rt, {});
        ASSERT_TRUE(engine::SceneManager::LoadScene(app::FirstScene()));
    }
    static size_t Requests() {
        return engine::Device::Current().CallsTo(kPermissions, "requestPermissions").size();
    }
    static const engine::DeviceDialog* Explanation() {
        for (const auto& d : engine::Device::Current().openDialogs())
            if (d.kind == kPermissions) return &d;
        return nullptr;
    }
};

TEST_F(ProgramStartTest, AGrantingPhoneGoesThroughThePermissionStepToTheTitle) {
    ScopedEnv permissions{"DAIFUGO_PERMISSIONS", nullptr};
    StartProgram();
    EXPECT_EQ(app::FirstScene(), "Permission");
    ASSERT_TRUE(Until(
        "the start scene", [this] { return ActiveScene() == "Start"; }, 20));
    // Asked once, for both permissions, without the explanation.
    auto asked = engine::Device::Current().CallsTo(kPermissions, "requestPermissions");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(engine::DeviceArg<bool>(asked[0].args, 0));
    EXPECT_EQ(engine::DeviceArg<std::vector<std::string>>(asked[0].args, 5),
              (std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE",
                                        "android.permission.READ_PHONE_STATE"}));
    ASSERT_TRUE(RunUntil([] { return SceneSettled("Title"); }));
    EXPECT_EQ(Explanation(), nullptr);
}

TEST_F(ProgramStartTest, ARefusingPhoneIsAskedAgainAfterTheExplanationAndTheGameWaits) {
    struct Case {
        const char* language;
        const char* title;
        const char* button;
    } cases[] = {{"Japanese", "当アプリのご利用について", "次へ"},
                 {"French", "Regarding the use of this app", "OK"}};
    ScopedEnv permissions{"DAIFUGO_PERMISSIONS", "refuse"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Restart();
        engine::SystemInfo::SetSystemLanguage(c.language);
        StartProgram();
        // The first request goes without the explanation and is refused; the repeat explains.
        ASSERT_TRUE(Until(
            "the explanation", [] { return Explanation() != nullptr; }, 20));
        EXPECT_EQ(Requests(), 2u);
        EXPECT_EQ(Explanation()->title, c.title);
        ASSERT_EQ(Explanation()->buttons.size(), 1u);
        EXPECT_EQ(Explanation()->buttons[0].label, c.button);
        // The game waits for the player: nothing is asked again while the explanation is up.
        Frames(30);
        EXPECT_EQ(Requests(), 2u);
        // Its button goes on to the request, refused again: explained and asked once more.
        ASSERT_TRUE(engine::Device::Current().PressLabel(c.button));
        ASSERT_TRUE(Until(
            "the next explanation", [] { return Requests() == 3u; }, 20));
        ASSERT_TRUE(Until(
            "the explanation again", [] { return Explanation() != nullptr; }, 20));
        EXPECT_EQ(ActiveScene(), "Permission");
        EXPECT_FALSE(engine::Application::isQuitRequested());
        EXPECT_EQ(MainManager::instance(), nullptr) << "the game did not start";
    }
}

TEST_F(ProgramStartTest, AnInstallReferrerOfTheDesktopPhonePlaysTheReferrerInterstitial) {
    ScopedEnv referrer{"DAIFUGO_INSTALL_REFERRER", "1"};
    ScopedEnv adverts{"DAIFUGO_ADVERTS", "standin"};
    StartProgram();
    ASSERT_TRUE(RunUntil([] { return SceneSettled("Title"); }));
    ASSERT_TRUE(
        WaitFor("the referrer interstitial to play", [] { return Main().backbuttonAdFlag; }));
    EXPECT_TRUE(Main().adReferrerFlag);
    EXPECT_TRUE(Main().referrerInterstitial->gameObject()->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt(MainManager::RewardOpenNumKey), 1);
    ASSERT_EQ(server.RequestsTo("referrer/loadAdReferrerType").size(), 1u);
    // The phone forgets the type once the game has used it.
    EXPECT_EQ(engine::Device::Current().CallStatic("com.vellnet.referrer.ReferrerReceiver",
                                                   "loadType", {}),
              engine::DeviceValue{-1});
}

TEST_F(ProgramStartTest, WithoutAnInstallReferrerNothingIsAskedOfTheServer) {
    ScopedEnv referrer{"DAIFUGO_INSTALL_REFERRER", nullptr};
    StartProgram();
    ASSERT_TRUE(RunUntil([] { return SceneSettled("Title"); }));
    ASSERT_TRUE(AllAnswered());
    Frames(2);
    EXPECT_TRUE(server.RequestsTo("referrer/loadAdReferrerType").empty());
    EXPECT_FALSE(Main().adReferrerFlag);
}

}  // namespace
