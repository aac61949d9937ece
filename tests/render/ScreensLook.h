#pragma once
// Fixture of the tests that draw the game's screens against the local server in Japanese
// (parameter true) and in English: each moment is written as a PNG under the test temp
// directory's "daifugo-screens" folder, and no picture may be a box with its sprite name.
#include <engine/Prefs.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/render/Offscreen.h"
#include "app/render/SceneRenderer.h"
#include "render/TestEnv.h"
#include "tests/net/NetTestSupport.h"
#include "ui/ShellLink.h"

namespace rendertest {

class ScreensLookTest : public nettest::NetTest, public ::testing::WithParamInterface<bool> {
protected:
    std::unique_ptr<render::OffscreenCanvas> canvas;
    std::filesystem::path outDir;

    void SetUp() override {
        NetTest::SetUp();
        const int lang = GetParam() ? Language::kJapanese : Language::kEnglish;
        canvas = std::make_unique<render::OffscreenCanvas>(SharedFonts());
        ASSERT_TRUE(canvas->ok()) << canvas->error();
        outDir = std::filesystem::path(::testing::TempDir()) / "daifugo-screens";
        std::filesystem::create_directories(outDir);
        engine::Prefs::SetInt(Language::kTextKey, lang);
        engine::Prefs::SetInt(Language::kButtonKey, lang);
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
};

}  // namespace rendertest
