#pragma once
// The small components that buttons and screens use: the press-and-release animation of a
// button, the library button with code callbacks, a button that switches a component on or
// off, a two-sprite toggle, activation and tween switches bound to toolkit events, a
// store-link button, the help-page image loader and the filter that keeps separator
// characters out of entered names.
#include <engine/Animation.h>
#include <engine/Object.h>
#include <engine/UITweener.h>
#include <engine/Widgets.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/CallMethod.h"

// Plays the press clip when a touch goes down and the tap clip when it comes up or leaves.
class ButtonTapAnimation : public engine::Component {
public:
    static constexpr const char* kDownPath = "Anime/ButtonDownAnimation";
    static constexpr const char* kTapPath = "Anime/ButtonTapAnimation";

    bool set = false;
    engine::Ref<engine::Animation> anim;  // the button's own clip player
    std::string downAnim;                 // clip played on a press
    std::string tapAnim;                  // clip played on the release
    bool tapEnable = false;               // a press was shown and waits for its release

    ButtonTapAnimation();
    void OnEnable() override;
    void OnPress(bool isDown);
    void OnDragOut();
    void TapAnimation();
    // Prepares the button as the scene editor does: unit scale, a clip player, both clips.
    void Setup();

private:
    bool Ready() const { return anim && !downAnim.empty() && !tapAnim.empty(); }
    void Show(const std::string& clip);
    void OnPressValue(const engine::Value& v) { OnPress(v.AsBool()); }
};

namespace Vell {

class WidgetButton : public engine::Component {
public:
    engine::Ref<engine::UILabel> label;
    engine::Ref<engine::UISprite> background;
    engine::Ref<engine::BoxCollider> targetCollider;
    std::function<void()> clickAction;
    std::function<void(int)> clickActionInt;
    std::function<void(const std::string&)> clickActionString;
    std::optional<Vell::CallMethod> clickCallMethod;
    int intValue = 0;
    std::string stringValue;

    WidgetButton();
    void OnClick();
    void Off();
    void On();

private:
    void Paint(engine::Color c, bool colliderOn);
};

// Sets the enabled flag of a component on a tap.
class WidgetButtonEnabled : public engine::Component {
public:
    engine::Ref<engine::Component> component;
    bool _enabled = false;
    WidgetButtonEnabled();
    void OnClick();
};

// Swaps a sprite between two names on a tap.
class WidgetToggleSprite : public engine::Component {
public:
    engine::Ref<engine::UISprite> target;
    std::string on, off;
    WidgetToggleSprite();
    void OnClick();
};

}  // namespace Vell

// Activation and tween switches for toolkit events.
class WidgetEvent : public engine::Component {
public:
    engine::Ref<engine::UITweener> tweener;
    WidgetEvent();
    void ActiveSwitch();
    void ActiveTrue();
    void ActiveFalse();
    void TweenPlayForward();
    void TweenPlayReverse();
};

// Opens another app's store page.
class JumpURLButton : public engine::Component {
public:
    std::string packageName;
    JumpURLButton();
    void OnClick();
    std::string Url() const;
};

// Shows a raw-bytes image resource (a help page) on the texture of its own object, or hides
// the object when there is no such resource.
class ResourcesBytesLoader : public engine::Component {
public:
    bool init = false;
    std::string assetName;
    engine::Ref<engine::UIPanel> uiPanel;
    engine::Ref<engine::UITexture> _renderer;
    // Optional: writes the page's words, the asset's text, on the page.
    engine::Ref<engine::UILabel> textLabel;

    ResourcesBytesLoader();
    void Start() override;
    void Set(const std::string& name);

private:
    engine::UITexture* Renderer();
};

// Keeps "&" and "_" out of entered texts: they separate the fields of reports.
class UIInputCheckIllegal : public engine::Component {
public:
    static const std::vector<char> IllegalList;

    // The text without the characters of IllegalList; replaces the argument too. An empty
    // text gives "".
    static std::string CheckIllegalReflect(std::string& text);

    engine::Ref<engine::UIInput> input;  // the field raising the change event
    UIInputCheckIllegal();
    void CheckIllegal();
};
