/*
 * Translates SDL events into calls on the engine's input and on the runtime. Each event enters
 * through Handle, which offers it to DialogHandle first and goes on to the pointer, key, text or
 * window branches only when that declines it. Pointer positions go through mapping_, so
 * SetWindowSize has to run before the first mouse event and again on each size change. held_ and
 * dialogKeys_ record whether the game or the dialog saw a touch or key begin, which decides who
 * gets its end. Key holds some releases back, and the frame step set up in the constructor
 * delivers them.
 */
#include "app/sdl/InputBridge.h"

#include <engine/Log.h>

#include <algorithm>

#include "app/render/NativeDialog.h"
#include "app/render/Offscreen.h"

namespace backend {

namespace {
// Finger-distance change of one wheel notch or key press, in screen pixels.
constexpr float kPinchStep = 40;
}  // namespace

// Several SDL keys fold into one engine key, so Key cannot tell Enter from keypad Enter: letting
// go of either one releases Return.
engine::KeyCode KeyFor(SDL_Keycode key) {
    using engine::KeyCode;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        case SDLK_HOME:
        case SDLK_AC_HOME:
            return KeyCode::Home;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        default:
            return KeyCode::None;
    }
}

InputBridge::InputBridge(engine::Runtime& rt) : rt_(rt) {
    // The step captures this, so its id is kept for the destructor to remove it; the runtime must
    // outlive the bridge.
    inputStep_ = rt_.AddFrameStep(engine::FramePhase::Input, [this] { AfterInputStep(); });
}

InputBridge::~InputBridge() {
    rt_.RemoveFrameStep(inputStep_);
}

// Down, up and down again within one frame gives a single KeyDown: the first up lands in lateUps_
// and the second down takes it out again. If the key is then let go before the frame, the release
// is held back once more.
void InputBridge::Key(engine::KeyCode k, bool down) {
    auto has = [](const std::vector<engine::KeyCode>& v, engine::KeyCode key) {
        return std::find(v.begin(), v.end(), key) != v.end();
    };
    if (down) {
        // Pressed again before its early release was passed on: it is simply still held.
        if (auto it = std::find(lateUps_.begin(), lateUps_.end(), k); it != lateUps_.end()) {
            lateUps_.erase(it);
            return;
        }
        if (!has(unseenDowns_, k)) unseenDowns_.push_back(k);
        engine::Input::KeyDown(k);
        return;
    }
    // No frame has seen this key go down yet: a release now would undo the press unseen.
    if (has(unseenDowns_, k)) {
        if (!has(lateUps_, k)) lateUps_.push_back(k);
        return;
    }
    engine::Input::KeyUp(k);
}

void InputBridge::AfterInputStep() {
    // This frame's input step has taken the presses; the held-back releases go to the next.
    unseenDowns_.clear();
    // Runs after unseenDowns_ is cleared, so a key let go from here on is released at once through
    // Key.
    for (engine::KeyCode k : lateUps_) engine::Input::KeyUp(k);
    lateUps_.clear();
}

void InputBridge::SetWindowSize(int w, int h) {
    // Comes first because the screen size copied into mapping_ below is read back from the runtime
    // after the fit.
    render::FitScreenTo(rt_, w, h);
    mapping_.box = render::Letterbox(w, h);
    mapping_.screenW = rt_.screenWidth;
    mapping_.screenH = rt_.screenHeight;
}

