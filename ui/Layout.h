#pragma once
// Components that keep touch areas, sizes, texts and viewports in step with what is drawn:
// colliders that follow a label's text or a sprite's rectangle, a sprite whose size follows
// another, a label in the current language, a label that mirrors another, and a camera whose
// viewport follows two corner objects. Sizes are in the widgets' local units.
#include <engine/Camera.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>

namespace Vell {

struct WidgetUtility {
    // Drawn width and height of a widget; (0, 0) without one.
    static engine::Vector2 DrawingSize(const engine::UIWidget* widget);
    // Centre of the drawn rectangle in the widget's local space.
    static engine::Vector2 DrawingCenter(const engine::UIWidget* widget);
};

// Fits a box collider over a label's text whenever the text or the pivot changes.
class WidgetLabelCollider : public engine::Component {
public:
    engine::Ref<engine::UILabel> targetLabel;
    engine::Ref<engine::BoxCollider> targetCollider;
    std::string oldText;
    engine::Pivot oldPivot = engine::Pivot::Center;
    engine::Vector3 temp{};

    void Update() override;
    void Set();

private:
    bool fitted_ = false;
};

// Fits a box collider over a sprite's drawn rectangle, scaled by `rate`.
class WidgetSpriteCollider : public engine::Component {
public:
    engine::Ref<engine::UISprite> sprite;
    engine::Ref<engine::BoxCollider> collider;
    engine::Vector2 rate{1, 1};
    bool editor = false;
    engine::Pivot oldPivot = engine::Pivot::Center;
    engine::Vector2 oldRate{1, 1};

    void Update() override {
        if (!editor) Set();
    }
    void Set();
};

// Sizes a target sprite at `rate` times an origin sprite (while the game runs only when
// `editor` is clear).
class WidgetSpriteLinkScale : public engine::Component {
public:
    struct Point {
        int x = 0, y = 0;
    };
    engine::Ref<engine::UISprite> origin;
    engine::Ref<engine::UISprite> target;
    engine::Vector2 rate{1, 1};
    bool editor = true;
    Point originOldScale, targetOldScale, size;

    void LateUpdate() override;
};

// Keeps a label's size at `rate` times a sprite's while a scene is edited; nothing while the
// game runs.
class WidgetLabelDimensionsWithSprite : public engine::Component {
public:
    engine::Ref<engine::UILabel> label;
    engine::Ref<engine::UISprite> sprite;
    engine::Vector2 rate{1, 1};
    engine::Vector2 spriteSize{}, labelSize{};
};

// Shows `jp` or `us` by the text (or button-image) language.
class WidgetLabelLocalization : public engine::Component {
public:
    engine::Ref<engine::UILabel> label;
    std::string jp, us;
    bool button = false;
    bool defaultJp = false;  // the language without a main manager
    bool upDateFlag = false;

    void OnEnable() override { Set(); }
    void Update() override {
        if (upDateFlag) Set();
    }
    void Set();
};

}  // namespace Vell

// Shows the text of another label.
class LabelCopy : public engine::Component {
public:
    engine::Ref<engine::UILabel> labelBase;
    engine::Ref<engine::UILabel> labelCopy;
    void Update() override;
};

// Sets its camera's viewport and size to the screen rectangle between two corner objects
// seen by a source camera.
class UIViewportCustom : public engine::Component {
public:
    engine::Ref<engine::Camera> sourceCamera;
    engine::Ref<engine::GameObject> topLeft;
    engine::Ref<engine::GameObject> bottomRight;
    float fullSize = 1;
    engine::Ref<engine::Camera> mCam;

    void Start() override;
    void LateUpdate() override;
};

// Components without behaviour that scenes carry.
class OldIphoneBalance : public engine::Component {
public:
    engine::Vector3 newPosition{};
    engine::Ref<engine::GameObject> iPhoneBalanceObject;
    float balancePosY = 0;
};
class AndroidOnlyObject : public engine::Component {};
class CommonBase : public engine::Component {};
