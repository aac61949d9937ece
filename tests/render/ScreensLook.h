#pragma once
// Fixture of the tests that draw the game's screens against the local server in Japanese
// (parameter true) and in English: each moment is written as a PNG (see looktest::ShotsDir) and
// checked as every screen is.
#include <engine/Prefs.h>

#include <filesystem>
#include <memory>
#include <string>

#include "LookChecks.h"
#include "app/render/Offscreen.h"
#include "app/render/SceneRenderer.h"
#include "render/TestEnv.h"
#include "tests/net/NetTestSupport.h"
#include "ui/MessageWindow.h"
#include "ui/ShellLink.h"

namespace rendertest {

class ScreensLookTest : public nettest::NetTest, public ::testing::WithParamInterface<bool> {
protected:
    std::unique_ptr<render::OffscreenCanvas> canvas;

    void SetUp() override {
        NetTest::SetUp();
        const int lang = GetParam() ? Language::kJapanese : Language::kEnglish;
        canvas = std::make_unique<render::OffscreenCanvas>(SharedFonts());
        ASSERT_TRUE(canvas->ok()) << canvas->error();
        engine::Prefs::SetInt(Language::kTextKey, lang);
        engine::Prefs::SetInt(Language::kButtonKey, lang);
    }
    void Look(const std::string& moment) {
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
        looktest::ExpectFinishedPicture(*rt, *canvas, moment + (GetParam() ? "_jp" : "_en"));
    }
    // Runs until `w` has finished opening or closing.
    ::testing::AssertionResult Settled(MessageWindow* w, const char* what) {
        return Until(
            what, [w] { return w && !w->InTransition(); }, 200);
    }
};

}  // namespace rendertest
