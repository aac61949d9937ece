// The rule settings under the mouse: a row scrolled out of the list's view takes no click
// (BACK, under the hidden rows, goes back to the title), and the list scrolls with the wheel
// and with a drag that starts on its empty space.
#include <engine/Camera.h>
#include <engine/Headless.h>
#include <engine/Input.h>
#include <gtest/gtest.h>

#include "app/render/Offscreen.h"
#include "modes/ScreenParts.h"
#include "support/TestSupport.h"

namespace {

using namespace engine;

class RuleListPointerTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
        ASSERT_TRUE(rt->LoadScene("Start", LoadSceneMode::Single));
        ASSERT_TRUE(RunUntil([&] { return In("Title"); }, 64 * 30));
        // The title's button, clicked, once the screen takes touches.
        ASSERT_TRUE(RunUntil([&] { return Free(ScreenOf("RuleSettingButton")); }, 64 * 10));
        Click(ScreenOf("RuleSettingButton"));
        ASSERT_TRUE(RunUntil(
            [&] { return In("RuleSetting") && List() && Free(ScreenOf("RuleList")); }, 64 * 10));
    }
    // Whether a touch there reaches the screen (no fade or filter over it).
    bool Free(Vector2 p) {
        GameObject* hit = rt->ui().Raycast(p);
        return hit && hit->name() != "DisplayFillter";
    }
    void Click(Vector2 p) {
        Input::PointerDown(p);
        Frames(2);
        Input::PointerUp(p);
        Frames(1);
    }
    bool In(const char* scene) { return rt->activeScene() && rt->activeScene()->name == scene; }
    screen_parts::ScrollList* List() { return rt->FindObjectOfType<screen_parts::ScrollList>(); }
    Vector2 ScreenOf(const char* name, Vector3 offset = {}) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return {};
        const Vector3 s =
            Camera::main()->WorldToScreenPoint(go->transform()->TransformPoint(offset));
        return {s.x, s.y};
    }
};

TEST_F(RuleListPointerTest, BackUnderTheHiddenRowsLeadsToTheTitle) {
    ASSERT_EQ(List()->scroll, 0);
    Click(ScreenOf("BackButton"));
    EXPECT_TRUE(RunUntil([&] { return In("Title"); }, 64 * 5));
}

TEST_F(RuleListPointerTest, TheWheelAndADragOnEmptySpaceScrollTheList) {
    screen_parts::ScrollList* list = List();
    const Vector2 middle = ScreenOf("RuleList");
    Input::Wheel(middle, -2);  // towards the user: further down the list
    Frames(2);
    EXPECT_GT(list->scroll, 0);
    const float afterWheel = list->scroll;
    Input::Wheel(middle, 1);
    Frames(2);
    EXPECT_LT(list->scroll, afterWheel);

    // A drag upwards from the list's empty left edge (left of the help buttons).
    list->Reset();
    const Vector2 from = ScreenOf("RuleList", {-223, -100, 0});
    Input::PointerDown(from);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Input::PointerMove({from.x, from.y + 12.0f * static_cast<float>(i)});
        Frames(1);
    }
    Input::PointerUp({from.x, from.y + 120});
    Frames(2);
    EXPECT_GT(list->scroll, 40);
    EXPECT_TRUE(In("RuleSetting"));
}

}  // namespace