void InputBridge::SyncTextInput() {
    // The window takes text (and shows the input method) only while a text input is selected.
    const bool want = engine::Input::textInputActive();
    // Compares with SDL's own state, so calling this after each batch of events starts or stops
    // text input only on a change.
    if (want == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void InputBridge::Pause(bool paused) {
    // Minimising can report more than one event, such as minimised and hidden; the application
    // hears of the pause once.
    if (paused == paused_) return;
    // A touch cannot outlive the window going away: let it go where it was.
    if (paused && held_) {
        engine::Input::PointerUp(last_);
        held_ = false;
    }
    paused_ = paused;
    rt_.SendApplicationPause(paused);
}

void InputBridge::Press(float x, float y) {
    // A press on the bars beside the picture is nobody's.
    if (!mapping_.box.Contains(x, y)) return;
    last_ = mapping_.ToScreen({x, y});
    held_ = true;
    engine::Input::PointerDown(last_);
}

void InputBridge::Move(float x, float y) {
    last_ = mapping_.ToScreen({x, y});
    // A drag that began inside the picture keeps reporting after it leaves the box, while plain
    // hovering counts only inside it.
    if (held_ || mapping_.box.Contains(x, y)) engine::Input::PointerMove(last_);
}

void InputBridge::Release(float x, float y) {
    // Drops the release of a press the game never got, because it fell on the bars or went to a
    // dialog.
    if (!held_) return;
    held_ = false;
    last_ = mapping_.ToScreen({x, y});
    engine::Input::PointerUp(last_);
}

bool InputBridge::DialogHandle(const SDL_Event& e) {
    // Checked before asking whether a dialog is shown: the key that answered a dialog usually
    // comes up after it has closed, and that release must not reach the game. A key that went down
    // before the dialog is not in the list, so its release passes on.
    if (e.type == SDL_KEYUP) {
        auto it = std::find(dialogKeys_.begin(), dialogKeys_.end(), e.key.keysym.sym);
        if (it == dialogKeys_.end()) return false;
        dialogKeys_.erase(it);
        return true;
    }
    const engine::DeviceDialog* dialog = render::ShownDialog(rt_);
    if (!dialog) {
        dialogPress_ = false;
        return false;
    }
    engine::Device& device = rt_.Service<engine::Device>();
    render::DialogFocus& focus = render::FocusOn(rt_, *dialog);
    const render::DialogLayout layout = render::LayOutDialog(*dialog, mapping_.box);
    const int id = dialog->id;
    auto answer = [&](int button) {
        focus.pressed = -1;
        if (dialog->buttons.empty())
            device.Dismiss(id);
        else
            device.Press(id, static_cast<size_t>(button));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A touch the game saw begin stays the game's to its end; other buttons do nothing.
            if (held_ || e.button.button != SDL_BUTTON_LEFT) return !held_;
            dialogPress_ = true;
            focus.pressed = render::ButtonAt(layout, static_cast<float>(e.button.x),
                                             static_cast<float>(e.button.y));
            if (focus.pressed >= 0) focus.focused = focus.pressed;
            return true;
        case SDL_MOUSEBUTTONUP:
            if (!dialogPress_ || e.button.button != SDL_BUTTON_LEFT) return !held_;
            dialogPress_ = false;
            // Answers only if the button is let go over the same dialog button it went down on;
            // sliding off cancels the press.
            if (focus.pressed >= 0 &&
                focus.pressed == render::ButtonAt(layout, static_cast<float>(e.button.x),
                                                  static_cast<float>(e.button.y)))
                answer(focus.pressed);
            focus.pressed = -1;
            return true;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return !held_;
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            return true;
        case SDL_KEYDOWN: {
            const SDL_Keycode sym = e.key.keysym.sym;
            if (!e.key.repeat) dialogKeys_.push_back(sym);
            // Auto-repeat may keep moving the choice but cannot answer or dismiss, so an Enter
            // still held from before the dialog opened does not answer it.
            if (e.key.repeat && sym != SDLK_TAB && sym != SDLK_LEFT && sym != SDLK_RIGHT &&
                sym != SDLK_UP && sym != SDLK_DOWN)
                return true;
            const std::vector<int> order = render::DrawnOrder(layout);
            const auto at = std::find(order.begin(), order.end(), focus.focused);
            // A focus that is not among the drawn buttons counts as the first place.
            const int place = at == order.end() ? 0 : static_cast<int>(at - order.begin());
            const int n = static_cast<int>(order.size());
            const bool back = sym == SDLK_LEFT || sym == SDLK_UP ||
                              (sym == SDLK_TAB && (SDL_GetModState() & KMOD_SHIFT));
            switch (sym) {
                case SDLK_LEFT:
                case SDLK_RIGHT:
                case SDLK_UP:
                case SDLK_DOWN:
                case SDLK_TAB:
                    // Adding n - 1 steps back without going negative: with three buttons, back
                    // from place 0 gives (0 + 2) % 3 = 2, and forward from 2 gives 0.
                    focus.focused = order[static_cast<size_t>((place + (back ? n - 1 : 1)) % n)];
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_SPACE:
                    answer(focus.focused);
                    break;
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    if (dialog->cancelable) device.Dismiss(id);
                    break;
                default:
                    break;
            }
            return true;
        }
        // Quit, window and background events still reach Handle while a dialog is up.
        default:
            return false;
    }
}

bool InputBridge::Handle(const SDL_Event& e) {
    if (DialogHandle(e)) return true;
    switch (e.type) {
        case SDL_QUIT:
            if (onClose)
                onClose();
            else
                engine::Application::Quit();
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            Press(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            Release(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return true;
        case SDL_MOUSEWHEEL: {
            // The wheel turns what lies under the pointer, where it was when the wheel turned.
            const float fx = static_cast<float>(e.wheel.mouseX),
                        fy = static_cast<float>(e.wheel.mouseY);
            if (!mapping_.box.Contains(fx, fy) || e.wheel.y == 0) return false;
            // A flipped wheel reports the opposite sign, so -1 flipped becomes 1 step, which with
            // Ctrl is a pinch of 40 pixels.
            const float steps = static_cast<float>(
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            // Ctrl + wheel is the pinch of two fingers: away from the user spreads them.
            if (SDL_GetModState() & KMOD_CTRL)
                engine::Input::Pinch(steps * kPinchStep);
            else
                engine::Input::Wheel(mapping_.ToScreen({fx, fy}), steps);
            return true;
        }
        case SDL_MOUSEMOTION:
            Move(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // + and - pinch too, unless they are being typed into a text input.
            const SDL_Keycode sym = e.key.keysym.sym;
            // Equals counts as plus because many keyboards have both on one key, and this way
            // Shift is not needed.
            const bool plus = sym == SDLK_PLUS || sym == SDLK_EQUALS || sym == SDLK_KP_PLUS;
            const bool minus = sym == SDLK_MINUS || sym == SDLK_KP_MINUS;
            if ((plus || minus) && !engine::Input::textInputActive()) {
                // Sits before the repeat check below, so holding the key keeps pinching; its
                // release is consumed without effect.
                if (e.type == SDL_KEYDOWN) engine::Input::Pinch(plus ? kPinchStep : -kPinchStep);
                return true;
            }
            const engine::KeyCode k = KeyFor(sym);
            if (k == engine::KeyCode::None || e.key.repeat) return false;
            Key(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            engine::Input::TypeText(e.text.text);
            return true;
        case SDL_TEXTEDITING:
            engine::Input::Compose(e.edit.text);
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            Pause(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            Pause(false);
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    Pause(true);
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    Pause(false);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    rt_.SendApplicationFocus(true);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    rt_.SendApplicationFocus(false);
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The mapping is updated before onResize runs, so the hook already sees the
                    // new screen size.
                    SetWindowSize(e.window.data1, e.window.data2);
                    if (onResize) onResize(e.window.data1, e.window.data2);
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace backend
