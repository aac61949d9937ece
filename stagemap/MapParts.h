#pragma once
// Small parts of the world map: the analytics label of the play button and the screen views
// of the map, the camera that the map scrolls by touch and the component that hands an icon's
// drags to it, the page backgrounds and the two decoration sprites.
#include <engine/Object.h>
#include <engine/Value.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "shop/BuyDiamondWindow.h"
#include "ui/MessageWindow.h"

// Gives `sprite` (when there is one) the picture of an item category and answers its name:
// "coin", "life", "add_life", "diamond", "frame_6_1", or the empty name for any other.
std::string CategorySpriteName(engine::UISprite* sprite, BuyDiamondWindow::Category category);

// The analytics component of a button: a tap sends one event with these three values.
class AnalyticsButton : public engine::Component {
public:
    std::string category = "Title";
    std::string action = "Click";
    std::string label = "Title_Play";
    AnalyticsButton();
    void OnClick();
};

// Analytics hits of the map. Without an analytics client a hit is only written to the debug
// log; the hits of this run are kept for whoever asks (a new runtime starts a new list).
struct MapAnalytics {
    struct Hit {
        std::string kind;  // "screenview" or "event"
        std::string text;  // screen name, or "category/action/label"
    };
    static void SendScreenView(const std::string& screenName);
    static void SendEvent(const std::string& category, const std::string& action,
                          const std::string& label);
    static std::vector<Hit>& hits();
};

// The map camera that touch drags scroll up and down, between `minY` and `maxY` (local y).
class MapDragCamera : public engine::Component {
public:
    float minY = 0;
    float maxY = 800;
    float dragScale = 1;  // local units per screen pixel
    MapDragCamera();
    void OnDrag(const engine::Value& delta);
    void ScrollBy(float dy);
};

// Hands the drags of a collider to the map camera.
class DragForward : public engine::Component {
public:
    engine::Ref<MapDragCamera> draggableCamera;
    DragForward();
    void OnDrag(const engine::Value& delta);
};

// The background image of one map page.
class StageSelectMapBg : public engine::Component {
public:
    int bgNo = 0;
    std::string bgName;
    engine::Ref<engine::UISprite> sprite;
    std::vector<std::string> mapAtlasList;
    void SetSprite();

private:
    static constexpr int SpriteChangeNum = 9;
};

// Picks the two decoration sprites of the map by the current world.
class StageSelectObjects : public engine::Component {
public:
    engine::Ref<engine::UISprite> cloud1, cloud2;
    std::vector<engine::Ref<engine::UISprite>> birds;
    std::vector<engine::Vector3> birdMoves;
    void Start() override;
    void Update() override { lateInitFinish = true; }

private:
    bool lateInitFinish = false;
};

// The ground of the map screen in the worlds that have no page scene of their own: shown with
// the world's background only there, so that a page scene's map is never covered.
class WorldGround : public engine::Component {
public:
    engine::Ref<engine::UISprite> sprite;
    void Start() override;
};

// The back key on the map: it closes the topmost open window of `windows` (the last one
// listed first), or else taps `backButton`.
class BackKey : public engine::Component {
public:
    std::vector<engine::Ref<MessageWindow>> windows;
    engine::Ref<engine::GameObject> backButton;
    void Update() override;
};
