/*
 * Opens and closes windows by moving or scaling them with tweens, which report their end by
 * sending a named message back to the component. In MessageWindow every request goes through
 * SetOpenFlag, which starts a transition; the matching completion method then runs the callbacks
 * and releases the input filters. A request made during a transition is remembered and taken up by
 * Update. Window is a simpler variant that only scales in y, and it drops requests that come while
 * a tween runs.
 */
#include "ui/MessageWindow.h"

#include <engine/Time.h>
#include <engine/Tween.h>

#include "ui/Activate.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using engine::Hashtable;
using engine::Tween;
using engine::Value;
using engine::Vector3;

namespace {

constexpr float kSmallScale = 0.1f;
constexpr float kFlatY = 0.00001f;

// The completion message goes to the owner, not to the object being tweened, since the panel may
// be a different object from the component's own.
Hashtable TweenArgs(GameObject* owner, float time, const char* ease, const char* complete) {
    return Hashtable{{"islocal", true},
                     {"time", time},
                     {"easetype", ease},
                     {"oncomplete", complete},
                     {"oncompletetarget", owner}};
}

}  // namespace

// ---- MessageWindow --------------------------------------------------------------------

MessageWindow::MessageWindow() {
    // These names must match the completion strings given to TweenArgs; a mismatch would leave a
    // transition without its ending steps.
    Message("OpenTweenComplete", &MessageWindow::OpenTweenComplete);
    Message("CloseTweenComplete", &MessageWindow::CloseTweenComplete);
    Message("Open", &MessageWindow::Open);
    Message("Close", &MessageWindow::Close);
}

GameObject* MessageWindow::Panel() {
    if (!window) window = gameObject();
    return window.get();
}

// The window is tested before Panel() fills it in, so the flag is taken from the object's active
// state only on the first use without an assigned window. After that it reads as last requested.
bool MessageWindow::openFlag() {
    if (!window) {
        openFlagValue = Panel()->activeSelf();
    }
    return openFlagValue;
}

// A completion's callbacks may ask for another open or close when the tween may no longer count as
// running; completing_ makes such a request wait too.
bool MessageWindow::InTransition() {
    GameObject* panel = Panel();
    return completing_ || (panel && Tween::IsRunning(panel));
}

void MessageWindow::SetOpenFlag(bool value) {
    GameObject* panel = Panel();
    openFlagValue = value;
    if (!panel) return;
    // A request during a transition is taken up once it has ended (Update), so the panel
    // always ends in the state last asked for, as the flag reads.
    const bool moving = InTransition();
    // Must come before the test below. While closing, the panel is still active, so a request to
    // open would return there and be forgotten.
    if (moving) pendingRequest_ = true;
    if (panel->activeSelf() == value) return;
    SetActiveIf(endMyFillter.get(), true);
    ShellLink::DisplayFillter(true);
    if (moving) return;
    pendingRequest_ = false;
    // The resting scale and position are read once, before the first tween. Read again later they
    // could be the closed values, such as a scale of 0.1.
    if (first) {
        first = false;
        defaultScale = panel->transform()->localScale();
        defaultPosition = panel->transform()->localPosition();
    }
    SetInvisibleObjects(false);
    if (value) {
        // The start pose is set before the panel is activated, so it does not show at its resting
        // place first.
        StartOpen(panel);
        // With no transition the completion has already run; the panel shows only now.
        SetActiveIf(panel, true);
        SetFillterFlag(true);
    } else {
        StartClose(panel);
    }
}

