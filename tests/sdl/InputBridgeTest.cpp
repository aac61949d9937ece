// The window's events as the game sees them: the mouse as the pointer on the letterboxed
// picture, the back key, pausing on minimise, and closing the window.
#include <engine/Camera.h>
#include <engine/Device.h>
#include <engine/Input.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sdl/InputBridge.h"
#include "support/TestSupport.h"

namespace {

using namespace engine;

// Records the pointer events its collider receives and the application events.
class Recorder : public Component {
public:
    Recorder() {
        Message("OnPress", &Recorder::Press);
        Message("OnClick", &Recorder::Click);
        Message("OnDragStart", &Recorder::DragStart);
        Message("OnDrag", &Recorder::Drag);
    }
    void Press(const Value& v) { log.push_back(v.AsBool() ? "press" : "release"); }
    void Click() { log.push_back("click"); }
    void DragStart() { log.push_back("drag-start"); }
    void Drag(const Value& v) { dragged = dragged + v.AsVector(); }
    void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
    std::vector<std::string> log;
    Vector3 dragged{};
};

class InputBridgeTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        GameObject::Create("Camera")->AddComponent<Camera>();
        GameObject* root = GameObject::Create("UI Root");
        root->AddComponent<UIRoot>();
        // A 100 x 100 button in the middle of the design space.
        GameObject* button = GameObject::Create("Button", root->transform());
        button->AddComponent<UISprite>();
        button->AddComponent<BoxCollider>()->size = {100, 100, 0};
        rec = button->AddComponent<Recorder>();
        // An 800 x 800 window: the picture is its middle 450 x 800, from x 175 to 625.
        bridge.SetWindowSize(800, 800);
        Frames(1);
    }
    SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    SDL_Event Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    SDL_Event Window(Uint8 event, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = a;
        e.window.data2 = b;
        return e;
    }
    void Send(const SDL_Event& e) { bridge.Handle(e); }

    backend::InputBridge bridge{*rt};
    Recorder* rec = nullptr;
};

TEST_F(InputBridgeTest, ClickOnTheLetterboxedPictureReachesTheCollider) {
    EXPECT_EQ(rt->screenWidth, 450);
    EXPECT_EQ(rt->screenHeight, 800);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 400, 400));
    Send(Mouse(SDL_MOUSEBUTTONUP, 402, 401));
    Frames(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"press", "release", "click"}));
    // The pointer's screen point: origin at the bottom left of the picture, not the window.
    EXPECT_TRUE(Vector3::Approx(Input::mousePosition(), {402 - 175, 800 - 401, 0}));
}

TEST_F(InputBridgeTest, PressesBesideThePictureOrWithOtherButtonsAreNobodys) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 400));  // on the left bar
    Send(Mouse(SDL_MOUSEMOTION, 400, 400));
    Send(Mouse(SDL_MOUSEBUTTONUP, 400, 400));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 400, 400, SDL_BUTTON_RIGHT));
    Send(Mouse(SDL_MOUSEBUTTONUP, 400, 400, SDL_BUTTON_RIGHT));
    Frames(1);
    EXPECT_TRUE(rec->log.empty());
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputBridgeTest, DraggingMovesInScreenPixelsAndIsNoClick) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 400, 400));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(bridge.pointerHeld());
    Send(Mouse(SDL_MOUSEMOTION, 400, 380));
    Send(Mouse(SDL_MOUSEMOTION, 430, 340));
    Send(Mouse(SDL_MOUSEBUTTONUP, 430, 340));
    Frames(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"press", "drag-start", "release"}));
    // Up the window is up the screen.
    EXPECT_TRUE(Vector3::Approx(rec->dragged, {30, 60, 0})) << rec->dragged.ToString();
}

TEST_F(InputBridgeTest, KeysMapToTheGamesKeys) {
    struct Case {
        SDL_Keycode key;
        KeyCode code;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_MENU, KeyCode::Menu},     {SDLK_HOME, KeyCode::Home},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_F1, KeyCode::F1},         {SDLK_a, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(backend::KeyFor(c.key), c.code) << c.key;

    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // A held key repeating is not pressed again.
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Send(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(bridge.Handle(Key(SDL_KEYDOWN, SDLK_a)));
}

TEST_F(InputBridgeTest, AKeyLetGoWithinAFrameCountsAsOnePress) {
    // Down and up before the frame: that frame sees the press, the next one the release.
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Send(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Down, up and down again before the frame: one press, and the key stays held.
    Send(Key(SDL_KEYDOWN, SDLK_MENU));
    Send(Key(SDL_KEYUP, SDLK_MENU));
    Send(Key(SDL_KEYDOWN, SDLK_MENU));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Menu));
    Frames(2);
    EXPECT_TRUE(Input::GetKey(KeyCode::Menu));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Menu));
    Send(Key(SDL_KEYUP, SDLK_MENU));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Menu));
}

TEST_F(InputBridgeTest, MinimisingPausesOnceAndRestoringResumes) {
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(bridge.paused());
    Send(Window(SDL_WINDOWEVENT_HIDDEN));
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(bridge.paused());
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(rec->log, (std::vector<std::string>{"pause", "resume", "blur"}));
}

TEST_F(InputBridgeTest, ATouchHeldWhileMinimisingIsLetGo) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 400, 400));
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(rec->log, (std::vector<std::string>{"pause", "press", "release", "click"}));
    // Its own release, when it comes, finds nothing held.
    Send(Mouse(SDL_MOUSEBUTTONUP, 400, 400));
    Frames(1);
    EXPECT_EQ(rec->log.size(), 4u);
}

