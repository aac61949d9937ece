/*
 * Runs tweens, camera conversions and pointer input through whole frames of a live runtime and
 * checks the state they leave behind. Frames(n) moves the clock by n steps of 1/64 s, so 16 frames
 * make a quarter of a second, and most expected positions follow from that step. Two small
 * components, Done and Clicky, register handlers by name and record what tweens and pointer events
 * send them. Input and tween calls come first, then the frames that process them, then the checks.
 */
#include <engine/Camera.h>
#include <engine/Runtime.h>
#include <engine/Tween.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace engine;

namespace {

// Receives tween messages by name. The constructor ties each text to a handler, and the same text
// is what a test passes as "oncomplete" or "onupdate".
class Done : public Component {
public:
    Done() {
        Message("Finished", &Done::Finished);
        Message("OnValue", &Done::OnValue);
    }
    void Finished(const Value& v) {
        ++count;
        arg = v;
        // Asked from inside the callback, because after the frame the tween is already gone and
        // the answer would be lost. A null watched short-circuits to false, so the component also
        // works with nothing to watch.
        runningDuringCompletion = watched && Tween::IsRunning(watched);
    }
    GameObject* watched = nullptr;
    void OnValue(const Value& v) { values.push_back(v.AsFloat()); }
    // A count rather than a flag, so that a completion sent twice fails the check for 1.
    int count = 0;
    Value arg;
    bool runningDuringCompletion = false;
    std::vector<float> values;
};

using TweenTest = testsupport::RuntimeTest;

TEST_F(TweenTest, MoveToRunsForItsTimeThenCompletesByName) {
    GameObject* go = GameObject::Create("mover");
    GameObject* receiver = GameObject::Create("receiver");
    auto* done = receiver->AddComponent<Done>();
    done->watched = go;
    // The arguments mix floats, an int, a bool, text and an object. The key is spelled "easeType"
    // here and "easetype" in other tests, and both have to work: with the ease ignored, the
    // default curve would put x near 1.94 at half time instead of 1.
    Tween::MoveTo(go, {{"x", 2.0f},
                       {"y", 4},
                       {"time", 0.5f},
                       {"islocal", true},
                       {"easeType", "linear"},
                       {"oncomplete", "Finished"},
                       {"oncompletetarget", receiver},
                       {"oncompleteparams", "p"}});
    EXPECT_TRUE(Tween::IsRunning(go));
    Frames(16);  // a quarter of a second
    // 16 frames are 0.25 s of 0.5 s, so a linear tween is half-way: x is 1 of 2 and y is 2 of 4.
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 1e-5);
    EXPECT_NEAR(go->transform()->localPosition().y, 2.0f, 1e-5);
    EXPECT_EQ(done->count, 0);
    Frames(16);
    // Compared exactly, since the last step has to land on the target itself and not on a sum of
    // small steps. The axis that was not named, z, stays at 0.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(2, 4, 0));
    EXPECT_EQ(done->count, 1);
    EXPECT_EQ(done->arg.AsText(), "p");
    // The tween still counts as running while its completion handler runs, and no longer does once
    // the frame is over.
    EXPECT_TRUE(done->runningDuringCompletion);
    EXPECT_FALSE(Tween::IsRunning(go));
}

TEST_F(TweenTest, DelayAndDefaultEaseAndMissingAxesKeepTheirValues) {
    GameObject* go = GameObject::Create("d");
    go->transform()->SetPosition({0, 5, 1});
    Tween::MoveTo(go, {{"x", 10}, {"time", 1}, {"delay", 0.5f}});
    Frames(32);  // the delay
    // Exact equality again: the 32 frames that use up the 0.5 s delay must not move the object at
    // all.
    EXPECT_EQ(go->transform()->position(), Vector3(0, 5, 1));
    Frames(32);  // half-way, out-exponential by default
    // With no ease given the curve is easeOutExpo. Half-way it gives 10 * (1 - 2^-5) = 9.6875, far
    // from the 5 of a linear tween.
    const float expected = Ease(EaseType::easeOutExpo, 0, 10, 0.5f);
    EXPECT_NEAR(go->transform()->position().x, expected, 1e-4);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 5);
    EXPECT_FLOAT_EQ(go->transform()->position().z, 1);
}