// Each animated case puts the panel in its start pose and tweens it to rest. The type names the
// side it comes from.
void MessageWindow::StartOpen(GameObject* panel) {
    auto* tr = panel->transform();
    GameObject* self = gameObject();
    Hashtable args = TweenArgs(self, tweenTime, "easeOutBack", "OpenTweenComplete");
    // With a resting x of 20 and an OutScreenX of 800, Slide_Right starts at 820 and moves back to
    // 20. Only the moving axis is given to the tween.
    auto slide = [&](Vector3 offset, const char* axis, float target) {
        pos = defaultPosition + offset;
        tr->SetLocalPosition(pos);
        args.Set(axis, target);
        Tween::MoveTo(panel, args);
    };
    switch (openTweenType) {
        case TweenType::Scale:
            tr->SetLocalScale({kSmallScale, kSmallScale, kSmallScale});
            args.Set("scale", defaultScale);
            Tween::ScaleTo(panel, args);
            break;
        case TweenType::Slide_Right:
            slide({OutScreenX, 0, 0}, "x", defaultPosition.x);
            break;
        case TweenType::Slide_Up:
            slide({0, OutScreenY, 0}, "y", defaultPosition.y);
            break;
        case TweenType::Slide_Left:
            slide({-OutScreenX, 0, 0}, "x", defaultPosition.x);
            break;
        case TweenType::Slide_Down:
            slide({0, -OutScreenY, 0}, "y", defaultPosition.y);
            break;
        case TweenType::OpenY:
            // This type works with a full scale of 1 on all axes and does not use defaultScale.
            tr->SetLocalScale({1, kFlatY, 1});
            args.Set("easetype", "linear");
            args.Set("y", 1.0f);
            Tween::ScaleTo(panel, args);
            break;
        default:
            // Completes within this call, so the finish callbacks run before SetOpenFlag activates
            // the panel.
            OpenTweenComplete();
            break;
    }
}

// Mirrors StartOpen: slides start from rest and leave on the side their type names, so Slide_Right
// goes from 20 to 820 in the same example. The panel stays active until CloseTweenComplete.
void MessageWindow::StartClose(GameObject* panel) {
    auto* tr = panel->transform();
    GameObject* self = gameObject();
    Hashtable args = TweenArgs(self, tweenTime, "easeInBack", "CloseTweenComplete");
    auto slide = [&](const char* axis, float target) {
        pos = defaultPosition;
        tr->SetLocalPosition(pos);
        args.Set(axis, target);
        Tween::MoveTo(panel, args);
    };
    switch (closeTweenType) {
        case TweenType::Scale:
            tr->SetLocalScale(defaultScale);
            args.Set("scale", Vector3{kSmallScale, kSmallScale, kSmallScale});
            Tween::ScaleTo(panel, args);
            break;
        case TweenType::Slide_Right:
            slide("x", defaultPosition.x + OutScreenX);
            break;
        case TweenType::Slide_Up:
            slide("y", defaultPosition.y + OutScreenY);
            break;
        case TweenType::Slide_Left:
            slide("x", defaultPosition.x - OutScreenX);
            break;
        case TweenType::Slide_Down:
            slide("y", defaultPosition.y - OutScreenY);
            break;
        case TweenType::OpenY:
            args.Set("easetype", "linear");
            args.Set("y", kFlatY);
            Tween::ScaleTo(panel, args);
            break;
        default:
            CloseTweenComplete();
            break;
    }
}

void MessageWindow::SetInvisibleObjects(bool active) {
    for (auto& o : tweenInvisibleObjects) SetActiveIf(o.get(), active);
}

void MessageWindow::OpenTweenComplete() {
    completing_ = true;
    SetActiveIf(endMyFillter.get(), false);
    Vell::CallAll(openFinishMethodList);
    SetInvisibleObjects(true);
    // The countdown starts only after opening, so the tween time is not taken from it. A value of
    // 0 means no automatic close.
    autoCloseTimer = autoCloseTime;
    ShellLink::DisplayFillter(false);
    completing_ = false;
}

void MessageWindow::CloseTweenComplete() {
    completing_ = true;
    SetFillterFlag(false);
    SetActiveIf(endMyFillter.get(), false);
    // The callbacks run before the panel is deactivated, so their handlers still find it active.
    Vell::CallAll(closeFinishMethodList);
    SetInvisibleObjects(false);
    SetActiveIf(Panel(), false);
    ShellLink::DisplayFillter(false);
    completing_ = false;
}

std::string MessageWindow::text() const {
    engine::UILabel* l = textMesh.get();
    return l ? l->text : std::string();
}

