// The picture of small scenes: where widgets land, their order, colour, alpha, pivot,
// transform, clipping and fill, and what the cameras show.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "lib/Vell/DownloadedPictures.h"

namespace {

using namespace engine;
using render::Rgba;
using rendertest::IsDarkInk;
using rendertest::IsRedInk;
using rendertest::IsWhitish;
using rendertest::Near;
using rendertest::RenderTest;

// In bytes the channels are 25.5, 51 and 76.5, rounded up here; the default tolerance of Near
// absorbs a renderer that rounds down.
const Rgba kBackground{26, 51, 77};  // the fixture camera's background (0.1, 0.2, 0.3)
const Rgba kRed{255, 0, 0}, kBlue{0, 0, 255};

// A plain area in a colour.
UISprite* Area(RenderTest* t, UISprite* s, Color c) {
    s->color = c;
    return s;
}

// Adds plain coloured areas to the fixture, so that a test can compare a pixel with a known colour
// and tell a covered spot from the bare background.
class SceneRendererTest : public RenderTest {
protected:
    UISprite* Solid(float x, float y, int w, int h, Color c, int depth = 0,
                    Transform* parent = nullptr) {
        return Area(this, Sprite("white", x, y, w, h, depth, parent), c);
    }
    bool IsBg(float x, float y) const { return Near(At(x, y), kBackground); }
};

TEST_F(SceneRendererTest, CardFaceIsDrawnWhereItsWidgetIs) {
    Sprite("h9", 100, -200, 80, 112);
    Sprite("s9", -100, 150, 80, 112);
    Render();
    // Red heart in the middle of the first card, white card around it, the table outside.
    EXPECT_TRUE(IsRedInk(At(100, -200)));
    // The card reaches 40 to each side and 56 up and down. 32 is still on its white margin, while
    // 45 sideways and 60 upwards are just outside.
    EXPECT_TRUE(IsWhitish(At(100 - 32, -200)));
    EXPECT_TRUE(IsBg(100 - 45, -200));
    EXPECT_TRUE(IsBg(100, -200 + 60));
    // This card lies in the opposite quadrant and is probed on its other side, so a picture
    // mirrored in x or y would fail.
    EXPECT_TRUE(IsDarkInk(At(-100, 150)));
    EXPECT_TRUE(IsWhitish(At(-100 + 32, 150)));
    EXPECT_TRUE(IsBg(-100 + 45, 150));
    EXPECT_TRUE(IsBg(0, 0));
}

TEST_F(SceneRendererTest, HigherDepthDrawsOnTopAndPanelsComeFirst) {
    // The red area spans x from -70 to 30 and the blue one from -30 to 70, so both cover the
    // centre and its pixel tells which is on top.
    UISprite* a = Solid(-20, 0, 100, 100, {1, 0, 0, 1}, 2);
    UISprite* b = Solid(20, 0, 100, 100, {0, 0, 1, 1}, 1);
    Render();
    EXPECT_TRUE(Near(At(0, 0), kRed));
    a->depth = 0;
    Render();
    EXPECT_TRUE(Near(At(0, 0), kBlue));
    // A widget of a deeper panel covers any depth of a shallower one.
    GameObject* front = GameObject::Create("front", root->transform());
    front->AddComponent<UIPanel>()->depth = 5;
    // Passing true keeps the world position, so the red area still covers the centre under its new
    // parent.
    a->transform()->SetParent(front->transform(), true);
    // The widget depths now argue for blue, -100 against 100, so only the panel's depth can bring
    // red to the front.
    a->depth = -100;
    b->depth = 100;
    Render();
    EXPECT_TRUE(Near(At(0, 0), kRed));
}

TEST_F(SceneRendererTest, ColourAlphaAndPanelAlphaBlend) {
    // The opaque black backdrop makes the blends predictable: white at half alpha gives 255 * 0.5
    // = 127.5, about 128. The same grey is reached by widget alpha, by panel alpha over an opaque
    // white, and by a plain grey colour.
    Solid(0, 0, 400, 400, {0, 0, 0, 1}, 0);
    UISprite* w = Solid(-100, 0, 100, 100, {1, 1, 1, 0.5f}, 1);
    GameObject* panelObj = GameObject::Create("panel", root->transform());
    auto* panel = panelObj->AddComponent<UIPanel>();
    panel->alpha = 0.5f;
    Solid(100, 0, 100, 100, {1, 1, 1, 1}, 1, panelObj->transform());
    Solid(0, 150, 100, 100, {0.5f, 0.5f, 0.5f, 1}, 1);
    Render();
    EXPECT_TRUE(Near(At(-100, 0), {128, 128, 128}, 10));
    EXPECT_TRUE(Near(At(100, 0), {128, 128, 128}, 10));
    EXPECT_TRUE(Near(At(0, 150), {128, 128, 128}, 10));
    // At zero alpha nothing may remain of either white area, hence the tighter tolerance of 4
    // against the black backdrop.
    panel->alpha = 0;
    w->SetAlpha(0);
    Render();
    EXPECT_TRUE(Near(At(-100, 0), {0, 0, 0}, 4));
    EXPECT_TRUE(Near(At(100, 0), {0, 0, 0}, 4));
}

TEST_F(SceneRendererTest, PivotPlacesTheRectangle) {
    struct Case {
        Pivot pivot;
        float inX, inY;    // inside the 100 x 50 box
        float outX, outY;  // on the other side of the origin
    };
    // The pivot is the point of the box that sits at the widget's position, here the origin.
    // TopLeft makes the box span x 0 to 100 and y -50 to 0, so (50, -25) is its middle and (-50,
    // 25) lies outside. Center spans x -50 to 50, so 60 is outside.
    const Case cases[] = {
        {Pivot::TopLeft, 50, -25, -50, 25}, {Pivot::BottomRight, -50, 25, 50, -25},
        {Pivot::Left, 50, 0, -50, 0},       {Pivot::Top, 0, -25, 0, 25},
        {Pivot::Center, 40, 20, 60, 0},
    };
    UISprite* s = Solid(0, 0, 100, 50, {1, 0, 0, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pivot));
        s->pivot = c.pivot;
        Render();
        EXPECT_TRUE(Near(At(c.inX, c.inY), kRed));
        EXPECT_TRUE(IsBg(c.outX, c.outY));
    }
}

