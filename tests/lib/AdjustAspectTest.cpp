// Letterboxing a camera to a design aspect on the current screen.
#include <engine/Camera.h>
#include <engine/Input.h>
#include <engine/Runtime.h>
#include <gtest/gtest.h>

#include <string>

#include "lib/Vell/AdjustAspect.h"
#include "lib/Vell/CameraCustom.h"
#include "support/TestSupport.h"

using engine::Camera;
using engine::GameObject;
using engine::Rect;
using engine::Screen;
using Vell::AdjustAspect;

namespace {

// Compares side by side with a float tolerance, so a failure names the side that is off.
void ExpectViewport(const Rect& r, Rect want) {
    EXPECT_FLOAT_EQ(r.x, want.x);
    EXPECT_FLOAT_EQ(r.y, want.y);
    EXPECT_FLOAT_EQ(r.width, want.width);
    EXPECT_FLOAT_EQ(r.height, want.height);
}

// A design aspect, a screen in pixels and the viewport wanted for them, as fractions of the
// screen.
struct LetterboxCase {
    float width, height;
    int screenW, screenH;
    Rect want;
};

// The smaller of the two ratios decides the bars. For 9:16 on 1080x2400 the screen ratio 0.45 over
// the design's 0.5625 gives height 0.8, and half the rest, 0.1, is the offset. On 1536x2048 it is
// the width: 0.5625 / 0.75 = 0.75, with 0.125 on each side.
const LetterboxCase kCases[] = {
    {9, 16, 1080, 2400, {0, 0.1f, 1, 0.8f}},             // taller phone: bars top and bottom
    {9, 16, 2400, 1080, {0.3734375f, 0, 0.253125f, 1}},  // landscape screen
    {9, 16, 1536, 2048, {0.125f, 0, 0.75f, 1}},          // tablet: bars left and right
    {9, 16, 1080, 1920, {0, 0, 1, 1}},                   // exact fit
    {9, 16, 1000, 1000, {0.21875f, 0, 0.5625f, 1}},      // square screen
    {16, 9, 2048, 1536, {0, 0.125f, 1, 0.75f}},          // landscape design
    {1, 1, 1000, 1000, {0, 0, 1, 1}},                    // square on square
    {1, 1, 1080, 1920, {0, 0.21875f, 1, 0.5625f}},       // square on portrait
    {9, 16, 480, 800, {0.03125f, 0, 0.9375f, 1}},        // the game's own 3:5 window
};

class AdjustAspectTest : public testsupport::RuntimeTest {
protected:
    Camera* NewCamera(const std::string& name = "camera") {
        return GameObject::Create(name)->AddComponent<Camera>();
    }
};

TEST_F(AdjustAspectTest, LetterboxValues) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.width) + ":" + std::to_string(c.height) + " on " +
                     std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
        // The size has to be set before the calls, which fit the viewport to the screen as it is
        // at that moment.
        Screen::SetSize(c.screenW, c.screenH);
        Camera* viaComponentClass = NewCamera();
        Camera* viaCameraCustom = NewCamera();
        viaComponentClass->orthographicSize = 4;
        AdjustAspect::Adjust(viaComponentClass, c.width, c.height);
        // The second entry point takes the object instead of the camera and has to arrive at the
        // same numbers.
        Vell::CameraCustom::Aspect::AdjustAspect(viaCameraCustom->gameObject(), c.width, c.height);
        ExpectViewport(viaComponentClass->rect, c.want);
        ExpectViewport(viaCameraCustom->rect, c.want);
        EXPECT_EQ(viaComponentClass->orthographicSize, 4);  // only the viewport changes
    }
}

TEST_F(AdjustAspectTest, ShortFormsUseNineBySixteen) {
    Screen::SetSize(1080, 2400);
    Camera* a = NewCamera();
    Camera* b = NewCamera();
    Camera* c = NewCamera();
    Camera* d = NewCamera();
    AdjustAspect::Adjust(a);
    AdjustAspect::Adjust(b->gameObject());
    Vell::CameraCustom::Aspect::AdjustAspect(c);
    Vell::CameraCustom::Aspect::AdjustAspect(d->gameObject());
    for (Camera* cam : {a, b, c, d}) ExpectViewport(cam->rect, {0, 0.1f, 1, 0.8f});
    // 800 * 9 / 16 = 450, the same design aspect as the short forms.
    EXPECT_EQ(Vell::CameraCustom::Aspect::LoacalWidth(), 450);
    EXPECT_EQ(Vell::CameraCustom::Aspect::LoacalHeight(), 800);
}

TEST_F(AdjustAspectTest, ComponentFindsItsOwnCameraWhenEnabled) {
    Screen::SetSize(1080, 2400);
    Camera* cam = NewCamera();
    // No target is set, so the component takes the camera on its own object. It does so while
    // being added: the viewport is right before any frame has run.
    auto* adjust = cam->gameObject()->AddComponent<AdjustAspect>();
    EXPECT_EQ(adjust->target.get(), cam);
    ExpectViewport(cam->rect, {0, 0.1f, 1, 0.8f});

    // A later screen change is followed only when the component is enabled again.
    Screen::SetSize(1080, 1920);
    Frames(2);
    ExpectViewport(cam->rect, {0, 0.1f, 1, 0.8f});
    adjust->SetEnabled(false);
    // Changed while disabled and read on enabling. 1:1 on 1080x1920 gives height 0.5625 and offset
    // 0.21875; the old 9:16 would fill the screen.
    adjust->width = 1;
    adjust->height = 1;
    adjust->SetEnabled(true);
    ExpectViewport(cam->rect, {0, 0.21875f, 1, 0.5625f});
}

TEST_F(AdjustAspectTest, ComponentAdjustsAnExplicitTarget) {
    Screen::SetSize(1536, 2048);
    Camera* cam = NewCamera("main");
    GameObject* holder = GameObject::Create("holder");
    // Inactive while the component is added, so that it is not enabled before its target is set.
    // Otherwise it would look for a camera on the holder, which has none.
    holder->SetActive(false);
    auto* adjust = holder->AddComponent<AdjustAspect>();
    adjust->target = cam;
    holder->SetActive(true);
    ExpectViewport(cam->rect, {0.125f, 0, 0.75f, 1});
}

TEST_F(AdjustAspectTest, MissingCamerasAreReportedAndNothingChanges) {
    // A camera elsewhere in the scene, which must not be picked as a substitute for the missing
    // one.
    Camera* bystander = NewCamera();
    GameObject::Create("no camera")->AddComponent<AdjustAspect>();
    EXPECT_EQ(rt->log().entries().back().message, "cameraが設定されていません。");

    // Drops the component's message, so that the count of 3 covers just the calls below.
    rt->log().Clear();
    AdjustAspect::Adjust(GameObject::Create("plain"));
    // The cast chooses the overload; a bare nullptr would fit both the object and the camera form.
    AdjustAspect::Adjust(static_cast<GameObject*>(nullptr));
    AdjustAspect::Adjust(static_cast<Camera*>(nullptr), 9, 16);
    ASSERT_EQ(rt->log().entries().size(), 3u);
    EXPECT_EQ(rt->log().entries()[0].message, "entityにCameraのComponentが付いていません。");
    EXPECT_EQ(rt->log().entries()[1].message, "cameraが設定されていません。");
    EXPECT_EQ(rt->log().entries()[2].message, "cameraが設定されていません。");
    EXPECT_EQ(bystander->rect, (Rect{0, 0, 1, 1}));
}

}  // namespace
