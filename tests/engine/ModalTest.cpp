// While a pop-up (UIModal) is up it alone takes taps and the back key, on its buttons and on its
// empty body alike, until it has been put away: the screen's buttons under it and beside it do
// not answer, the back key reaches the pop-up only (as "OnBackKey", never as a key press of
// the screen), and of pop-ups over pop-ups the one drawn on top takes them. Real input events
// through the runtime's input step.
#include <engine/Camera.h>
#include <engine/Input.h>
#include <engine/Runtime.h>
#include <engine/Tween.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace engine;

namespace {

// Counts the taps and back keys its object is given.
class Answers : public Component {
public:
    int clicks = 0, backs = 0;
    Answers() {
        Message("OnClick", &Answers::OnClick);
        Message("OnBackKey", &Answers::OnBackKey);
    }
    void OnClick() { ++clicks; }
    void OnBackKey() { ++backs; }
};

// The screen's own back key, as the scenes poll it.
class ScreenKey : public Component {
public:
    int downs = 0, ups = 0;
    void Update() override {
        downs += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0;
        ups += Input::GetKeyUp(KeyCode::Escape) ? 1 : 0;
    }
};

class ModalTest : public testsupport::RuntimeTest {
protected:
    Camera* camera = nullptr;
    GameObject* root = nullptr;

    void SetUp() override {
        RuntimeTest::SetUp();
        root = Root("UI Root", 0, &camera);
    }
    static GameObject* Root(const char* name, float depth, Camera** cam) {
        GameObject* r = GameObject::Create(name);
        r->AddComponent<UIRoot>()->manualHeight = 800;
        *cam = GameObject::Create("Camera", r->transform())->AddComponent<Camera>();
        (*cam)->depth = depth;
        return r;
    }
    // A panel of `depth` with a frame of `w` x `h` (no collider), marked as a pop-up.
    static GameObject* Popup(GameObject* parent, const char* name, int depth, int w = 300,
                             int h = 300) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->AddComponent<UIPanel>()->depth = depth;
        auto* frame = GameObject::Create("Frame", go->transform())->AddComponent<UISprite>();
        frame->width = w;
        frame->height = h;
        go->AddComponent<UIModal>();
        go->AddComponent<Answers>();
        return go;
    }
    // A button of 100 x 100 at `local` under `parent`.
    static Answers* Button(GameObject* parent, const char* name, Vector3 local, int depth = 1) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->transform()->SetLocalPosition(local);
        auto* s = go->AddComponent<UISprite>();
        s->width = s->height = 100;
        s->depth = depth;
        go->AddComponent<BoxCollider>()->size = {100, 100, 0};
        return go->AddComponent<Answers>();
    }
    // A tap at a design point of the 480 x 800 screen (origin in the middle).
    void Tap(Vector2 at) {
        const Vector2 px{at.x + 240, at.y + 400};
        Input::PointerDown(px);
        Input::PointerUp(px);
        Frames(1);
    }
    void BackKey() {
        Input::KeyDown(KeyCode::Escape);
        Frames(1);
        Input::KeyUp(KeyCode::Escape);
        Frames(1);
    }
};

TEST_F(ModalTest, APopupAloneTakesTapsOnItsButtonsItsBodyAndBesideItUntilItIsPutAway) {
    GameObject* screen = GameObject::Create("Screen", root->transform());
    screen->AddComponent<UIPanel>()->depth = 1;
    Answers* under = Button(screen, "Under", {0, 0, 0}, 5);      // under the pop-up's body
    Answers* beside = Button(screen, "Beside", {0, 300, 0}, 5);  // beside the pop-up
    GameObject* popup = Popup(root, "Popup", 40);
    Answers* ok = Button(popup, "OK", {0, -100, 0});
    Frames(1);

    Tap({0, 0});
    Tap({0, 300});
    EXPECT_EQ(under->clicks + beside->clicks, 0) << "the screen answered under a pop-up";
    EXPECT_EQ(rt->ui().hoveredObject(), nullptr);
    Tap({0, -100});
    EXPECT_EQ(ok->clicks, 1) << "the pop-up's own button answers";

    // Closing, but still shown (its closing tween keeps the object active): still its own.
    Tween::ScaleTo(popup, Vector3{0.1f, 0.1f, 1}, 1.0f);
    Frames(8);
    ASSERT_TRUE(Tween::IsRunning(popup));
    Tap({0, 300});
    EXPECT_EQ(beside->clicks, 0);

    popup->SetActive(false);
    Tap({0, 0});
    Tap({0, 300});
    EXPECT_EQ(under->clicks, 1) << "once put away, the screen answers again";
    EXPECT_EQ(beside->clicks, 1);

    // Shown again, the mark takes the screen again; a mark switched off does not.
    popup->SetActive(true);
    Tap({0, 300});
    EXPECT_EQ(beside->clicks, 1);
    popup->GetComponent<UIModal>()->SetEnabled(false);
    Tap({0, 300});
    EXPECT_EQ(beside->clicks, 2);
}

