// The phone's native dialogs and the prize collection walked through the window as a player
// meets them, in both languages: the game started as scripts/play.sh starts it (offline, a
// fresh data directory) in a window of SDL's offscreen driver and driven only by SDL events
// pushed into it. The quit question and the phone's menu are drawn inside the game's picture
// and answered by clicks and keys while the game goes on; the collection scrolls to its last
// shelf by the wheel and by drags. With DAIFUGO_SHOTS=DIR the screens are kept as
// DIR/dialogs-*.png.
#include <SDL.h>
#include <engine/Device.h>
#include <engine/SimulatedPhone.h>
#include <engine/Time.h>
#include <engine/Widgets.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/render/NativeDialog.h"
#include "app/render/Offscreen.h"
#include "app/sdl/GameWindow.h"
#include "modes/CollectionManager.h"
#include "modes/ScreenParts.h"
#include "platform/android/Keys.h"
#include "render/TestEnv.h"
#include "tests/sdl/WalkSupport.h"
#include "tests/sdl/WindowClicks.h"
#include "ui/MessageWindow.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class DialogWalk : public sdltest::OffscreenWalk, public ::testing::WithParamInterface<bool> {
protected:
    bool japanese = true;

    void Start() {
        japanese = GetParam();
        PlayerOnPhone(japanese ? "JP" : "US");
        // No server: nothing opens over the title by itself.
        sdltest::NameNoServer();
        OpenWindow();
        if (!window) return;
        ASSERT_TRUE(engine::SceneManager::LoadScene("Start"));
        ASSERT_TRUE(Until("the title", [] { return SceneSettled("Title"); }));
    }

    // ---- the window's side -------------------------------------------------------------

    // Frames until `pred` holds; false after `seconds` of real time, a bound for a loaded
    // machine (where a drawn frame may take a tenth of a second), not a measure: it passes as
    // soon as the condition holds.
    template <class P>
    ::testing::AssertionResult Until(const std::string& what, P pred, int seconds = 180) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until)
                return ::testing::AssertionFailure() << "waited " << seconds << " s for " << what;
            if (!StepOnce())
                return ::testing::AssertionFailure() << "the game quit while waiting for " << what;
        }
        return ::testing::AssertionSuccess();
    }
    // The active object of this name with a collider (under an object named `under`).
    static GameObject* Widget(const std::string& name, const std::string& under = {}) {
        for (auto* c : engine::Runtime::Current().FindObjectsOfType<engine::BoxCollider>()) {
            GameObject* go = c->gameObject();
            if (go->name() != name || !c->enabled() || !go->activeInHierarchy()) continue;
            if (under.empty()) return go;
            for (auto* t = go->transform()->parent(); t; t = t->parent())
                if (t->gameObject()->name() == under) return go;
        }
        return nullptr;
    }
    void Tap(const std::string& name, const std::string& under = {}) {
        GameObject* go = Widget(name, under);
        ASSERT_NE(go, nullptr) << "no button " << name << " under " << under;
        Click(PixelOf(go));
    }
    void Shot(const std::string& name) {
        if (!canvas || !canvas->ok()) return;
        canvas->Draw(*rt);
        char file[64];
        std::snprintf(file, sizeof file, "dialogs-%s-%02d-", japanese ? "ja" : "en", ++shotCount);
        std::string err;
        EXPECT_TRUE(render::WritePng(shots + "/" + file + name + ".png", canvas->surface(), &err))
            << err;
    }

    // The window pixel in the gap between the first two slots of a collection shelf: the
    // list's own ground.
    Vector2 GapOfShelf(int shelf) {
        const std::string row = "c_" + std::to_string(shelf) + "_";
        const Vector2 a = PixelOf(GameObject::Find(row + "1")),
                      b = PixelOf(GameObject::Find(row + "2"));
        return {(a.x + b.x) / 2, (a.y + b.y) / 2};
    }

    // ---- the dialog shown in the window ------------------------------------------------

    // Frames of the second after a press of the back or menu key in which the game takes no
    // other press of it.
    static constexpr int kKeyLockout = 70;
    // The back key on the bare title, a second after the last press: the quit question.
    void AskToQuit() {
        Step(kKeyLockout);
        QuickKey(SDLK_ESCAPE);
        ASSERT_TRUE(Until("the quit question", [] { return QuitQuestion(); }));
    }

    static const engine::DeviceDialog* Shown() {
        return render::ShownDialog(engine::Runtime::Current());
    }
    static bool ShownOf(const std::string& kind) { return Shown() && Shown()->kind == kind; }
    static bool QuitQuestion() { return ShownOf("com.vellora.utility.Dialog"); }
    render::DialogLayout Layout() const {
        return render::LayOutDialog(*Shown(), window->input().mapping().box);
    }
    // The window pixel in the middle of the dialog's button of this label.
    Vector2 ButtonPixel(const std::string& label) const {
        const render::DialogLayout l = Layout();
        for (size_t i = 0; i < l.labels.size(); ++i)
            if (l.labels[i] == label) {
                const render::PixelRect& b = l.buttons[i];
                return {static_cast<float>(b.x) + static_cast<float>(b.w) / 2,
                        static_cast<float>(b.y) + static_cast<float>(b.h) / 2};
            }
        ADD_FAILURE() << "the dialog has no button " << label;
        return {};
    }
    std::string FocusedLabel() const {
        const render::DialogFocus& f = render::FocusOn(*rt, *Shown());
        return Layout().labels.at(static_cast<size_t>(f.focused));
    }
    // The colour the window shows at one of its pixels.
    render::Rgba WindowPixel(Vector2 px) const {
        SDL_Renderer* r = SDL_GetRenderer(window->window());
        uint32_t pixel = 0;
        const SDL_Rect at{static_cast<int>(px.x), static_cast<int>(px.y), 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0)
            << SDL_GetError();
        return {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                static_cast<uint8_t>(pixel)};
    }
    // The game goes on under the dialog: its frames run, its time passes, and the window
    // draws them, the dialog over them.
    void GameGoesOn() {
        const uint64_t frame = rt->frame();
        const float time = engine::Time::time();
        ASSERT_TRUE(Until("a second of the game under the dialog",
                          [&] { return engine::Time::time() >= time + 1; }));
        EXPECT_GE(rt->frame(), frame + 64);
        // What the game shows changes under the dialog: the window draws it.
        engine::UIWidget* shown = nullptr;
        for (engine::UIWidget* w : rt->FindObjectsOfType<engine::UIWidget>())
            if (w->enabled() && w->finalAlpha() > 0) shown = w;
        ASSERT_NE(shown, nullptr);
        const engine::Color was = shown->color;
        const uint64_t drawn = window->framesDrawn();
        shown->color.g = was.g > 0.5f ? was.g - 0.25f : was.g + 0.25f;
        Step();
        EXPECT_GT(window->framesDrawn(), drawn) << "the window stopped drawing the game";
        shown->color = was;
        Step();
        // The dialog's card is what the window shows in its middle, left of the words.
        const render::PixelRect& panel = Layout().panel;
        const render::Rgba card = WindowPixel(
            {static_cast<float>(panel.x) + 3, static_cast<float>(panel.y + panel.h / 2)});
        EXPECT_EQ(card, render::Rgba(255, 255, 255)) << "no dialog drawn in the window";
    }
};