TEST_F(SceneRendererTest, ScaleAndRotationOfTheTransformApply) {
    UISprite* bar = Solid(0, 0, 200, 20, {1, 0, 0, 1});
    // Turned by 90 degrees, the 200 x 20 bar reaches 100 up and down but only 10 sideways. Without
    // the turn both probes below would give the opposite result.
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    UISprite* box = Solid(-150, -250, 40, 40, {0, 0, 1, 1});
    // Only the width doubles: the half width becomes 40, so 35 is inside, while the half height
    // stays 20, so 30 is outside.
    box->transform()->SetLocalScale({2, 1, 1});
    Render();
    EXPECT_TRUE(Near(At(0, 80), kRed));
    EXPECT_TRUE(IsBg(80, 0));
    EXPECT_TRUE(Near(At(-150 + 35, -250), kBlue));
    EXPECT_TRUE(IsBg(-150, -250 + 30));
    // Scale and rotation of a parent reach the child.
    GameObject* parent = GameObject::Create("parent", root->transform());
    parent->transform()->SetLocalPosition({100, 200, 0});
    parent->transform()->SetLocalScale({0.5f, 0.5f, 1});
    parent->transform()->SetLocalEulerAngles({0, 0, 180});
    // The child's x of 100 is halved to 50 and turned to -50, which puts its centre at (50, 200).
    // Without the parent's turn it would be at (150, 200), where the background is expected.
    Solid(100, 0, 60, 60, {0, 0, 1, 1}, 0, parent->transform());
    Render();
    EXPECT_TRUE(Near(At(100 - 50, 200), kBlue));
    EXPECT_TRUE(IsBg(100 + 50, 200));
}