TEST_F(ModalTest, TheBackKeyGoesToThePopupAloneAndNeverReachesTheScreen) {
    auto* key = GameObject::Create("AndroidBackKey")->AddComponent<ScreenKey>();
    GameObject* popup = Popup(root, "Popup", 40);
    auto* answers = popup->GetComponent<Answers>();
    Frames(1);

    BackKey();
    EXPECT_EQ(answers->backs, 1);
    EXPECT_EQ(key->downs, 0) << "the screen saw the back key under a pop-up";
    EXPECT_EQ(key->ups, 0) << "nor its release";
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    // Pressed while the pop-up was up, let go after it went: the release is the pop-up's too.
    Input::KeyDown(KeyCode::Escape);
    Frames(1);
    popup->SetActive(false);
    Input::KeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(answers->backs, 2);
    EXPECT_EQ(key->downs + key->ups, 0);

    BackKey();
    EXPECT_EQ(answers->backs, 2);
    EXPECT_EQ(key->downs, 1) << "with no pop-up up the screen has the key";
    EXPECT_EQ(key->ups, 1);
}

TEST_F(ModalTest, OfPopupsOverPopupsTheOneDrawnOnTopTakesTapsAndTheBackKey) {
    GameObject* low = Popup(root, "Low", 30, 480, 800);
    Answers* lowClose = Button(low, "Close", {0, 300, 0});
    GameObject* high = Popup(root, "High", 70);
    Frames(1);
    auto backs = [](GameObject* p) { return p->GetComponent<Answers>()->backs; };

    // The deeper panel is on top, though it came up first.
    EXPECT_EQ(UIModal::Top(), high->GetComponent<UIModal>());
    Tap({0, 300});
    EXPECT_EQ(lowClose->clicks, 0) << "the pop-up below answered under the one on top";
    BackKey();
    EXPECT_EQ(backs(high), 1);
    EXPECT_EQ(backs(low), 0);

    // Of two at one depth, the one up last; one inside another is over it.
    high->GetComponent<UIPanel>()->depth = 30;
    low->SetActive(false);
    low->SetActive(true);
    EXPECT_EQ(UIModal::Top(), low->GetComponent<UIModal>());
    GameObject* inner = Popup(low, "Inner", 10);
    Frames(1);
    EXPECT_EQ(UIModal::Top(), inner->GetComponent<UIModal>());
    Tap({0, 300});
    EXPECT_EQ(lowClose->clicks, 0) << "the outer pop-up answered under the inner one";
    inner->SetActive(false);
    Tap({0, 300});
    EXPECT_EQ(lowClose->clicks, 1);

    // A pop-up of a root drawn by a later camera is over all of this root's.
    Camera* overlayCam = nullptr;
    GameObject* overlay = Root("Overlay", 5, &overlayCam);
    GameObject* notice = Popup(overlay, "Notice", 1);
    Frames(1);
    EXPECT_EQ(UIModal::Top(), notice->GetComponent<UIModal>());
    Tap({0, 300});
    EXPECT_EQ(lowClose->clicks, 1);
    BackKey();
    EXPECT_EQ(backs(notice), 1);
    EXPECT_EQ(backs(low) + backs(high), 1);
}

}  // namespace