TEST_P(DialogWalk, TheQuitQuestionAnswersTheMouseAndTheKeys) {
    Start();
    if (!window) return;
    const std::string yes = japanese ? "はい" : "Yes", no = japanese ? "いいえ" : "No";

    // The back key on the bare title asks, inside the window.
    AskToQuit();
    EXPECT_EQ(Shown()->title, japanese ? "確認" : "Check");
    Shot("quit-question");
    GameGoesOn();
    EXPECT_EQ(FocusedLabel(), no) << "the keys start on the left button, the safe one";
    // A tap beside the dialog's buttons reaches nothing of the title under it.
    Tap("PresentButton");
    Step(10);
    EXPECT_TRUE(QuitQuestion());
    auto* gifts = GameObject::Find("GiftWindow")->GetComponent<MessageWindow>();
    EXPECT_FALSE(gifts->openFlag()) << "a tap went through the dialog";
    // "No" by the mouse: the question goes, the title stays.
    Click(ButtonPixel(no));
    EXPECT_FALSE(Shown());
    Step(10);
    EXPECT_TRUE(SceneSettled("Title"));

    // The back key backs out of the question: no answer, and no new question (past the
    // second in which the title takes one press of the key).
    AskToQuit();
    Step(kKeyLockout);
    QuickKey(SDLK_ESCAPE);
    EXPECT_FALSE(Shown());
    Step(kKeyLockout);
    EXPECT_FALSE(Shown()) << "the back key the dialog took reached the title";

    // "No" by the keys: the arrows choose, Enter answers.
    AskToQuit();
    QuickKey(SDLK_RIGHT);
    EXPECT_EQ(FocusedLabel(), yes);
    Shot("quit-question-yes-chosen");
    QuickKey(SDLK_LEFT);
    EXPECT_EQ(FocusedLabel(), no);
    QuickKey(SDLK_RETURN);
    EXPECT_FALSE(Shown());
    Step(10);
    EXPECT_TRUE(SceneSettled("Title"));

    // "Yes" by the keys: the game saves and quits.
    AskToQuit();
    QuickKey(SDLK_TAB);
    EXPECT_EQ(FocusedLabel(), yes);
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
    Push(KeyEvent(SDL_KEYUP, SDLK_RETURN));
    bool quit = false;
    for (int i = 0; i < 64 && !quit; ++i) quit = !StepOnce();
    EXPECT_TRUE(quit) << "\"" << yes << "\" did not quit";
}

