// Drawing again only where the picture changed: frame after frame of a match under way and of
// the title, a picture drawn that way must be the one drawn whole; and the renderer's
// pictures go once their scene has gone.
#include <engine/Headless.h>
#include <gtest/gtest.h>

#include <cstring>

#include "app/render/Offscreen.h"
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
