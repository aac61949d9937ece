#pragma once
// The map of the world map screen: a vertical strip of 800-unit pages counted from 0 at the
// bottom. It lays out the page backgrounds and the icon pages when it starts, builds icon
// pages as the camera comes near them and keeps a window of pages shown, places the camera on
// the current stage, and plays the unlock motion of the next stage before the ready window.
#include <engine/Animation.h>
#include <engine/Camera.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <optional>
#include <string>
#include <vector>

#include "stagemap/MapParts.h"
#include "stagemap/StageIcon.h"

class StageMapManager : public StageIconMap {
public:
    enum class Mode : int { Normal = 0, Difficult = 1 };

    struct StageMap {
        Mode mode;
        std::string bgName;
        int mapMax;
        int frameMax;
        int stageMax;
        int imageMax;
        StageMap(Mode m, std::string bg, int maps, int frames, int stages, int images)
            : mode(m),
              bgName(std::move(bg)),
              mapMax(maps),
              frameMax(frames),
              stageMax(stages),
              imageMax(images) {}
    };

    static constexpr int NormalStageNum = 25;
    static constexpr int DifficultStageNum = 21;
    static constexpr float CopyOffsetY = 560.0f;
    static constexpr float UpperOffsetY = 200.0f;
    static constexpr float CloudOffsetY = -10.0f;
    static constexpr float PageHeight = 800.0f;
    // Icon pages lie this far apart in the icon manager's space (scaled by 0.6 in the scene).
    static constexpr float IconPageSpan = 800.0f * 1.6666666f;

    // Request to play the next-stage unlock motion at the next map start.
    static bool& autoNextStageOpen();
    static const std::vector<StageMap>& StageMapList();
    static Mode& CurrentMode();
    static std::optional<StageMap> CurrentStageMap();
    static void SetNextStageMotion() { autoNextStageOpen() = true; }

    // ---- scene values ----
    engine::Ref<engine::GameObject> touchMoveCamera;  // the camera placed on the current stage
    engine::Ref<engine::GameObject> oldDraggablePanel;
    engine::Ref<engine::ParticleSystem> stageParticle;
    int mapNo = 0;
    int mapNum = 2;
    engine::Ref<engine::GameObject> bgCamera;
    int curBgIndex = 0;
    int curBgIndexOld = 0;
    std::vector<engine::Ref<StageSelectMapBg>> stageSelectMapBgList;
    std::vector<engine::Ref<StageIconPack>> stageIconTemplateList;
    engine::Ref<StageIconCreater> stageIconCreaterBase;
    std::vector<bool> stageIconCreatedArray;
    int curid = 0;  // kept for the scenes that set it; nothing reads it
    engine::Ref<engine::UISprite> underSprite;
    engine::Ref<engine::UISprite> cloudSprite;
    std::vector<engine::Ref<engine::UISprite>> fingerList;
    bool difficult = false;  // kept for the scenes that set it; the world comes from the mode
    engine::Vector3 pos{};
    int limitStageNo = 0;
    engine::Ref<engine::GameObject> oldDragUpper;          // top marker of the copy layout
    std::vector<engine::Ref<StageIcon>> oldStageIconList;  // icons built by the copy layout

    StageMapManager();
    void Start() override;
    void Update() override;

    // Where the camera target lies for the current stage (after the bounds), as placed at
    // start; the icon chosen is the controller's targetStageIcon.
    engine::Vector3 CameraTarget() const { return pos; }
    // Plays the next-stage unlock motion now when it is requested (a map start that had an
    // award to show first holds the request until then).
    void PlayNextStageMotion() { InitNextStageMotion(); }
    // The copy layout (StageMapCopyLayout.cpp): the icons of the manager's list copied upwards
    // for every stage of the current world; no map scene of this game is laid out this way.
    void OldInitStageIcon();

private:
    bool Paged() const { return !stageIconParentList.empty(); }
    void LayoutBackgrounds(int first);
    void InitStageIcon();
    void StageIconTemplateLoad(int stageNo);
    void CreatePage(int page, bool back);
    void InitTouchMovePos();
    void InitNextStageMotion();
    void PlayStageParticle();
    void SetHolderActive(int page, bool active);
    engine::Ref<StageIcon> motionIcon_;
};