TEST_P(DialogWalk, ThePhonesMenuAnswersTheMouseAndTheKeys) {
    Start();
    if (!window) return;
    Tap("ModeSelectButton");
    ASSERT_TRUE(Until("the mode select", [] { return SceneSettled("ModeSelect"); }));
    // A screen with the phone's menu on its menu key: four entries, each a message.
    GameObject* holder = GameObject::Create("MenuHolder");
    auto* menu = holder->AddComponent<Vell::Android::AndroidMenuButton>();
    menu->item.emplace();
    for (const char* entry : {"Alpha", "Beta", "Gamma", "Delta"})
        menu->item->push_back(Vell::Android::AndroidMenuButton::Item{
            entry, Vell::Android::R::drawable::none, engine::Ref<GameObject>(holder),
            std::string("Pick") + entry});
    auto picked = [] {
        const auto& d = engine::Device::Current().delivered();
        return d.empty() ? std::string() : d.back().message.method;
    };
    const std::string menuKind = "com.vellora.utility.MenuActivity";

    QuickKey(SDLK_MENU);
    ASSERT_TRUE(Until("the phone's menu", [&] { return ShownOf(menuKind); }));
    ASSERT_EQ(Layout().labels.size(), 4u);
    Shot("menu");
    GameGoesOn();
    // By the keys: down twice, Enter.
    EXPECT_EQ(FocusedLabel(), "Alpha");
    QuickKey(SDLK_DOWN);
    QuickKey(SDLK_DOWN);
    EXPECT_EQ(FocusedLabel(), "Gamma");
    Shot("menu-gamma-chosen");
    QuickKey(SDLK_RETURN);
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(Until("the menu's answer", [&] { return picked() == "PickGamma"; }));

    // By the mouse: a press on one entry let go on another answers nothing; a click answers.
    QuickKey(SDLK_MENU);
    ASSERT_TRUE(Until("the phone's menu again", [&] { return ShownOf(menuKind); }));
    Push(sdltest::ButtonEvent(SDL_MOUSEBUTTONDOWN, ButtonPixel("Beta")));
    Step();
    Push(sdltest::ButtonEvent(SDL_MOUSEBUTTONUP, ButtonPixel("Alpha")));
    Step();
    EXPECT_TRUE(ShownOf(menuKind));
    Click(ButtonPixel("Delta"));
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(Until("the menu's click", [&] { return picked() == "PickDelta"; }));
    Step(10);
    EXPECT_TRUE(SceneSettled("ModeSelect"));
}