TEST_F(SceneRendererTest, ClippingPanelsCutTheirWidgets) {
    GameObject* clipObj = GameObject::Create("scroll", root->transform());
    clipObj->transform()->SetLocalPosition({0, 100, 0});
    auto* panel = clipObj->AddComponent<UIPanel>();
    panel->clipping = UIPanel::Clipping::SoftClip;
    panel->clipCenter = {0, 0};
    panel->clipSize = {100, 100};
    // The area reaches 150 each way, but the panel at (0, 100) lets through only x -50 to 50 and y
    // 50 to 150. The probes at 60 would be red without clipping.
    Solid(0, 0, 300, 300, {1, 0, 0, 1}, 0, clipObj->transform());
    Render();
    EXPECT_TRUE(Near(At(0, 100), kRed));
    EXPECT_TRUE(Near(At(45, 145), kRed));
    EXPECT_TRUE(IsBg(60, 100));
    EXPECT_TRUE(IsBg(0, 100 - 60));
    // The region moves with its offset (a scrolled list).
    panel->clipOffset = {100, 0};
    Render();
    // The region now spans x 50 to 150 while the area itself has not moved, so -20 is cut off and
    // 120 becomes visible.
    EXPECT_TRUE(IsBg(0 - 20, 100));
    EXPECT_TRUE(Near(At(120, 100), kRed));
}

TEST_F(SceneRendererTest, FilledSpritesShowTheirShare) {
    using D = UISprite::FillDirection;
    struct Case {
        D dir;
        float amount;
        bool invert;
        bool topRight, bottomRight, bottomLeft, topLeft;  // quadrants shown
    };
    // Radial fill starts at twelve o'clock and runs clockwise, or the other way when inverted: a
    // quarter shows top right, an inverted quarter top left. Horizontal fills from the left and
    // Vertical from the bottom; inverting starts them from the opposite side.
    const Case cases[] = {
        {D::Radial360, 0.25f, false, true, false, false, false},
        {D::Radial360, 0.5f, false, true, true, false, false},
        {D::Radial360, 0.75f, false, true, true, true, false},
        {D::Radial360, 0.25f, true, false, false, false, true},
        {D::Radial360, 1.0f, false, true, true, true, true},
        {D::Radial360, 0.0f, false, false, false, false, false},
        {D::Horizontal, 0.5f, false, false, false, true, true},
        {D::Horizontal, 0.5f, true, true, true, false, false},
        {D::Vertical, 0.5f, false, false, true, true, false},
        {D::Vertical, 0.5f, true, true, false, false, true},
    };
    UISprite* s = Solid(0, 0, 200, 200, {1, 0, 0, 1});
    s->type = UISprite::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.dir) << " " << c.amount << " " << c.invert);
        s->fillDirection = c.dir;
        s->fillAmount = c.amount;
        s->invert = c.invert;
        Render();
        // Each probe is the middle of one quadrant of the 200 x 200 area, well away from the edges
        // of the fill.
        EXPECT_EQ(Near(At(50, 50), kRed), c.topRight);
        EXPECT_EQ(Near(At(50, -50), kRed), c.bottomRight);
        EXPECT_EQ(Near(At(-50, -50), kRed), c.bottomLeft);
        EXPECT_EQ(Near(At(-50, 50), kRed), c.topLeft);
    }
    // A clock hand at a third of a turn: the sweep has passed three o'clock, not six.
    s->fillDirection = D::Radial360;
    // A third is 120 degrees. The point (60, -10) lies at about 99 degrees and is covered; (10,
    // -60) lies at about 171 and is not.
    s->fillAmount = 1.0f / 3;
    s->invert = false;
    Render();
    EXPECT_TRUE(Near(At(60, -10), kRed));
    EXPECT_TRUE(IsBg(10, -60));
}

TEST_F(SceneRendererTest, HiddenAndDisabledWidgetsAreNotDrawn) {
    UISprite* a = Solid(-100, 0, 80, 80, {1, 0, 0, 1});
    UISprite* b = Solid(100, 0, 80, 80, {1, 0, 0, 1});
    // The two ways of hiding are tested apart: one switches off the whole object, the other just
    // the widget on it.
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    Render();
    EXPECT_TRUE(IsBg(-100, 0));
    EXPECT_TRUE(IsBg(100, 0));
}

TEST_F(SceneRendererTest, CameraUnderTheScaledRootSeesTheSameAsARootCamera) {
    Sprite("h9", 100, -200, 80, 112);
    Render();
    // The first picture serves as the reference, so the second can be held to a tolerance of 2
    // instead of a rough colour class.
    const Rgba heart = At(100, -200);
    // The usual widget-toolkit layout: the camera is a child of the UI root, whose scale
    // does not change what the camera sees.
    cam->transform()->SetParent(root->transform(), false);
    cam->transform()->SetLocalPosition({0, 0, 0});
    Render();
    EXPECT_TRUE(Near(At(100, -200), heart, 2));
    EXPECT_TRUE(IsBg(100 - 45, -200));
}