void MessageWindow::SetText(const std::string& value) {
    if (engine::UILabel* l = textMesh.get()) l->text = value;
}

bool MessageWindow::fillterFlag() const {
    GameObject* f = fillter.get();
    return f && f->activeSelf();
}

void MessageWindow::SetFillterFlag(bool value) {
    SetActiveIf(fillter.get(), value);
}

// Also takes the parents into account, unlike openFlag, which can be true under an inactive
// parent.
bool MessageWindow::GetWindowActiveInHierarchy() {
    GameObject* panel = Panel();
    return panel && panel->activeInHierarchy();
}

void MessageWindow::Update() {
    if (pendingRequest_ && !InTransition()) {
        // Cleared before the call, because callbacks run inside it may set it again; clearing it
        // afterwards would lose their request.
        pendingRequest_ = false;
        SetOpenFlag(openFlagValue);
    }
    if (autoCloseTimer > 0) {
        autoCloseTimer -= engine::Time::deltaTime();
        if (autoCloseTimer <= 0) {
            autoCloseTimer = 0;
            SetOpenFlag(false);
        }
    }
    engine::UILabel* title = titleLabel.get();
    // Written every frame, so a language change shows at once, but text set on the title by other
    // code is replaced. Both versions must be filled in.
    if (title && !titleJp.empty() && !titleEn.empty()) {
        title->text = Language::Pick(titleJp, titleEn);
    }
}

// ---- Window ---------------------------------------------------------------------------

Window::Window() {
    Message("OpenTweenFinish", &Window::OpenTweenFinish);
    Message("CloseTweenFinish", &Window::CloseTweenFinish);
    Message("Open", &Window::Open);
    Message("Close", &Window::Close);
}

void Window::SetInvisible(bool active) {
    for (auto& o : tweenInvisibleObjects) SetActiveIf(o.get(), active);
}

// The member pointer chooses which of the entry's two method names is sent, so opening and closing
// share this loop. Entries without that name or a target are skipped.
void Window::Send(std::string SendEntity::*method) {
    for (const auto& e : sendEntities) {
        const std::string& name = e.*method;
        GameObject* target = e.entity.get();
        if (name.empty() || !target) continue;
        target->SendMessage(name, Value(), /*requireReceiver=*/true);
    }
}

// Leaves the window active but with no height, and changes neither openFlag nor tweenFinish.
void Window::Init() {
    SetActiveIf(gameObject(), true);
    transform()->SetLocalScale({1, 0, 1});
    SetInvisible(false);
}

void Window::Open() {
    // A call while open or during either tween is dropped, not kept for later as in MessageWindow.
    if (openFlag || !tweenFinish) return;
    openFlag = true;
    tweenFinish = false;
    transform()->SetLocalScale({1, kFlatY, 1});
    Hashtable args = TweenArgs(gameObject(), openCloseTime, "linear", "OpenTweenFinish");
    args.Set("y", 1.0f);
    Tween::ScaleTo(gameObject(), args);
}

void Window::OpenTweenFinish() {
    SetInvisible(true);
    if (openFinish) openFinish();
    Send(&SendEntity::openCompleteSendMethod);
    // Set last, so a Close called from openFinish or a receiver above is ignored; it takes effect
    // only once this method has ended.
    tweenFinish = true;
}

void Window::Close() {
    if (!openFlag || !tweenFinish) return;
    openFlag = false;
    tweenFinish = false;
    Hashtable args = TweenArgs(gameObject(), openCloseTime, "linear", "CloseTweenFinish");
    args.Set("y", kFlatY);
    Tween::ScaleTo(gameObject(), args);
    // The listed objects disappear as the shrinking begins, not at its end.
    SetInvisible(false);
}

// The object is not deactivated; it stays active, flattened to kFlatY. An Open called by a
// receiver here is ignored, because tweenFinish is set only afterwards.
void Window::CloseTweenFinish() {
    SetInvisible(false);
    Send(&SendEntity::closeCompleteSendMethod);
    tweenFinish = true;
}
