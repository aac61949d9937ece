/*
 * Turns toolkit messages into effects on buttons, sprites, tweens, help pages and text fields. The
 * constructors bind message names to methods, so a tap arrives by name and the bound method works
 * on the objects its component refers to. A reference that is not set usually just skips its own
 * effect. The components work independently of one another; ButtonTapAnimation also remembers a
 * press until its release.
 */
#include "ui/InputWidgets.h"

#include <engine/Resources.h>
#include <engine/UrlOpener.h>

#include <algorithm>

#include "ui/Activate.h"

// ---- ButtonTapAnimation ---------------------------------------------------------------

ButtonTapAnimation::ButtonTapAnimation() {
    Message("OnPress", &ButtonTapAnimation::OnPressValue);
    Message("OnDragOut", &ButtonTapAnimation::OnDragOut);
    Message("TapAnimation", &ButtonTapAnimation::TapAnimation);
}

void ButtonTapAnimation::OnEnable() {
    // The button rests without animation.
    if (engine::Animation* a = anim.get()) a->Stop();
}

// Callers must have checked Ready(), because the player is used here without a test. Stopping
// first means a quick release cuts the press clip short.
void ButtonTapAnimation::Show(const std::string& clip) {
    engine::Animation* a = anim.get();
    a->Stop();
    a->Play(clip);
}

// Press and release arrive as one message with a flag. A second press before the release is
// ignored, because tapEnable is still set.
void ButtonTapAnimation::OnPress(bool isDown) {
    if (!isDown) {
        TapAnimation();
        return;
    }
    if (!Ready() || tapEnable) return;
    Show(downAnim);
    tapEnable = true;
}

void ButtonTapAnimation::OnDragOut() {
    TapAnimation();
}

// Runs once per press, whichever comes first. When a touch leaves the button, OnDragOut plays the
// tap clip and clears tapEnable, so the later release finds nothing to do.
void ButtonTapAnimation::TapAnimation() {
    if (!Ready() || !tapEnable) return;
    Show(tapAnim);
    tapEnable = false;
}

void ButtonTapAnimation::Setup() {
    transform()->SetLocalScale({1, 1, 1});
    engine::Animation* a = gameObject()->GetComponent<engine::Animation>();
    if (!a) a = gameObject()->AddComponent<engine::Animation>();
    anim = a;
    downAnim = kDownPath;
    tapAnim = kTapPath;
}

// ---- library buttons ------------------------------------------------------------------

namespace Vell {

WidgetButton::WidgetButton() {
    Message("OnClick", &WidgetButton::OnClick);
    Message("Off", &WidgetButton::Off);
    Message("On", &WidgetButton::On);
}

// The three code callbacks run first, in this order, then the stored message. Each is optional and
// several may be set together.
void WidgetButton::OnClick() {
    if (clickAction) clickAction();
    if (clickActionInt) clickActionInt(intValue);
    if (clickActionString) clickActionString(stringValue);
    if (clickCallMethod && clickCallMethod->target) clickCallMethod->Call();
}

// Switching the collider along with the colour is what makes Off more than a look: a grey button
// no longer takes touches.
void WidgetButton::Paint(engine::Color c, bool colliderOn) {
    if (engine::BoxCollider* col = targetCollider.get()) col->SetEnabled(colliderOn);
    if (engine::UISprite* b = background.get()) b->color = c;
    if (engine::UILabel* l = label.get()) l->color = c;
}

void WidgetButton::Off() {
    Paint(engine::Color::grey(), false);
}

void WidgetButton::On() {
    Paint(engine::Color::white(), true);
}

WidgetButtonEnabled::WidgetButtonEnabled() {
    Message("OnClick", &WidgetButtonEnabled::OnClick);
}

// Writes the stored flag rather than flipping it, so repeated taps give the same result.
void WidgetButtonEnabled::OnClick() {
    if (engine::Component* c = component.get()) c->SetEnabled(_enabled);
}

WidgetToggleSprite::WidgetToggleSprite() {
    Message("OnClick", &WidgetToggleSprite::OnClick);
}

// The sprite's current name is the only state. A sprite showing neither of the two names is left
// as it is.
void WidgetToggleSprite::OnClick() {
    engine::UISprite* s = target.get();
    if (!s || on.empty() || off.empty()) return;
    if (s->spriteName == on) {
        s->spriteName = off;
    } else if (s->spriteName == off) {
        s->spriteName = on;
    }
}

}  // namespace Vell