TEST_F(InputBridgeTest, ClosingTheWindowTakesTheQuitPath) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    int calls = 0;
    bridge.onClose = [&] { ++calls; };
    Send(quit);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(rt->quitRequested());
    // Without a hook the runtime is asked to quit.
    bridge.onClose = nullptr;
    Send(quit);
    EXPECT_TRUE(rt->quitRequested());
}

TEST_F(InputBridgeTest, WhileThePhonesDialogIsUpOnlyItTakesPressesAndKeys) {
    // The back key went down before the dialog came up: its release still reaches the game.
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frames(1);
    Device& device = Device::Current();
    DeviceDialog question;
    question.kind = "test.Dialog";
    question.title = "Question";
    question.buttons = {{"Yes", "Answer", "Yes", ""}, {"No", "Answer", "No", ""}};
    const int id = device.ShowDialog(question);
    Send(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // A click on the game's button under the dialog reaches nothing but the dialog.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 400, 400));
    Send(Mouse(SDL_MOUSEBUTTONUP, 400, 400));
    Frames(1);
    EXPECT_TRUE(rec->log.empty());
    ASSERT_EQ(device.openDialogs().size(), 1u);
    // Enter answers with the chosen button (the left one, "No"); the game never sees the key.
    Send(Key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_TRUE(device.openDialogs().empty());
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    Send(Key(SDL_KEYUP, SDLK_RETURN));
    Frames(1);
    ASSERT_FALSE(device.delivered().empty());
    const DeviceMessage& m = device.delivered().back().message;
    EXPECT_EQ(m.object + "." + m.method, "Answer.No");
    EXPECT_FALSE(device.Dismiss(id));
    // The back key closes a dialog unanswered, but not one the game waits on.
    DeviceDialog waited = question;
    waited.cancelable = false;
    const int kept = device.ShowDialog(waited);
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Send(Key(SDL_KEYUP, SDLK_ESCAPE));
    ASSERT_EQ(device.openDialogs().size(), 1u);
    device.ShowDialog(question);
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Send(Key(SDL_KEYUP, SDLK_ESCAPE));
    ASSERT_EQ(device.openDialogs().size(), 1u);
    EXPECT_EQ(device.openDialogs().front().id, kept);
    EXPECT_TRUE(device.Dismiss(kept));
    Frames(1);
    // With the dialog gone, the button takes clicks again.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 400, 400));
    Send(Mouse(SDL_MOUSEBUTTONUP, 400, 400));
    Frames(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(InputBridgeTest, ResizingKeepsThePointerOnThePicture) {
    int w = 0, h = 0;
    bridge.onResize = [&](int a, int b) { w = a, h = b; };
    Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 450, 1000));
    EXPECT_EQ(w, 450);
    EXPECT_EQ(h, 1000);
    EXPECT_EQ(rt->screenWidth, 450);
    EXPECT_EQ(rt->screenHeight, 800);
    // The picture now has bars above and below: (225, 500) is its middle.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 225, 500));
    Send(Mouse(SDL_MOUSEBUTTONUP, 225, 500));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 225, 50));  // the top bar
    Send(Mouse(SDL_MOUSEBUTTONUP, 225, 50));
    Frames(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"press", "release", "click"}));
}

}  // namespace

namespace {

// Typing into a text input through the window: a tap selects it, SDL's text events fill it up
// to its character limit (counted in characters, so Japanese text is never cut in half), the
// input method's composition shows until it is committed, Backspace and Return edit and end.
class TextInputTest : public InputBridgeTest {};

TEST_F(TextInputTest, TypedTextFillsTheSelectedInputWithinItsLimit) {
    GameObject* go = GameObject::Create("Name");
    go->AddComponent<BoxCollider>()->size = {200, 60, 0};
    auto* in = go->AddComponent<UIInput>();
    in->label = GameObject::Create("Label", go->transform())->AddComponent<UILabel>();
    in->characterLimit = 4;
    in->defaultText = "in 4 characters";
    Frames(1);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ab");
    Send(text);  // nothing selected: nobody takes it
    Frames(1);
    EXPECT_EQ(in->value, "");
    EXPECT_FALSE(Input::textInputActive());

    go->SendMessage("OnClick");
    EXPECT_TRUE(Input::textInputActive());
    Send(text);
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::snprintf(edit.edit.text, sizeof edit.edit.text, "%s", "たろ");
    Send(edit);
    Frames(1);
    EXPECT_EQ(in->value, "ab");
    EXPECT_EQ(in->label->text, "abたろ");
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "太郎です");
    Send(text);
    Frames(1);
    EXPECT_EQ(in->value, "ab太郎");  // four characters, cut between them
    EXPECT_EQ(in->label->text, "ab太郎");
    Send(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    Send(Key(SDL_KEYUP, SDLK_BACKSPACE));
    Frames(1);
    EXPECT_EQ(in->value, "ab太");
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "[FF0000]");
    in->SetValue("");
    Send(text);
    Frames(1);
    EXPECT_EQ(in->label->text, "[FF0");
    EXPECT_FALSE(in->label->supportEncoding);
    Send(Key(SDL_KEYDOWN, SDLK_RETURN));
    Frames(1);
    EXPECT_FALSE(in->selected);
    EXPECT_FALSE(Input::textInputActive());
}

}  // namespace
