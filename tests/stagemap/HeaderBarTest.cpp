// The top bar of the world map and the map's touch effects: the lives count and the time to
// the next life, the jewel count-down after a spend, the room switch and the level gate; the
// map camera dragged by one finger and pinched by two (or by the desktop's stand-in), held
// inside the map and still under an open dialog; the touch point under the finger.
#include <engine/Camera.h>
#include <engine/Input.h>

#include <cmath>

#include "MapTestSupport.h"
#include "net/RankingManager.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/TouchMove.h"
#include "shop/Heart.h"
#include "ui/ShellLink.h"

namespace maptest {
namespace {

using engine::Input;

class HeaderBarTest : public MapTest {
protected:
    static Header* Bar() { return engine::FindObjectOfType<Header>(); }
    static TouchMove* Touch() { return engine::FindObjectOfType<TouchMove>(); }
    static float Size() { return Touch()->camera->orthographicSize; }
    static engine::Vector3 CameraAt() { return Touch()->camera->transform()->localPosition(); }
    static void English() {
        engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
        engine::Prefs::SetInt(Language::kButtonKey, Language::kEnglish);
    }
    // Two fingers down, `gap` pixels apart on a line across the map's middle.
    void TwoFingers(float gap) {
        Input::PointerDown({240 - gap / 2, 400});
        Input::FingerDown(1, {240 + gap / 2, 400});
        Frames(1);
    }
    void Spread(float gap) {
        Input::PointerMove({240 - gap / 2, 400});
        Input::FingerMove(1, {240 + gap / 2, 400});
        Frames(1);
    }
    void Lift() {
        Input::FingerUp(1);
        Input::PointerUp({240, 400});
        Frames(1);
    }
};

// The component's own counters are tested on a bar of its own (tests/shell); here the map's.
TEST_F(HeaderBarTest, TheMapsBarCountsLivesAndJewelsUntilAStageStarts) {
    OpenMap();
    Header* h = Bar();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Screen()->header.get(), h);
    Record().chancePoint = 3;
    Record().addChanceTimer = 545.5f;
    Frames(1);
    EXPECT_EQ(h->heartLabel->text, "3");
    EXPECT_EQ(h->timerLabel->text, "09:05");
    Record().chancePoint = 5;
    Frames(1);
    EXPECT_EQ(h->timerLabel->text, "FULL");
    // After a spend of 10 the count runs down one a frame from 100 and stops at 90.
    Record().diamondPoint = 100;
    h->diamondDummy = 10;
    std::vector<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        shown.push_back(h->diamondNumDummy->text);
        EXPECT_FALSE(h->diamondNum->gameObject()->activeSelf());
    }
    EXPECT_EQ(shown.front(), "99");
    EXPECT_EQ(shown[9], "90");
    EXPECT_EQ(shown.back(), "90");
    // Playing a stage stops the count-down: the stored count shows at once.
    TapIcon(1);
    ASSERT_TRUE(WaitReady());
    TapPlay();  // stage 1 tells its story first
    EXPECT_EQ(h->diamondDummy, 0);
    Frames(1);
    EXPECT_TRUE(h->diamondNum->gameObject()->activeSelf());
    EXPECT_EQ(h->diamondNum->text, "100");
}

TEST_F(HeaderBarTest, TheRoomSwitchAppearsOnceAStageIsPlayed) {
    SetStars({});
    OpenMap();
    EXPECT_FALSE(Bar()->sceneMoveButton->activeSelf());
    EXPECT_TRUE(Screen()->klondileLock->activeSelf());
    English();
    SetStars(Stars(3, 2));
    OpenMap();
    Header* h = Bar();
    EXPECT_TRUE(h->sceneMoveButton->activeSelf());
    EXPECT_FALSE(Screen()->klondileLock->activeSelf());
    EXPECT_EQ(h->sceneMoveButtonSprite->spriteName, "go_home");
    EXPECT_EQ(h->SceneMoveButtonMessage->nextSceneName, "Cage");
    EXPECT_EQ(h->sceneMoveAnalyticsButton->label, "StageSelect_Cage");
    // No player name yet: the hint points at the rankings.
    EXPECT_TRUE(h->fingerSprite->gameObject()->activeSelf());
    // Without the room the switch stays hidden.
    MainManager::instance()->catFlag = false;
    OpenMap();
    EXPECT_FALSE(Bar()->sceneMoveButton->activeSelf());
    MainManager::instance()->catFlag = true;
}

