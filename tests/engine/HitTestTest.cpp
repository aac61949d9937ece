// The pointer touches what is drawn under it: a collider is hit only through the camera that
// draws its root (the renderer's rule), where that camera shows it. Two roots at one world
// point, each with its own camera: the overlay over a map whose camera has moved.
#include <engine/Camera.h>
#include <engine/Runtime.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace engine;

namespace {

class HitTestTest : public testsupport::RuntimeTest {
protected:
    // A root scaled as the game's roots are (800 units high), with a camera of `depth`.
    static GameObject* Root(const char* name, float depth, Camera** camera) {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<UIRoot>()->manualHeight = 800;
        *camera = GameObject::Create("Camera", root->transform())->AddComponent<Camera>();
        (*camera)->depth = depth;
        return root;
    }
    // A sprite with a collider of its size at `local` under `parent`.
    static GameObject* Box(GameObject* parent, const char* name, Vector3 local, int depth) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->transform()->SetLocalPosition(local);
        auto* s = go->AddComponent<UISprite>();
        s->width = s->height = 100;
        s->depth = depth;
        go->AddComponent<BoxCollider>()->size = {100, 100, 0};
        return go;
    }
    static Vector2 Drawn(GameObject* go) {
        const Vector3 s = Camera::DrawerOf(*go)->WorldToScreenPoint(go->transform()->position());
        return {s.x, s.y};
    }
    GameObject* Hit(Vector2 screen) const { return rt->ui().Raycast(screen); }
};

TEST_F(HitTestTest, TwoRootsAtOneWorldPointAreTouchedWhereTheirOwnCamerasDrawThem) {
    Camera *overlayCam = nullptr, *mapCam = nullptr;
    GameObject* overlay = Root("UI Root", 1, &overlayCam);
    GameObject* map = Root("Map", 0, &mapCam);
    // The overlay's button and the map's icon stand at the same world point; the icon ranks
    // higher, so a hit test that asked every collider through the overlay's camera would give
    // it the overlay's taps.
    GameObject* button = Box(overlay, "Button", {0, 0, 0}, 0);
    GameObject* icon = Box(map, "Icon", {0, 0, 0}, 5);
    // The map's camera looks 300 units higher: the icon is drawn below the screen's middle.
    mapCam->transform()->SetLocalPosition({0, 300, 0});
    Frames(1);
    const Vector2 middle{240, 400};

    EXPECT_EQ(Camera::DrawerOf(*button), overlayCam);
    EXPECT_EQ(Camera::DrawerOf(*icon), mapCam);
    EXPECT_EQ(Hit(middle), button) << "the overlay's button is drawn in the middle";
    const Vector2 iconAt = Drawn(icon);
    EXPECT_NEAR(iconAt.y, 100, 0.5f);
    EXPECT_EQ(Hit(iconAt), icon);
    EXPECT_EQ(rt->ui().currentCamera(), mapCam);

    // The map dragged and zoomed: the icon is touched where it is drawn now, and nothing
    // answers where it was.
    mapCam->transform()->SetLocalPosition({60, -150, 0});
    mapCam->orthographicSize = 1.5f;
    Frames(1);
    const Vector2 moved = Drawn(icon);
    EXPECT_NEAR(moved.y, 500, 0.5f);
    EXPECT_EQ(Hit(moved), icon);
    EXPECT_EQ(Hit(iconAt), nullptr);
    // The edge of the icon as the zoomed camera shows it (50 units of 1.5 times the view).
    const float half = 50 / 1.5f;
    EXPECT_EQ(Hit({moved.x + half - 1, moved.y}), icon);
    EXPECT_EQ(Hit({moved.x + half + 2, moved.y}), nullptr);
    EXPECT_EQ(Hit(middle), button);
}

TEST_F(HitTestTest, TheCameraDrawnLastIsAskedFirstAndOneThatTakesNoEventsPassesTheTap) {
    Camera *overlayCam = nullptr, *mapCam = nullptr;
    GameObject* overlay = Root("UI Root", 1, &overlayCam);
    GameObject* map = Root("Map", 0, &mapCam);
    GameObject* cover = Box(overlay, "Cover", {0, 0, 0}, 0);
    GameObject* icon = Box(map, "Icon", {0, 0, 0}, 50);
    Frames(1);
    // Both are drawn in the middle; the overlay's camera draws after the map's.
    EXPECT_EQ(Hit({240, 400}), cover);
    overlayCam->uiEvents = false;
    EXPECT_EQ(Hit({240, 400}), icon) << "the overlay takes no events: the map under it does";
    overlayCam->uiEvents = true;
    overlayCam->depth = -1;
    EXPECT_EQ(Hit({240, 400}), icon) << "the map's camera now draws last";
    // A root without a camera of its own is drawn, and touched, by the main camera.
    overlayCam->depth = 1;
    GameObject* loose = GameObject::Create("Loose");
    loose->transform()->SetLocalScale({2.0f / 800, 2.0f / 800, 1});
    GameObject* far = Box(loose, "Far", {0, 300, 0}, 0);
    Frames(1);
    EXPECT_EQ(Camera::DrawerOf(*far), Camera::main());
    EXPECT_EQ(Hit(Drawn(far)), far);
}

}  // namespace
