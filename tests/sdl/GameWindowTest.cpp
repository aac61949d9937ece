// The game window. SDL's offscreen video driver, named explicitly, stands in for a display
// so that the window's frame loop runs in CI too; without any display the window refuses to
// open and says how to run headless.
#include <engine/Camera.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/render/Fonts.h"
#include "app/sdl/GameWindow.h"
#include "render/TestEnv.h"
#include "support/TestSupport.h"

namespace {

using namespace engine;

class Quitter : public Component {
public:
    void OnApplicationQuit() override { ++quits; }
    int quits = 0;
};

using EnvVar = rendertest::ScopedEnv;
using rendertest::SharedFonts;

class GameWindowTest : public testsupport::RuntimeTest {};

TEST_F(GameWindowTest, FramesRunAndDrawUntilTheWindowIsClosed) {
    EnvVar video("SDL_VIDEODRIVER", "offscreen");
    EnvVar audio("SDL_AUDIODRIVER", "dummy");
    // SDL's own software drawing: the offscreen driver's GL path leaks inside the GL driver.
    EnvVar renderer("SDL_RENDER_DRIVER", "software");
    EnvVar framebuffer("SDL_FRAMEBUFFER_ACCELERATION", "0");
    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    GameObject* card = GameObject::Create("card", root->transform());
    auto* s = card->AddComponent<UISprite>();
    s->spriteName = "h3";
    s->width = 80;
    s->height = 112;
    auto* q = root->AddComponent<Quitter>();

    backend::WindowOptions opts;
    opts.width = 600;
    opts.height = 600;
    backend::GameWindow win(*rt, SharedFonts(), opts);
    std::string why;
    if (!win.Open(&why)) GTEST_SKIP() << "SDL cannot open an offscreen window here: " << why;
    // The screen is the window's 9:16 middle.
    EXPECT_EQ(rt->screenHeight, 600);
    EXPECT_EQ(rt->screenWidth, 338);
    EXPECT_TRUE(win.Step(1.0f / 60));
    EXPECT_EQ(win.framesDrawn(), 1u);
    EXPECT_EQ(win.sceneRenderer()->stats().widgets, 1);
    // A frame showing what the last one did is not drawn again; one that moved something is.
    EXPECT_TRUE(win.Step(1.0f / 60));
    EXPECT_EQ(win.framesDrawn(), 1u);
    EXPECT_EQ(win.sceneRenderer()->stats().skipped, 1u);
    card->transform()->SetLocalPosition({10, 0, 0});
    EXPECT_TRUE(win.Step(1.0f / 60));
    EXPECT_EQ(win.framesDrawn(), 2u);

    // Minimised, the game pauses and no frame runs or draws.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    const uint64_t frames = rt->frame();
    EXPECT_TRUE(win.Step(1.0f / 60));
    EXPECT_EQ(rt->frame(), frames);
    EXPECT_EQ(win.framesDrawn(), 2u);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    EXPECT_TRUE(win.Step(1.0f / 60));
    EXPECT_EQ(rt->frame(), frames + 1);

    // Closing the window quits through the runtime, with the quit message delivered.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(win.Step(1.0f / 60));
    EXPECT_EQ(q->quits, 1);
}

TEST_F(GameWindowTest, UnaskedTheWindowDrawsWithSoftwareOverASoftwareRasteriser) {
    EnvVar video("SDL_VIDEODRIVER", "offscreen");
    EnvVar renderer("SDL_RENDER_DRIVER", nullptr);
    EnvVar framebuffer("SDL_FRAMEBUFFER_ACCELERATION", nullptr);
    backend::WindowOptions opts;
    opts.sound = false;
    backend::GameWindow win(*rt, SharedFonts(), opts);
    std::string why;
    testing::internal::CaptureStderr();
    const bool opened = win.Open(&why);
    const std::string said = testing::internal::GetCapturedStderr();
    if (!opened) GTEST_SKIP() << "SDL cannot open an offscreen window here: " << why;
    const backend::RendererChoice& choice = win.rendererChoice();
    // The offscreen display's OpenGL is a software rasteriser, or there is none.
    if (choice.reason.find("rasteriser") != std::string::npos ||
        choice.reason.find("no OpenGL") != std::string::npos) {
        EXPECT_TRUE(choice.software) << choice.reason;
    }
    EXPECT_EQ(win.sceneRenderer()->software(), choice.software) << choice.reason;
    // Drawn in memory, the picture is drawn again only where it changed.
    EXPECT_EQ(win.sceneRenderer()->partialRedraw, choice.software);
    EXPECT_EQ(said.find("daifugo: drawing with"), 0u) << said;
    EXPECT_NE(said.find(choice.reason), std::string::npos) << said;
}

TEST_F(GameWindowTest, WithoutADisplayTheWindowSaysSoInsteadOfOpening) {
    EnvVar video("SDL_VIDEODRIVER", nullptr);
    EnvVar x11("DISPLAY", nullptr);
    EnvVar wayland("WAYLAND_DISPLAY", nullptr);
    backend::WindowOptions opts;
    opts.sound = false;
    backend::GameWindow win(*rt, SharedFonts(), opts);
    std::string why;
    if (win.Open(&why)) GTEST_SKIP() << "this machine has a display without X11 or Wayland";
    EXPECT_FALSE(why.empty());
    const std::string advice = backend::NoDisplayAdvice(why);
    EXPECT_NE(advice.find("no display"), std::string::npos);
    EXPECT_NE(advice.find("--headless"), std::string::npos);
    EXPECT_NE(advice.find("--screenshot"), std::string::npos);
}

}  // namespace
