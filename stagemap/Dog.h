#pragma once
// The mascot: a small dog drawn as one sprite with a few poses. On the world map it starts at
// the centre of the stage-icon view, walks to the icon of the current stage (in a world with
// no current stage yet, the first one without a result) and rests beside it, and walks again
// whenever the current stage changes; in the game scenes it starts hidden
// and can pop in with a short reaction that fades out; elsewhere it bobs.
#include <engine/Camera.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <functional>
#include <vector>

class Dog : public engine::Component {
public:
    enum class ActionType : int {
        None = 0,
        Neutral = 1,
        StageSelectNeutral = 2,
        Walk = 3,
        ComboAction = 4
    };

    // The mascot that woke last.
    static engine::Ref<Dog>& instance();

    ActionType actionTypeValue = ActionType::Neutral;
    std::vector<std::function<void()>> actionRunList;
    std::vector<std::function<void()>> actionUpdateList;
    std::function<void()> sceneUpdate;
    engine::Ref<engine::UISprite> sprite;
    engine::Ref<engine::GameObject> animationLayer;
    float animationTimer = 0;
    int currentStage = -1;
    engine::Ref<engine::GameObject> currentStageIcon;
    engine::Vector3 movePosition{};
    engine::Ref<engine::Camera> stageIconCamera;

    ActionType actionType() const { return actionTypeValue; }
    void SetActionType(ActionType type);

    // The object name of a stage's icon: the number with at least three digits ("007").
    static std::string IconName(int stage);

    void Awake() override;
    void Start() override;
    void Update() override;

    // The stage whose icon the mascot walks to on the map.
    static int RestStage();

private:
    void InitActionType();
    void InitStageSelect();
    void InitGame();
    void UpdateStageSelect();
    void Pose(const char* name);
    void Layer(engine::Vector3 scale);
    void RunComboAction();
    void UpdateComboAction();
};
