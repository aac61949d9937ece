#pragma once
// Widgets as data, for the screens of the game and for a renderer to draw: sprites chosen by
// name, labels, textures, panels that clip, a UI root that scales the design space, box
// colliders that receive pointer events, and a text input field.
//
// Pointer events reach the colliders as named messages on their objects:
//   "OnPress" (true on press, false on release), "OnClick", "OnDragStart", "OnDrag" (the
//   pointer's movement since the last event, a Vector3 in screen pixels), "OnDragEnd",
//   "OnDrop" (the dragged object, sent to the object under the release point).
#include <engine/Input.h>
#include <engine/Math.h>
#include <engine/Object.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Runtime;
class Camera;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UIPanel;

class UIWidget : public Component {
public:
    Color color = Color::white();
    int depth = 0;
    Pivot pivot = Pivot::Center;
    int width = 100;
    int height = 100;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Alpha including every panel above the widget.
    float finalAlpha() const;
    UIPanel* panel() const;
    // Offset of the rectangle's lower-left corner from the object's origin for this pivot.
    Vector2 pivotOffset() const;
};

class UISprite : public UIWidget {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    std::string atlas;
    std::string spriteName;
    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Radial360;
    float fillAmount = 1;
    bool invert = false;
    bool flipX = false;
};

class UITexture : public UIWidget {
public:
    std::string textureName;
};

class UILabel : public UIWidget {
public:
    enum class Effect { None, Shadow, Outline };
    enum class Alignment { Automatic, Left, Center, Right };
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    std::string text;
    int fontSize = 20;
    Effect effectStyle = Effect::None;
    Color effectColor = Color::black();
    Alignment alignment = Alignment::Center;
    Overflow overflow = Overflow::ShrinkContent;
    bool supportEncoding = true;  // [rrggbb] colour tags
    int spacingY = 0;
    int maxLineCount = 0;
    // The text without colour tags.
    std::string StrippedText() const;
};

class UIPanel : public Component {
public:
    enum class Clipping { None, SoftClip };
    float alpha = 1;
    int depth = 0;
    Clipping clipping = Clipping::None;
    // Clip region in the panel's local units: centre x, y and size.
    Vector2 clipCenter{};
    Vector2 clipSize{480, 800};
    Vector2 clipOffset{};
};

// Scales its object so that `manualHeight` design pixels span a camera of orthographic size 1.
class UIRoot : public Component {
public:
    int manualWidth = 480;
    int manualHeight = 800;
    void Awake() override;
};

class BoxCollider : public Component {
public:
    Vector3 center{};
    Vector3 size{100, 100, 0};
    bool isTrigger = true;
    // True when the world point lies inside the box (x and y in the object's local space).
    bool ContainsWorld(Vector3 world) const;
};

// A text input: a tap selects it; typed text (Input::TypeText) goes into the selected input,
// at most `characterLimit` characters (counted as UTF-8 code points; 0: no limit); Backspace
// removes the last character and Return ends the typing. While an input method composes a
// word (Input::Compose), the label shows it after the value without taking it in.
class UIInput : public Component {
public:
    std::string value;
    int characterLimit = 0;
    Ref<UILabel> label;
    bool selected = false;
    std::string composition;
    std::string defaultText;  // shown while the value is empty and the input not selected
    // The label's colours: the typed text, and the paler placeholder (both dark enough to be
    // read on the light field an input sits in).
    Color textColor{0.2f, 0.15f, 0.1f, 1};
    Color defaultColor{0.4f, 0.4f, 0.4f, 1};

    UIInput();
    void SetValue(const std::string& v);
    void Select(bool on);
    void Insert(const std::string& utf8);
    void Backspace();
    void UpdateLabel();
    // The input taking typed text now, or null.
    static UIInput* Selected();
    // Number of UTF-8 code points in a text.
    static int Length(const std::string& utf8);
    void OnDisable() override {
        if (selected) Select(false);
    }

private:
    void OnClick() { Select(true); }
};

// A list of choices that unfolds below its box: a tap on the box (its collider) shows one row
// per item; a tap on a row makes that item the value, writes it into `textLabel` and folds
// the list up again; a second tap on the box folds it without a choice. While a list is
// unfolded `isOpen()` holds, so a screen can keep other buttons from taking the touch.
class UIPopupList : public Component {
public:
    std::vector<std::string> items;
    std::string value;
    Ref<UILabel> textLabel;               // shows the chosen item (optional)
    std::string rowSprite = "popup_row";  // picture of a row
    int rowWidth = 0, rowHeight = 40;     // 0 width: the box's collider width
    int fontSize = 20;
    Color rowTextColor = Color::black();
    int depth = 90;  // the rows' panel depth: above the dialog the list sits in

    UIPopupList();
    void Show();
    void Close();
    // Makes `item` the value (an item of the list or not) and folds the list up.
    void Select(const std::string& item);
    bool shown() const { return rows_.get() != nullptr; }
    // Whether a popup list of the running game is unfolded now.
    static bool isOpen();
    void OnDisable() override { Close(); }

private:
    void OnClick();
    Ref<GameObject> rows_;
};

// A pop-up: while its object is active in the hierarchy (and the component enabled) it owns
// the pointer and the back key, up to the moment it is put away (a closing tween that keeps
// the object active keeps the screen too). Of several up at once, the one drawn on top owns
// them: drawn by the later camera, else in the deeper panel, else inside the other, else the
// one up last. A tap reaches only a collider inside it (on its empty body or beside it,
// nothing); the back key (Escape) goes to it alone, as the message "OnBackKey" to its object,
// and Input::GetKeyDown / GetKeyUp of Escape read false for that press.
class UIModal : public Component {
public:
    void OnEnable() override;
    // The pop-up that owns the pointer and the back key now, or null.
    static UIModal* Top();
    // Whether `go` is this pop-up's object or lies inside it.
    bool Holds(const GameObject* go) const;

private:
    uint64_t upSince_ = 0;  // when it came up, counted over the run
};

// Routes pointer input to colliders. Owned by the runtime.
class UIEventSystem {
public:
    explicit UIEventSystem(Runtime& rt) : rt_(rt) {}
    void OnPointerDown(Vector2 screen);
    void OnPointerMove(Vector2 screen);
    void OnPointerUp(Vector2 screen);
    // A turn of the mouse wheel over a screen point: "OnScroll" (the amount, positive away
    // from the user) goes to the collider there and up its parents until one answers.
    void OnWheel(Vector2 screen, float amount);
    // The topmost active collider under a screen point, or null. A collider outside the clip
    // region of one of its panels is not there to touch.
    GameObject* Raycast(Vector2 screen) const;

    GameObject* pressedObject() const { return pressed_.get(); }
    GameObject* hoveredObject() const { return hovered_.get(); }
    Vector2 lastTouchPosition() const { return last_; }
    // The camera that saw the last event.
    Camera* currentCamera() const;
    // A key going down or up: true when the topmost pop-up (UIModal) takes it, the back key
    // going down while one is up (and its going up after that).
    bool TakesKey(KeyCode key, bool down);

    float dragThreshold = 5;    // pixels before a press becomes a drag
    float clickThreshold = 10;  // a release moved further is no click

private:
    Runtime& rt_;
    Ref<GameObject> pressed_, hovered_;
    Ref<Camera> camera_;
    Vector2 pressPos_{}, last_{};
    bool dragging_ = false;
    uint64_t modalsUp_ = 0;      // pop-ups come up in this order
    bool backKeyTaken_ = false;  // a pop-up took the back key's press: its release too
    friend class UIModal;
};

}  // namespace engine
