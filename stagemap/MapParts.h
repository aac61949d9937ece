#pragma once
// Small parts of the world map: the screen controller as the parts below it reach it, the
// camera that the map scrolls by touch and the component that hands an icon's drags to it,
// the page backgrounds, the two decoration sprites and the back key.
//
// The files of the map depend one way, bottom up: MapParts < StageIcon < StageMapManager <
// PyramidStage < StageSelectManager (with the leaves Dog, StarAward, TalkEvent and
// UnlockManager under the controller). A part that calls up does so through a base class
// that the part above fills: StageMapScreen here (the controller), StageIconMap in
// StageIcon.h (the map).
#include <engine/Object.h>
#include <engine/RunStatic.h>
#include <engine/Value.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "platform/android/Analytics.h"
#include "ui/MessageWindow.h"

class StageIcon;

// The map screen's controller (StageSelectManager) as the icons, the map and the unlock
// announcements reach it: the run's values of the screen, the icons it is told of, the
// analytics of its play button and its ready window.
class StageMapScreen : public engine::Component {
public:
    // ---- statics (for the whole run) ----
    struct Run {
        bool ReadyActive = false;
        bool KlondikeWindowOpen = false;
        bool firstFlag = true;
        bool eventFirstFlag = true;
        bool difficultFirstFlag = true;
        int ItemDefaultUseNo = -1;  // -1 none, 0 "Wind", 1 "Next"
    };
    static inline engine::RunStatic<Run> run;
    static inline bool &ReadyActive = run->ReadyActive,
                       &KlondikeWindowOpen = run->KlondikeWindowOpen, &firstFlag = run->firstFlag,
                       &eventFirstFlag = run->eventFirstFlag,
                       &difficultFirstFlag = run->difficultFirstFlag;
    static inline int& ItemDefaultUseNo = run->ItemDefaultUseNo;

    static constexpr int difficultUnlockStage = 999998;
    static constexpr int eventUnlockStage = 999997;
    static constexpr int UNLOCK_KLONDIKE = 2;
    static constexpr int UNLOCK_BATTLE = 2;
    static constexpr int UNLOCK_HAMMER = 3;
    static constexpr int UNLOCK_NEXT = 5;
    static constexpr int UNLOCK_ADDJOKER = 6;
    static constexpr int UNLOCK_SHUFFLE = 9;
    static constexpr int UNLOCK_WIND = 10;

    engine::Ref<Vell::Android::Analytics::AnalyticsButton> playAnalyticsButton;
    // The icon whose unlock the map played last, and the current stage's icon.
    engine::Ref<StageIcon> stageIcon;
    engine::Ref<StageIcon> targetStageIcon;

    // Opens the ready window for `icon` (none: the time attack's).
    virtual void OpenReadyWindow(StageIcon* icon) = 0;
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
    // Friends' pictures on the decorations: there is no social network behind the game, so
    // there are none to place.
    void InitFriendIcons() {}
    bool lateInitFinish = false;
};

// The back key on the map: it closes the topmost open window of `windows` (the last one
// listed first), or else taps `backButton`.
class BackKey : public engine::Component {
public:
    std::vector<engine::Ref<MessageWindow>> windows;
    engine::Ref<engine::GameObject> backButton;
    void Update() override;
};
