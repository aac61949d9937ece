// Drawing again only where the picture changed: frame after frame of a match under way and of
// the title, a picture drawn that way must be the one drawn whole; and the renderer's
// pictures go once their scene has gone.
#include <engine/Camera.h>
#include <engine/Headless.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <cstring>

#include "app/render/Offscreen.h"
#include "data/SaveData.h"
#include "render/TestEnv.h"
#include "support/TestSupport.h"

namespace {

using namespace engine;

class PartialRedrawTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        rt->random().InitState(5);
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    }
};

// Pixels of two pictures of the same size that differ.
int Differing(const SDL_Surface* a, const SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const uint32_t*>(a->pixels) + y * a->pitch / 4;
        const auto* rb = static_cast<const uint32_t*>(b->pixels) + y * b->pitch / 4;
        for (int x = 0; x < a->w; ++x)
            if ((ra[x] & 0xffffff) != (rb[x] & 0xffffff)) ++n;
    }
    return n;
}

TEST_F(PartialRedrawTest, ThePictureDrawnWhereItChangedIsTheOneDrawnWhole) {
    for (const char* scene : {"TestStage", "Start"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(rt->LoadScene(scene, LoadSceneMode::Single));
        // Both draw every frame, so that both make the same pictures; one only where the
        // picture changed, the other whole.
        render::OffscreenCanvas part(rendertest::SharedFonts()), whole(rendertest::SharedFonts());
        ASSERT_TRUE(part.ok() && whole.ok());
        part.sceneRenderer()->partialRedraw = true;
        int worst = 0;
        for (int frame = 0; frame < 240; ++frame) {
            rt->Tick(HeadlessDriver::kFrameTime);
            part.Draw(*rt);
            whole.Draw(*rt);
            worst = std::max(worst, Differing(part.surface(), whole.surface()));
        }
        EXPECT_EQ(worst, 0);
        EXPECT_EQ(whole.sceneRenderer()->stats().partial, 0u);
        // The match's frames were indeed drawn in parts.
        if (std::strcmp(scene, "TestStage") == 0) {
            EXPECT_GT(part.sceneRenderer()->stats().partial, 100u);
        }
    }
}

// A window of any size shows, drawn where the picture changed, what it shows drawn whole:
// the picture scaled down to a wide window (0.56), to a small one of another shape (0.67) and
// at its own size. On the title and the map the lives count down, a label of new digits every
// second; the match moves its cards. Both pictures are drawn as the window draws (a frame that
// shows what the last one did is not drawn again); compared pixel for pixel.
struct WindowSize {
    int w, h;
};

class PartialRedrawAtScaleTest : public PartialRedrawTest,
                                 public ::testing::WithParamInterface<WindowSize> {};

TEST_P(PartialRedrawAtScaleTest, ThePictureDrawnWhereItChangedIsTheOneDrawnWhole) {
    const WindowSize size = GetParam();
    render::FitScreenTo(*rt, size.w, size.h);
    ASSERT_TRUE(rt->LoadScene("Start", LoadSceneMode::Single));
    ASSERT_TRUE(
        RunUntil([&] { return rt->activeScene() && rt->activeScene()->name == "Title"; }, 64 * 30));
    for (const char* scene : {"Title", "StageSelect000", "TestStage"}) {
        SCOPED_TRACE(scene);
        if (std::strcmp(scene, "Title") != 0) {
            ASSERT_TRUE(rt->LoadScene(scene, LoadSceneMode::Single));
        }
        // Lives short of full: the timers count down.
        SaveData::instance->data.chancePoint = 2;
        SaveData::instance->data.addChanceTimer = 300;
        HeadlessDriver::Run(*rt, 400);
        render::OffscreenCanvas part(rendertest::SharedFonts(), size.w, size.h),
            whole(rendertest::SharedFonts(), size.w, size.h);
        ASSERT_TRUE(part.ok() && whole.ok());
        // As the window draws: only where the picture changed, and not at all when nothing did.
        part.sceneRenderer()->partialRedraw = true;
        part.sceneRenderer()->skipUnchanged = true;
        whole.sceneRenderer()->skipUnchanged = true;
        int worst = 0, worstFrame = -1;
        // Over four seconds: four new timer texts.
        for (int frame = 0; frame < 64 * 4 + 8; ++frame) {
            rt->Tick(HeadlessDriver::kFrameTime);
            part.Draw(*rt);
            whole.Draw(*rt);
            const int differing = Differing(part.surface(), whole.surface());
            if (differing > worst) worst = differing, worstFrame = frame;
        }
        EXPECT_EQ(worst, 0) << "pixels differ, most in frame " << worstFrame;
        // The changes were drawn in parts (the title's only on its timer's seconds).
        EXPECT_GE(part.sceneRenderer()->stats().partial, 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PartialRedrawAtScaleTest,
                         ::testing::Values(WindowSize{450, 800}, WindowSize{800, 450},
                                           WindowSize{300, 533}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

// Pictures drawn scaled (a gauge cut by its fill, a picture in its first frame) are resampled
// by the software renderer from the part of them that is drawn: a change over a part of one
// must draw the whole of it again, or the part drawn again is sampled otherwise than the rest.
// A gauge and a counter over its middle, whose digits change, in windows of three sizes.
TEST_P(PartialRedrawAtScaleTest, AChangeOverAScaledPictureDrawsAllOfIt) {
    const WindowSize size = GetParam();
    render::FitScreenTo(*rt, size.w, size.h);
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    GameObject::Create("Camera", root->transform())->AddComponent<Camera>();
    GameObject* bar = GameObject::Create("Gauge", root->transform());
    auto* gauge = bar->AddComponent<UISprite>();
    gauge->spriteName = "h3";  // a card's picture: detail in every pixel
    gauge->width = 300;
    gauge->height = 420;
    gauge->type = UISprite::Type::Filled;
    gauge->fillDirection = UISprite::FillDirection::Horizontal;
    gauge->fillAmount = 0.8f;
    GameObject* count = GameObject::Create("Counter", root->transform());
    auto* digits = count->AddComponent<UILabel>();
    digits->fontSize = 40;
    digits->depth = 2;
    render::OffscreenCanvas part(rendertest::SharedFonts(), size.w, size.h),
        whole(rendertest::SharedFonts(), size.w, size.h);
    ASSERT_TRUE(part.ok() && whole.ok());
    part.sceneRenderer()->partialRedraw = true;
    int worst = 0;
    for (int second = 0; second < 6; ++second) {
        digits->text = "0" + std::to_string(4 - second / 3) + ":5" + std::to_string(9 - second);
        for (int frame = 0; frame < 3; ++frame) {
            rt->Tick(HeadlessDriver::kFrameTime);
            part.Draw(*rt);
            whole.Draw(*rt);
            worst = std::max(worst, Differing(part.surface(), whole.surface()));
        }
    }
    EXPECT_EQ(worst, 0);
    EXPECT_GT(part.sceneRenderer()->stats().partial, 4u);
}

TEST_F(PartialRedrawTest, AFrameThatChangedNothingDrawsNothing) {
    ASSERT_TRUE(rt->LoadScene("Start", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 600);
    render::OffscreenCanvas canvas(rendertest::SharedFonts());
    ASSERT_TRUE(canvas.ok());
    render::SceneRenderer* r = canvas.sceneRenderer();
    r->partialRedraw = true;
    canvas.Draw(*rt);
    EXPECT_DOUBLE_EQ(r->stats().redrawnShare, 1.0);
    // Seen a second time, still pictures get their copies at their drawn size.
    canvas.Draw(*rt);
    // The same picture again: nothing is drawn, and the renderer says so.
    EXPECT_FALSE(r->Draw(*rt, render::kPictureWidth, render::kPictureHeight));
    EXPECT_DOUBLE_EQ(r->stats().redrawnShare, 0.0);
    // Lost output: drawn whole.
    r->Invalidate();
    EXPECT_TRUE(r->Draw(*rt, render::kPictureWidth, render::kPictureHeight));
    EXPECT_DOUBLE_EQ(r->stats().redrawnShare, 1.0);
}

TEST_F(PartialRedrawTest, PicturesOfASceneGoSoonAfterTheScene) {
    ASSERT_TRUE(rt->LoadScene("Start", LoadSceneMode::Single));
    render::OffscreenCanvas canvas(rendertest::SharedFonts());
    ASSERT_TRUE(canvas.ok());
    render::SceneRenderer* r = canvas.sceneRenderer();
    for (int i = 0; i < 120; ++i) {
        rt->Tick(HeadlessDriver::kFrameTime);
        canvas.Draw(*rt);
    }
    const size_t title = r->cache().bytes();
    ASSERT_GT(title, 1u << 20);
    // A scene with one small picture: the title's go within the idle time, drawn or not.
    ASSERT_TRUE(rt->LoadScene("TestStage", LoadSceneMode::Single));
    rt->Tick(HeadlessDriver::kFrameTime);
    canvas.Draw(*rt);
    const size_t match = r->cache().bytes();
    for (GameObject* go : rt->AllObjects()) go->SetActive(false);
    for (uint64_t i = 0; i <= r->cache().idleTicks + 60; ++i) {
        rt->Tick(HeadlessDriver::kFrameTime);
        canvas.Draw(*rt);
    }
    EXPECT_EQ(r->cache().size(), 0u) << "title " << title << " B, match " << match << " B";
}

}  // namespace