TEST_F(HeaderBarTest, TheRoomCarriesTheBarWithItsSwitchBackAndTheStoredHideSwitch) {
    English();
    SetStars(Stars(3, 2));
    Header::SetHideHeaderFlag(true);
    OpenMap();
    Tap("Header/SceneMoveButton/Button");
    ASSERT_TRUE(WaitForScene("Cage"));
    Header* h = Bar();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->sceneMoveButtonSprite->spriteName, "go_out");
    EXPECT_EQ(h->SceneMoveButtonMessage->nextSceneName, "StageSelect000");
    EXPECT_EQ(h->sceneMoveAnalyticsButton->label, "Cage_StageSelect");
    EXPECT_FALSE(h->fingerSprite->gameObject()->activeSelf());
    // In the room the stored hide switch holds from the start.
    for (auto& o : h->hideHeaderObjectList) EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(h->starNum->text, "6");
    Header::SetHideHeaderFlag(false);
    // The back key leads back to the map.
    Input::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    Input::KeyUp(engine::KeyCode::Escape);
    ASSERT_TRUE(WaitForScene("StageSelect000"));
}

TEST_F(HeaderBarTest, TheLevelGateAndTheHideSwitch) {
    English();
    OpenMap();
    Header* h = Bar();
    Record().newUser = 0;
    Record().level = 1;
    EXPECT_TRUE(h->CheckLevel(5, true));
    Record().newUser = 1;
    Record().level = 3;
    EXPECT_FALSE(h->CheckLevel(5, false));
    EXPECT_TRUE(h->CheckLevel(3, true));
    Header::SetHideHeaderFlag(false);
    // The switch's arrow points up over the shown row and down once the row is hidden.
    engine::Transform* arrow = Find("Header/HideButton")->transform();
    auto turn = [&] { return std::fmod(arrow->localEulerAngles().z + 360.0f, 360.0f); };
    EXPECT_NEAR(turn(), 0.0f, 0.5f);
    Tap("Header/HideButton");
    EXPECT_TRUE(Header::HideHeaderFlag());
    for (auto& o : h->hideHeaderObjectList) EXPECT_FALSE(o->activeSelf());
    EXPECT_NEAR(turn(), 180.0f, 0.5f) << "the arrow does not turn when its row is hidden";
    Tap("Header/HideButton");
    EXPECT_FALSE(Header::HideHeaderFlag());
    EXPECT_TRUE(h->hideHeaderObjectList[0]->activeSelf());
    EXPECT_NEAR(turn(), 0.0f, 0.5f);
}

TEST_F(HeaderBarTest, TheRankingsOpenedFromTheMapReturnToTheMap) {
    OpenMap();
    Tap("Header/RankingButton");
    EXPECT_TRUE(RankingManager::stageSelectToRankingFlag);
    ASSERT_TRUE(WaitForScene("Ranking"));
    Tap(Find("BackButton"));
    ASSERT_TRUE(WaitForScene("StageSelect000"));
}

TEST_F(HeaderBarTest, PinchZoomsWithinItsBoundsAndSpringsBack) {
    SetStars({});
    OpenMap();
    ASSERT_NE(Touch(), nullptr);
    EXPECT_FLOAT_EQ(Size(), TouchMove::FirstSize);
    EXPECT_NEAR(Touch()->MaxSize, 1.3f, 1e-5f);
    // Closing the fingers by 40 pixels in all raises the size by 0.3. The frame the second
    // finger lands and the one after it do not zoom.
    TwoFingers(200);
    Spread(200);
    EXPECT_FLOAT_EQ(Size(), 1.0f);
    for (int i = 0; i < 4; ++i) Spread(200 - 10.0f * static_cast<float>(i + 1));
    EXPECT_NEAR(Size(), 1.3f, 1e-4f);
    // Further closing is held at the largest size.
    Spread(100);
    EXPECT_NEAR(Size(), 1.3f, 1e-4f);
    // Spreading holds at 0.65; on release the size springs back to 1.
    Spread(400);
    EXPECT_FLOAT_EQ(Size(), 0.65f);
    Lift();
    EXPECT_GT(Size(), 0.65f);
    ASSERT_TRUE(RunUntil([] { return Size() == 1.0f; }, 400));
}