// ---- WidgetEvent ----------------------------------------------------------------------

WidgetEvent::WidgetEvent() {
    Message("ActiveSwitch", &WidgetEvent::ActiveSwitch);
    Message("ActiveTrue", &WidgetEvent::ActiveTrue);
    Message("ActiveFalse", &WidgetEvent::ActiveFalse);
    Message("TweenPlayForward", &WidgetEvent::TweenPlayForward);
    Message("TweenPlayReverse", &WidgetEvent::TweenPlayReverse);
}

// Flips the object's own flag, not its visibility: under an inactive parent the flag still
// changes.
void WidgetEvent::ActiveSwitch() {
    gameObject()->SetActive(!gameObject()->activeSelf());
}
void WidgetEvent::ActiveTrue() {
    SetActiveIf(gameObject(), true);
}
void WidgetEvent::ActiveFalse() {
    SetActiveIf(gameObject(), false);
}

void WidgetEvent::TweenPlayForward() {
    if (engine::UITweener* t = tweener.get()) t->PlayForward();
}

void WidgetEvent::TweenPlayReverse() {
    if (engine::UITweener* t = tweener.get()) t->PlayReverse();
}

// ---- JumpURLButton --------------------------------------------------------------------

JumpURLButton::JumpURLButton() {
    Message("OnClick", &JumpURLButton::OnClick);
}

// The referrer value is percent-encoded, so that its own equals sign (%3D) is not read as part of
// the outer query; decoded it is utm_source=3. The package name goes in as it stands.
std::string JumpURLButton::Url() const {
    return "market://details?id=" + packageName + "&referrer=utm_source%3D3";
}

void JumpURLButton::OnClick() {
    engine::UrlOpener::Open(Url());
}

// ---- ResourcesBytesLoader -------------------------------------------------------------

ResourcesBytesLoader::ResourcesBytesLoader() {
    Message("Set", static_cast<void (ResourcesBytesLoader::*)(const std::string&)>(
                       &ResourcesBytesLoader::Set));
}

engine::UITexture* ResourcesBytesLoader::Renderer() {
    if (!_renderer) _renderer = gameObject()->GetComponent<engine::UITexture>();
    return _renderer.get();
}

// The flag is cleared before loading, so the preset page is loaded at most once from here.
void ResourcesBytesLoader::Start() {
    if (!init) return;
    init = false;
    Set(assetName);
}

// The name is stored even when loading fails. A resource of another kind or with empty text counts
// as absent: the label is cleared and the object hidden.
void ResourcesBytesLoader::Set(const std::string& name) {
    assetName = name;
    auto asset = engine::Resources::Load(name);
    if (!asset || asset->kind() != engine::Resource::Kind::Text || asset->text().empty()) {
        if (engine::UILabel* l = textLabel.get()) l->text.clear();
        gameObject()->SetActive(false);
        return;
    }
    if (engine::UILabel* l = textLabel.get()) l->text = asset->text();
    // The page's image is drawn from the asset of that name, just behind the panel's widgets.
    if (engine::UITexture* t = Renderer()) {
        t->textureName = name;
        if (engine::UIPanel* p = uiPanel.get()) t->depth = p->depth - 1;
    }
    // Needed after an earlier failed Set, which left the object inactive.
    gameObject()->SetActive(true);
}

// ---- UIInputCheckIllegal --------------------------------------------------------------

const std::vector<char> UIInputCheckIllegal::IllegalList{'&', '_'};

// Changes the argument in place and returns the same result, so "a&b_c" becomes "abc" in both. The
// order of the remaining characters is kept.
std::string UIInputCheckIllegal::CheckIllegalReflect(std::string& text) {
    if (text.empty()) return "";
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (std::find(IllegalList.begin(), IllegalList.end(), c) == IllegalList.end()) out += c;
    text = out;
    return out;
}

UIInputCheckIllegal::UIInputCheckIllegal() {
    Message("CheckIllegal", &UIInputCheckIllegal::CheckIllegal);
}

void UIInputCheckIllegal::CheckIllegal() {
    // Without an assigned field, the one on this component's own object is used.
    engine::UIInput* in = input ? input.get() : gameObject()->GetComponent<engine::UIInput>();
    if (!in) return;
    // The filter edits its argument, so it works on a copy and the field changes only through
    // SetValue.
    std::string v = in->value;
    in->SetValue(CheckIllegalReflect(v));
}
