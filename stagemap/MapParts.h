#pragma once
// Small parts of the world map: the camera that the map scrolls by touch and the component
// that hands an icon's drags to it, the page backgrounds, the two decoration sprites, the
// world's ground and the back key.
#include <engine/Object.h>
#include <engine/Value.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "ui/MessageWindow.h"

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