TEST_F(HeaderBarTest, OneFingerDragsInsideTheMapAndALiftedFingerDoesNotJump) {
    SetStars({});
    OpenMap();
    const engine::Vector3 start = CameraAt();
    Input::PointerDown({240, 400});
    Frames(1);
    Input::PointerMove({240, 300});  // the finger moves down: the view moves up
    Frames(1);
    EXPECT_NEAR(CameraAt().y, start.y + 100, 0.01f);
    // Sideways only as far as the map is wider than the view (72 each way at size 1).
    Input::PointerMove({540, 300});
    Frames(1);
    EXPECT_NEAR(CameraAt().x, -72, 0.01f);
    // Far down: the view stops at the ground under the first page.
    Input::PointerMove({540, 3000});
    Frames(1);
    EXPECT_NEAR(CameraAt().y, -200, 0.01f);
    // A second finger pinches; lifting it lets the first drag on from where it is.
    Input::FingerDown(1, {100, 100});
    Frames(1);
    const engine::Vector3 before = CameraAt();
    Input::FingerUp(1);
    Frames(1);
    EXPECT_NEAR(CameraAt().y, before.y, 0.01f);
    Input::PointerMove({540, 2950});
    Frames(1);
    EXPECT_NEAR(CameraAt().y, before.y + 50, 0.01f);
    Input::PointerUp({540, 2950});
    Frames(1);
}

TEST_F(HeaderBarTest, AnOpenDialogStopsTheMapButTheViewStaysInside) {
    SetStars({});
    OpenMap();
    TapIcon(1);
    ASSERT_TRUE(WaitReady());
    const engine::Vector3 start = CameraAt();
    Input::PointerDown({240, 100});
    Frames(1);
    Input::PointerMove({240, 50});
    Input::Pinch(200);
    Frames(1);
    EXPECT_NEAR(CameraAt().y, start.y, 0.01f);
    EXPECT_FLOAT_EQ(Size(), 1.0f);
    Input::PointerUp({240, 50});
    Frames(1);
    // The view check still holds the camera inside the map.
    Touch()->camera->transform()->SetLocalPosition({0, -5000, 0});
    Frames(1);
    EXPECT_NEAR(CameraAt().y, -200, 0.01f);
}

TEST_F(HeaderBarTest, TheDesktopPinchZoomsOutAndBackIn) {
    SetStars({});
    OpenMap();
    Input::Pinch(-40);  // Ctrl + wheel towards the user: fingers closing
    Frames(1);
    EXPECT_NEAR(Size(), 1.3f, 1e-4f);
    Input::Pinch(20);
    Frames(1);
    EXPECT_NEAR(Size(), 1.15f, 1e-4f);
    // Zooming in past 1 springs back at once, there being no fingers to hold it.
    Input::Pinch(200);
    Frames(1);
    EXPECT_GT(Size(), 0.65f);
    ASSERT_TRUE(RunUntil([] { return Size() == 1.0f; }, 400));
}

TEST_F(HeaderBarTest, ATouchLeavesAPointUnderTheFinger) {
    OpenMap();
    auto* trail = engine::FindObjectOfType<TouchParticle>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->particleList.size(), static_cast<size_t>(TouchParticle::ParticleMax));
    EXPECT_EQ(trail->particleList[19]->gameObject()->name(), "Particle_19");
    Input::PointerDown({100, 200});
    Frames(1);
    EXPECT_TRUE(trail->activeFalse->activeSelf());
    EXPECT_FLOAT_EQ(trail->sprite->alpha(), 0.75f);
    EXPECT_TRUE(trail->particle->isPlaying());
    // Held, the trail's systems play one after another.
    for (int i = 0; i < 40; ++i) Frames(1);
    EXPECT_GT(trail->index, 0);
    Input::PointerUp({100, 200});
    Frames(1);
}

}  // namespace
}  // namespace maptest
