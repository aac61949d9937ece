#pragma once
// The widgets that the screens around a match are built from: plain sprites and labels,
// buttons wired by data, the lives widget with its hearts, the buy-lives button with its
// confirmation window, and the layered lives, timer and jewel counters.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "ads/AdController.h"
#include "ui/MessageWindow.h"
#include "ui/TouchMessage.h"

class Heart;
class BuyDiamondButton;
class BuyDiamondWindow;

namespace screen_parts {

using engine::GameObject;
using engine::Vector3;

GameObject* Object(GameObject* parent, const std::string& name, Vector3 pos = {});
engine::UISprite* Sprite(GameObject* parent, const std::string& name, const std::string& sprite,
                         Vector3 pos, int width, int height, int depth = 1);
engine::UILabel* Label(GameObject* parent, const std::string& name, Vector3 pos,
                       const std::string& text = {}, int depth = 2, int fontSize = 22);
// A tappable sprite whose tap delivers `entries` and may then load `scene`.
TouchMessage* Button(GameObject* parent, const std::string& name, const std::string& sprite,
                     Vector3 pos, std::vector<TouchMessage::SendObject> entries,
                     const std::string& scene = {}, int width = 200, int height = 70);

// A screen of its own: a UI root with its camera and the screen object under it.
struct Screen {
    GameObject* root;
    GameObject* screen;
};
// The entry of the offer wall in a panel, hidden until the server's shop settings switch its
// place on.
GameObject* OfferWallEntry(GameObject* panel, Vector3 pos);

Screen ScreenRoot(const std::string& screenName);

// Text colour on the light frames of windows.
inline constexpr engine::Color kInk{0.2f, 0.15f, 0.1f, 1};

// The panel depth of the buy window on most screens, over their own pop-ups.
inline constexpr int kBuyWindowDepth = 60;

// A dialog panel of the screen, closed, with a frame and an optional title (in ink); while it
// is up it alone takes taps and the back key (a Popup).
MessageWindow* Dialog(GameObject* parent, const std::string& name, int width, int height,
                      const std::string& titleJp = {}, const std::string& titleEn = {},
                      int depth = 40);

// The lives widget: five heart places in a row at `pos`, the drop hearts of a purchase and
// the particles.
Heart* LivesWidget(GameObject* parent, Vector3 pos);

// A label of `width` x `height` in dark ink whose text shrinks to fit the box.
engine::UILabel* FittedLabel(GameObject* parent, const std::string& name, Vector3 pos, int width,
                             int height, int fontSize, int depth = 2);
// The words of a help page, in ink on its sheet, shrunk to fit the box when they are long.
engine::UILabel* PageWords(GameObject* parent, const std::string& name, Vector3 pos, int width,
                           int height, int depth, const std::string& text = {});

// The confirmation window of a jewel spend, closed, with the short message shown when jewels are
// too few. Its panel lies at `depth`, the short message over it; a screen whose own windows lie
// higher (the result of a match) gives a depth above them, so that the window opens on top.
BuyDiamondWindow* BuyWindow(GameObject* parent, int depth = kBuyWindowDepth);
inline constexpr const char* kJewelShortageJp = "ジュエルが足りません";
inline constexpr const char* kJewelShortageEn = "Not enough Jewels";
// Keeps the shortage message in the text language.
class JewelShortageText : public engine::Component {
public:
    engine::Ref<engine::UILabel> label;
    void Update() override;
};
// The buy-lives button, selling the lives item through `window`. A tap delivers `handler` to
// `screen` (the screen's own buy-lives handler); without a screen the button opens the window
// itself.
BuyDiamondButton* LifeBuyButton(GameObject* parent, const std::string& name, Vector3 pos,
                                BuyDiamondWindow* window, GameObject* screen = nullptr,
                                const std::string& handler = "OpenLifePointBuyWindow");

// An advert slot of `setting`, its settings in place before it is first enabled. It neither
// plays when enabled nor (with `show` false) shows what it loads until its screen says.
Vell::Android::Ad::AdController* AdSlot(GameObject* parent, const std::string& name,
                                        Vell::AdSetting setting,
                                        Vell::Android::Ad::AdController::AdType type =
                                            Vell::Android::Ad::AdController::AdType::Interstitial,
                                        bool show = false, Vector3 pos = {});

// A counter drawn in layers: the first label in front, each further one a shadow behind.
void LayeredLabel(GameObject* parent, const std::string& name, Vector3 pos,
                  const std::vector<engine::Ref<engine::UILabel>*>& layers);

// Lays the hearts and frames of a lives widget out side by side: heart k and frame k take
// place k of a row.
class HeartRow : public engine::Component {
public:
    float spacing = 44;
    void LateUpdate() override;
};

// A list taller than its clipped panel: dragging anywhere on it (the list's colliders carry a
// DragScroll) moves the content up and down between its ends.
class ScrollList : public engine::Component {
public:
    engine::Ref<engine::GameObject> content;
    float contentHeight = 0;  // of the whole list
    float viewHeight = 0;     // of the visible part
    float scroll = 0;         // 0 at the top

    ScrollList();
    void OnDrag(const engine::Value& delta);
    // The mouse wheel: a step away from the user goes up the list.
    void OnScroll(const engine::Value& steps);
    void ScrollBy(float dy);
    float wheelStep = 60;  // list units per wheel step
    void Reset() { ScrollBy(-scroll); }
};

// Hands the drags of a collider inside a scroll list to the list.
class DragScroll : public engine::Component {
public:
    engine::Ref<ScrollList> list;
    DragScroll();
    void OnDrag(const engine::Value& delta);
};

}  // namespace screen_parts