TEST_F(SceneRendererTest, PicturesAreMadeOnceAndReused) {
    Sprite("h9", 100, -200, 80, 112);
    Sprite("bt_pass_jp", 0, 0, 160, 60);
    Label("大富豪", 0, 200, 200, 40, 24);
    Render();
    EXPECT_EQ(canvas->sceneRenderer()->stats().painted, 3);
    EXPECT_EQ(canvas->sceneRenderer()->stats().widgets, 3);
    Render();
    // Nothing is painted anew though all three widgets are still drawn. This relies on Render
    // keeping its canvas, as both calls use the same size.
    EXPECT_EQ(canvas->sceneRenderer()->stats().painted, 0);
    EXPECT_EQ(canvas->sceneRenderer()->stats().widgets, 3);
}

TEST_F(SceneRendererTest, ADownloadedPictureIsDrawnAndAnUndecodableOneKeepsTheBadge) {
    // A picture: its left half green, its right half blue.
    Vell::Texture2D t(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Rows follow each other with 4 bytes a pixel: x 5, y 2 starts at (2 * 8 + 5) * 4 =
            // 84.
            uint8_t* p = &t.pixels()[static_cast<size_t>(y * 8 + x) * 4];
            p[0] = 0, p[1] = x < 4 ? 200 : 0, p[2] = x < 4 ? 0 : 200, p[3] = 255;
        }
    const Vell::Bytes png = t.EncodeToPNG();
    const std::string name =
        Vell::DownloadedPictures::Put("http://h/icon.png", std::string(png.begin(), png.end()));
    Sprite(name, -100, 0, 80, 80);
    // The name is written out because Put returns an empty one for bytes it cannot decode, as the
    // next line checks.
    Sprite("download:http://h/broken.png", 100, 0, 80, 80);
    EXPECT_EQ(Vell::DownloadedPictures::Put("http://h/broken.png", "<html>gone</html>"), "");
    Render();
    // The sprite spans x -140 to -60, so -120 falls in the green half and -80 in the blue one.
    EXPECT_TRUE(Near(At(-120, 0), Rgba{0, 200, 0}));
    EXPECT_TRUE(Near(At(-80, 0), Rgba{0, 0, 200}));
    // The generic badge: drawn, not a box with the name.
    EXPECT_FALSE(IsBg(100, 0));
    EXPECT_TRUE(canvas->sceneRenderer()->placeholders().empty());
    // A picture that arrives later is drawn the next frame.
    Vell::DownloadedPictures::Put("http://h/broken.png", std::string(png.begin(), png.end()));
    Render();
    // The second sprite was not touched: its name now finds a picture, and x 80 lies in the left,
    // green half of its span from 60 to 140.
    EXPECT_TRUE(Near(At(80, 0), Rgba{0, 200, 0}));
}

TEST_F(SceneRendererTest, OnlyTheLowestCameraClearsAndEachDrawsItsOwnRoot) {
    // A second camera with its own root, drawn over the first one's picture.
    GameObject* hudRoot = GameObject::Create("HUD Root");
    hudRoot->AddComponent<UIRoot>();
    GameObject* hudCamObj = GameObject::Create("HUD Camera", hudRoot->transform());
    auto* hudCam = hudCamObj->AddComponent<Camera>();
    hudCam->depth = 1;
    // White differs from the first camera's background, so if this camera cleared the picture, the
    // last check at (0, 200) would see white.
    hudCam->backgroundColor = {1, 1, 1, 1};
    Solid(-100, 0, 80, 80, {1, 0, 0, 1});
    Solid(100, 0, 80, 80, {0, 0, 1, 1}, 0, hudRoot->transform());
    Render();
    EXPECT_TRUE(Near(At(-100, 0), kRed));
    EXPECT_TRUE(Near(At(100, 0), kBlue));
    EXPECT_TRUE(IsBg(0, 200));
}

}  // namespace
