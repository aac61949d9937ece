// The title's out-of-lives window with its video gauge, more-apps icon and cat button, a
// video's stand-in and the life it pays, drawn as the window draws them in Japanese and in
// English against the local server. No picture is a box with its sprite name, and the window's
// buttons lie inside the picture.
#include <engine/Camera.h>
#include <engine/Prefs.h>
#include <engine/SimulatedPhone.h>

#include <filesystem>

#include "ads/VideoAds.h"
#include "app/render/Offscreen.h"
#include "app/render/SceneRenderer.h"
#include "modes/NoLifeWindow.h"
#include "render/TestEnv.h"
#include "tests/net/NetTestSupport.h"
#include "ui/ShellLink.h"

namespace {

using engine::GameObject;

class AdvertScreensLookTest : public nettest::NetTest, public ::testing::WithParamInterface<bool> {
protected:
    std::unique_ptr<render::OffscreenCanvas> canvas;
    std::filesystem::path outDir;

    void SetUp() override {
        NetTest::SetUp();
        const int lang = GetParam() ? Language::kJapanese : Language::kEnglish;
        canvas = std::make_unique<render::OffscreenCanvas>(rendertest::SharedFonts());
        ASSERT_TRUE(canvas->ok()) << canvas->error();
        outDir = std::filesystem::path(::testing::TempDir()) / "daifugo-screens";
        std::filesystem::create_directories(outDir);
        engine::Prefs::SetInt(Language::kTextKey, lang);
        engine::Prefs::SetInt(Language::kButtonKey, lang);
        engine::InstallSimulatedPhone(engine::PhoneProfile{});
    }
    void Look(const std::string& moment) {
        SCOPED_TRACE(moment);
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
        canvas->Draw(*rt);
        std::string err;
        const std::string path =
            (outDir / (moment + (GetParam() ? "_jp" : "_en") + ".png")).string();
        EXPECT_TRUE(render::WritePng(path, canvas->surface(), &err)) << err;
        for (const std::string& n : canvas->sceneRenderer()->placeholders())
            ADD_FAILURE() << "drawn as a named box: " << n;
        canvas->sceneRenderer()->ClearPlaceholders();
    }
    // The object's centre lies inside the 9:16 picture, under no other widget.
    void Reachable(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        engine::Camera* cam = engine::Camera::main();
        const engine::Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
        EXPECT_EQ(rt->ui().Raycast({s.x, s.y}), go) << name;
    }
    static bool Settled() {
        auto* s = engine::SceneManager::GetActiveScene();
        auto* l = SceneManager2::instance();
        return s && s->name == "Title" && l && l->nextSceneName.empty() && l->fadeTimer <= 0;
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
    ASSERT_TRUE(WaitFor(Settled));
    GameObject* holder = GameObject::Find("NoLifeWindow");
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->GetComponent<MessageWindow>()->openFlag());
    Frames(40);
    Look("Title_no_lives");
    Reachable("VideoButton");
    Reachable("AdIcon");
    Reachable("CloseButton");
    GameObject* more = GameObject::Find("MoreApps");
    EXPECT_EQ(more != nullptr, GetParam());  // with Japanese button images only
    if (more) Reachable("MoreApps");

    GameObject::Find("VideoAds")->SendMessage("OnClick");
    GameObject* standIn = VideoAdsManager::Instance()->standIn.get();
    ASSERT_TRUE(RunUntil([&] { return standIn->activeSelf(); }));
    Frames(30);
    Look("Video_standin");
    ASSERT_TRUE(RunUntil([&] { return Record().chancePoint == 1; }));
    Frames(40);
    Look("Video_life_paid");
}

INSTANTIATE_TEST_SUITE_P(Languages, AdvertScreensLookTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Japanese" : "English"; });

}  // namespace