TEST_F(TweenTest, EaseCurvesAtKnownPoints) {
    // Each case runs from 0 to 1, so the expected number is the curve itself: easeOutQuint at 0.5
    // is 1 - 0.5^5 = 0.96875, and easeInOutQuad at 0.25 is 2 * 0.25^2 = 0.125.
    struct Case {
        EaseType type;
        float t, expected;
    } cases[] = {
        {EaseType::linear, 0.25f, 0.25f},       {EaseType::easeInQuad, 0.5f, 0.25f},
        {EaseType::easeOutQuad, 0.5f, 0.75f},   {EaseType::easeInCubic, 0.5f, 0.125f},
        {EaseType::easeOutCubic, 0.5f, 0.875f}, {EaseType::easeInOutQuad, 0.25f, 0.125f},
        {EaseType::easeInQuart, 0.5f, 0.0625f}, {EaseType::easeOutQuint, 0.5f, 0.96875f},
        {EaseType::easeInSine, 1, 1},           {EaseType::easeOutSine, 0.5f, 0.70710677f},
        {EaseType::easeOutExpo, 0.1f, 0.5f},    {EaseType::easeInCirc, 1, 1},
        {EaseType::easeOutBounce, 1, 1},        {EaseType::easeOutBounce, 0.5f, 0.765625f},
        {EaseType::easeInBack, 1, 1},           {EaseType::easeOutBack, 0, 0},
        {EaseType::easeOutElastic, 1, 1},       {EaseType::easeInOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease(c.type, 0, 1, c.t), c.expected, 1e-5)
            << "ease " << static_cast<int>(c.type) << " at " << c.t;
    // Overshoot of the back curves.
    EXPECT_LT(Ease(EaseType::easeInBack, 0, 1, 0.2f), 0);
    // The result has to leave the range between start and end, so it must not be clamped to it.
    EXPECT_GT(Ease(EaseType::easeOutBack, 0, 1, 0.8f), 1);
    // Names and numbers (linear is number 21).
    EXPECT_EQ(EaseFromValue(Value("easeOutBack")), EaseType::easeOutBack);
    // Names match whatever their case.
    EXPECT_EQ(EaseFromValue(Value("EASEINOUTCIRC")), EaseType::easeInOutCirc);
    EXPECT_EQ(EaseFromValue(Value(21)), EaseType::linear);
    // An unknown name gives the same curve as a tween that names none.
    EXPECT_EQ(EaseFromValue(Value("nonsense")), EaseType::easeOutExpo);
}

TEST_F(TweenTest, ScaleAndRotateAndValueTweens) {
    GameObject* go = GameObject::Create("s");
    auto* done = go->AddComponent<Done>();
    Tween::ScaleTo(go, {{"x", 2}, {"y", 2}, {"z", 2}, {"time", 0.25f}, {"easetype", "linear"}});
    Tween::RotateTo(go, {{"z", 270}, {"time", 0.25f}, {"islocal", true}, {"easetype", "linear"}});
    // No target is named for the update message, so it goes to the tweened object itself, where
    // Done sits.
    Tween::ValueTo(go, {{"from", 0},
                        {"to", 10},
                        {"time", 0.25f},
                        {"easetype", "linear"},
                        {"onupdate", "OnValue"}});
    // Tweens of different kinds run side by side on one object; only one of the same kind takes
    // another's place.
    EXPECT_EQ(Tween::Count(go), 3);
    Frames(16);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    // The short way round: 0 -> 270 turns -90 degrees.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 270, 1e-3);
    // Stops the test here if no value came, because back() and front() on an empty vector are
    // undefined.
    ASSERT_FALSE(done->values.empty());
    EXPECT_FLOAT_EQ(done->values.back(), 10);
    // The first message comes after one step, not at the start value: 1/64 s of 0.25 s is 1/16 of
    // the way, so 10/16 = 0.625.
    EXPECT_NEAR(done->values.front(), 10.0f / 16, 1e-4);
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(TweenTest, TweenOnHiddenObjectWaitsAndReadsStartValuesWhenShown) {
    GameObject* go = GameObject::Create("hidden");
    go->SetActive(false);
    Tween::MoveTo(go, {{"x", 1}, {"time", 0.25f}, {"easetype", "linear"}, {"islocal", true}});
    // Far more than the 16 frames the tween needs, so one that ran while hidden would have reached
    // x = 1 by now.
    Frames(40);
    EXPECT_EQ(go->transform()->localPosition().x, 0);
    // Moved after the tween was made. If the start had been read at creation, half-way would be
    // 0.5 instead of 0.
    go->transform()->SetLocalPosition({-1, 0, 0});
    go->SetActive(true);
    Frames(8);
    EXPECT_NEAR(go->transform()->localPosition().x, 0, 1e-5);  // half-way from -1 to 1
}

TEST_F(TweenTest, NewTweenOfTheSameKindReplacesARunningOne) {
    GameObject* go = GameObject::Create("c");
    Tween::MoveTo(go, {{"x", 10}, {"time", 1}, {"easetype", "linear"}});
    Frames(2);
    Tween::MoveTo(go, {{"x", -10}, {"time", 1}, {"easetype", "linear"}});
    Frames(2);
    // The first tween is gone and not merely overruled; with both alive they would pull x in
    // opposite directions.
    EXPECT_EQ(Tween::Count(go), 1);
    // 72 frames since the second tween was made, more than the 64 it needs, so x has settled.
    Frames(70);
    EXPECT_FLOAT_EQ(go->transform()->position().x, -10);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweens) {
    GameObject* go = GameObject::Create("gone");
    Tween::MoveTo(go, {{"x", 1}, {"time", 1}});
    Object::Destroy(go);
    // The object lives on until the end of the first frame, so the second is the one that runs
    // without it. The raw pointer must not be read from here on.
    Frames(2);  // nothing to touch, nothing crashes
    SUCCEED();
}

TEST_F(TweenTest, CameraConvertsBetweenScreenAndWorld) {
    Screen::SetSize(480, 800);
    GameObject* camObj = GameObject::Create("cam");
    auto* cam = camObj->AddComponent<Camera>();
    // Half the height of the view in world units. On 480x800 the half width is therefore 480/800 =
    // 0.6.
    cam->orthographicSize = 1;
    EXPECT_EQ(Camera::main(), cam);
    Vector3 w = cam->ScreenToWorldPoint({240, 400, 0});
    EXPECT_TRUE(Vector3::Approx(w, {0, 0, 0}));
    w = cam->ScreenToWorldPoint({480, 800, 0});
    EXPECT_TRUE(Vector3::Approx(w, {0.6f, 1, 0}));
    Vector3 s = cam->WorldToScreenPoint({-0.6f, -1, 0});
    // The lower left corner of the view is pixel (0, 0), so screen y grows upward.
    EXPECT_TRUE(Vector3::Approx(s, {0, 0, 0}));
    // A letterboxed viewport: the design space keeps its proportions.
    Screen::SetSize(1080, 2400);
    // The viewport covers pixels 240 to 2160 of the 2400 in height. Its 1920 pixels give the
    // aspect, and world y = 1, its top edge, falls on pixel 240 + 1920 = 2160.
    cam->rect = {0, 0.1f, 1, 0.8f};
    EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6);
    s = cam->WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(s.y, 2160, 1e-2);
    camObj->transform()->SetPosition({1, 0, 0});
    w = cam->ScreenToWorldPoint({540, 1200, 0});
    EXPECT_TRUE(Vector3::Approx(w, {1, 0, 0}));
    // Under a scaled parent (a UI root) the view ignores the scale.
    GameObject* root = GameObject::Create("scaled");
    root->transform()->SetLocalScale({0.0025f, 0.0025f, 0.0025f});
    camObj->transform()->SetParent(root->transform(), false);
    camObj->transform()->SetLocalPosition({0, 0, 0});
    // The upper right corner of the viewport. Had the parent's 0.0025 entered the view, the result
    // would shrink by that factor.
    w = cam->ScreenToWorldPoint({1080, 2160, 0});
    EXPECT_TRUE(Vector3::Approx(w, {1080.0f / 1920.0f, 1, 0}));
    s = cam->WorldToScreenPoint(w);
    EXPECT_TRUE(Vector3::Approx(s, {1080, 2160, 0}));
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsInTheNextOne) {
    GameObject* go = GameObject::Create("late");
    Frames(1);
    struct Starter : Component {
        bool fired = false;
        void Update() override {
            // Without this guard each update would make a new tween in place of the running one,
            // and the object would never get half-way.
            if (fired) return;
            fired = true;
            Tween::MoveTo(gameObject(), {{"x", 1}, {"time", 0.25f}, {"easetype", "linear"}});
        }
    };
    go->AddComponent<Starter>();
    Frames(1);  // start, then the update that makes the tween
    EXPECT_EQ(go->transform()->position().x, 0);
    Frames(8);
    // 8 of 16 frames give 0.5. A tween that had already advanced in the frame that made it would
    // stand at 9/16.
    EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-5);
}