TEST_P(DialogWalk, TheCollectionScrollsToItsLastShelfByWheelAndDrag) {
    Start();
    if (!window) return;
    Tap("ModeSelectButton");
    ASSERT_TRUE(Until("the mode select", [] { return SceneSettled("ModeSelect"); }));
    Tap("CollectionButton");
    auto* w = GameObject::Find("CollectionWindow")->GetComponent<MessageWindow>();
    ASSERT_TRUE(Until("the collection", [&] { return w->openFlag() && !w->InTransition(); }));
    auto* list = w->gameObject()->GetComponentInChildren<screen_parts::ScrollList>();
    ASSERT_NE(list, nullptr);
    const float end = list->contentHeight - list->viewHeight;
    Shot("collection");
    // A slot of a shelf is touchable where it is drawn: inside the list's clip, and the
    // object a tap there reaches.
    auto touchable = [&](const std::string& slot) {
        GameObject* go = GameObject::Find(slot);
        return go && rt->ui().Raycast(sdltest::ScreenOf(go)) == go;
    };
    EXPECT_TRUE(touchable("c_1_1"));
    EXPECT_FALSE(touchable("c_30_4"));

    // Drags up the list, from a slot low in the list, until the last shelf shows.
    for (int drag = 0; drag < 20 && list->scroll < end; ++drag) {
        SCOPED_TRACE("drag " + std::to_string(drag));
        // From the first slot of the lowest shelf drawn inside the list on even drags, from
        // the gap beside it on odd ones.
        int shelf = 0;
        for (int k = 1; k <= CollectionManager::kShelves; ++k)
            if (touchable("c_" + std::to_string(k) + "_1")) shelf = k;
        ASSERT_GT(shelf, 0);
        Vector2 at = drag % 2 ? GapOfShelf(shelf)
                              : PixelOf(GameObject::Find("c_" + std::to_string(shelf) + "_1"));
        Push(sdltest::MotionEvent(at));
        Push(sdltest::ButtonEvent(SDL_MOUSEBUTTONDOWN, at));
        Step();
        const float before = list->scroll;
        for (int k = 0; k < 8; ++k) {
            at.y -= 25;
            Push(sdltest::MotionEvent(at));
            Step();
        }
        Push(sdltest::ButtonEvent(SDL_MOUSEBUTTONUP, at));
        Step();
        // 200 window pixels are a third of the list's height on the screen.
        const float moved = 200 * static_cast<float>(rt->screenHeight) / 480;
        EXPECT_GE(list->scroll - before, std::min(moved * 0.5f, end - before))
            << "a drag of 200 window pixels hardly moved the list";
    }
    EXPECT_FLOAT_EQ(list->scroll, end);
    EXPECT_TRUE(touchable("c_30_1"));
    EXPECT_TRUE(touchable("c_30_4"));
    EXPECT_FALSE(touchable("c_1_1"));
    Shot("collection-dragged-to-the-end");

    // The wheel back to the top, then down to the end again, the pointer in the gap between
    // two slots: what passes under it, slots and gaps, all scroll the list.
    const Vector2 over = GapOfShelf(30);
    for (int n = 0; n < 100 && list->scroll > 0; ++n) {
        Push(sdltest::WheelEvent(over, 1));
        Step();
    }
    EXPECT_FLOAT_EQ(list->scroll, 0);
    EXPECT_TRUE(touchable("c_1_1"));
    Shot("collection-wheeled-to-the-top");
    for (int n = 0; n < 100 && list->scroll < end; ++n) {
        Push(sdltest::WheelEvent(over, -1));
        Step();
    }
    EXPECT_FLOAT_EQ(list->scroll, end);
    EXPECT_TRUE(touchable("c_30_3"));
    Shot("collection-wheeled-to-the-end");
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogWalk, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "Japanese" : "English");
                         });

}  // namespace