class Clicky : public Component {
public:
    Clicky() {
        Message("OnPress", &Clicky::OnPress);
        Message("OnClick", &Clicky::OnClick);
        Message("OnDrag", &Clicky::OnDrag);
    }
    void OnPress(const Value& v) { presses.push_back(v.AsBool()); }
    void OnClick() { ++clicks; }
    // Sums the moves, so a test can compare the whole drag however many events it came in.
    void OnDrag(const Value& v) { dragged += v.AsVector(); }
    std::vector<bool> presses;
    int clicks = 0;
    Vector3 dragged{};
};

TEST_F(TweenTest, PointerEventsReachTheTopmostCollider) {
    Screen::SetSize(480, 800);
    GameObject::Create("cam")->AddComponent<Camera>();
    GameObject* root = GameObject::Create("root");
    root->AddComponent<UIRoot>();
    // Builds a 100x100 collider in the middle of the root. The ones made here overlap fully, so
    // depth alone decides which gets the event.
    auto make = [&](const char* name, int depth) {
        GameObject* b = GameObject::Create(name, root->transform());
        auto* w = b->AddComponent<UISprite>();
        w->depth = depth;
        b->AddComponent<BoxCollider>()->size = {100, 100, 0};
        return b->AddComponent<Clicky>();
    };
    Clicky* low = make("low", 1);
    Clicky* high = make("high", 5);
    Input::PointerDown({240, 400});
    // Let go 2 pixels to the side and 1 up: a small slip is still a click.
    Input::PointerUp({242, 401});
    Frames(1);
    EXPECT_EQ(high->presses, (std::vector<bool>{true, false}));
    EXPECT_EQ(high->clicks, 1);
    EXPECT_TRUE(low->presses.empty());
    // A drag is no click.
    Input::PointerDown({240, 400});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::PointerMove({240, 430});
    Input::PointerMove({240, 460});
    Input::PointerUp({240, 460});
    Frames(1);
    EXPECT_EQ(high->clicks, 1);
    // Two moves of 30 pixels. The 1 pixel slip of the earlier click added nothing to the sum.
    EXPECT_FLOAT_EQ(high->dragged.y, 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A collider without a widget of its own ranks by the widgets below it.
    GameObject* card = GameObject::Create("card", root->transform());
    card->AddComponent<BoxCollider>()->size = {100, 100, 0};
    auto* cardClicks = card->AddComponent<Clicky>();
    // Depth 9 on the child lifts the card's collider above high, which has 5.
    GameObject::Create("face", card->transform())->AddComponent<UISprite>()->depth = 9;
    Input::PointerDown({240, 400});
    Input::PointerUp({240, 400});
    Frames(1);
    EXPECT_EQ(cardClicks->clicks, 1);
    EXPECT_EQ(high->clicks, 1);
    // Outside every collider nothing is pressed.
    Input::PointerDown({10, 10});
    Input::PointerUp({10, 10});
    Frames(1);
    // Two gestures reached high, each a press and a release. The ones on the card and in the
    // corner added none.
    EXPECT_EQ(high->presses.size(), 4u);
}

TEST_F(TweenTest, ADialogsButtonsTakeClicksOverItsTouchSwallowingPanel) {
    Screen::SetSize(480, 800);
    GameObject::Create("cam")->AddComponent<Camera>();
    GameObject* root = GameObject::Create("root");
    root->AddComponent<UIRoot>();
    // The dialog's panel swallows the whole screen; its frame and text lie low, the button's
    // caption above the button's picture.
    GameObject* panel = GameObject::Create("Window", root->transform());
    panel->AddComponent<UIPanel>()->depth = 1500;
    panel->AddComponent<BoxCollider>()->size = {480, 800, 0};
    auto* swallowed = panel->AddComponent<Clicky>();
    GameObject::Create("Frame", panel->transform())->AddComponent<UISprite>()->depth = 0;
    GameObject* ok = GameObject::Create("OK", panel->transform());
    ok->transform()->SetLocalPosition({-100, -150, 0});
    // The caption's 8 is above this 6. If the panel ranked by the highest widget below it, it
    // would take the button's click.
    ok->AddComponent<UISprite>()->depth = 6;
    ok->AddComponent<BoxCollider>()->size = {160, 60, 0};
    auto* okClicks = ok->AddComponent<Clicky>();
    GameObject::Create("Label", ok->transform())->AddComponent<UILabel>()->depth = 8;
    // Below the dialog, the screen's own button at the same place.
    GameObject* under = GameObject::Create("Under", root->transform());
    under->transform()->SetLocalPosition({-100, -150, 0});
    // Higher than any depth inside the dialog, but the panel's 1500 counts first.
    under->AddComponent<UISprite>()->depth = 50;
    under->AddComponent<BoxCollider>()->size = {160, 60, 0};
    auto* underClicks = under->AddComponent<Clicky>();

    Input::PointerDown({140, 250});  // the middle of OK: 240 - 100, 400 - 150
    Input::PointerUp({140, 250});
    Frames(1);
    EXPECT_EQ(okClicks->clicks, 1);
    EXPECT_EQ(swallowed->clicks, 0);
    // Relative to the centre this is (160, 300), outside the buttons, which span -180 to -20 in x.
    Input::PointerDown({400, 700});  // beside the buttons: the panel takes it
    Input::PointerUp({400, 700});
    Frames(1);
    EXPECT_EQ(swallowed->clicks, 1);
    EXPECT_EQ(underClicks->clicks, 0);
}

TEST_F(TweenTest, FingersBesideThePointerWithTheirPhasesAndTheDesktopPinch) {
    EXPECT_EQ(Input::touchCount(), 0);
    Input::PointerDown({100, 100});
    Input::FingerDown(2, {300, 100});
    Input::Pinch(40);
    Input::Pinch(-10);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // Pinches within one frame add up: 40 - 10 = 30.
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 30);
    Input::FingerMove(2, {320, 120});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x, 320);
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 0);  // a pinch counts in its own frame only
    // With the pointer up the other finger comes first.
    Input::PointerUp({100, 100});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // The index is only a place in the list; a finger has to be recognised by its fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    Input::FingerUp(2);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
