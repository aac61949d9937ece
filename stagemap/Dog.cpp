/*
 * Drives a mascot sprite with two layers of behaviour: a per-scene step chosen by Start from the
 * scene's name, and an action with an entry function and a per-frame function. SetActionType
 * switches the action and Update runs the scene step, then the action step. On the stage select
 * the mascot glides to the icon of the stage from RestStage, switching between walking and
 * resting; in the game scenes it stays hidden until another action is set, and a combo action
 * fades back to hidden by itself.
 */
#include "stagemap/Dog.h"

#include <engine/Random.h>
#include <engine/Runtime.h>
#include <engine/Scene.h>
#include <engine/Time.h>
#include <engine/Tween.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "lib/Vell/RunStatic.h"
#include "stageworld/WorldManager.h"

using engine::Vector3;

namespace {
Vell::RunStatic<engine::Ref<Dog>> theDog;
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

engine::Ref<Dog>& Dog::instance() {
    return *theDog;
}

// Icons are found by a name of at least three digits: stage 7 is "007".
std::string Dog::IconName(int stage) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", stage);
    return buf;
}

// The Dog that woke last is the one instance() returns.
void Dog::Awake() {
    instance() = this;
}

void Dog::Pose(const char* name) {
    if (sprite) sprite->spriteName = name;
}

void Dog::Layer(Vector3 scale) {
    if (animationLayer) animationLayer->transform()->SetLocalScale(scale);
}

// A function's position in both lists is the numeric value of its ActionType, so the lists and the
// enum must keep the same order.
void Dog::InitActionType() {
    // Stretches the height by up to 5 percent, `speed` times a second, as the absolute sine peaks
    // once per half wave.
    auto bob = [this](float speed) {
        Layer({1, 1 + 0.05f * std::abs(std::sin(speed * kPi * animationTimer)), 1});
    };
    actionRunList = {
        [this] {
            Pose("dog_1");
            Layer({0.00001f, 0.00001f, 0.00001f});
        },
        [this] {
            animationTimer = 0;
            Pose("dog_1");
        },
        [this] {
            animationTimer = 0;
            Pose("frame_6_9");
        },
        [this] {
            animationTimer = 0;
            Pose("dog_7");
        },
        [this] { RunComboAction(); },
    };
    actionUpdateList = {
        [] {},
        [this, bob] {
            animationTimer += engine::Time::deltaTime();
            bob(6);
        },
        [this, bob] {
            animationTimer += engine::Time::deltaTime();
            // The stretch repeats every half second here, so dropping a whole second causes no
            // jump.
            if (animationTimer > 1) animationTimer -= 1;
            bob(2);
        },
        [this] {
            animationTimer += 2 * engine::Time::deltaTime();
            if (animationTimer > 1) animationTimer -= 1;
            Pose(animationTimer > 0.5f ? "dog_3" : "dog_7");
        },
        [this] { UpdateComboAction(); },
    };
}

// Undoes the fade and the shrinking of earlier actions first; done after the entry function, the
// reset would make the hidden action visible again. A value beyond the list runs nothing.
void Dog::SetActionType(ActionType type) {
    actionTypeValue = type;
    if (sprite) sprite->SetAlpha(1);
    Layer({1, 1, 1});
    const auto i = static_cast<size_t>(type);
    if (i < actionRunList.size()) actionRunList[i]();
}

void Dog::Start() {
    // Has to come first: the scene set-ups call SetActionType, which finds no entry function while
    // the lists are empty.
    InitActionType();
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const std::string name = scene ? scene->name : "";
    if (name == "StageSelect000")
        InitStageSelect();
    else if (name == "Stage" || name == "Endress" || name == "Classic")
        InitGame();
    else
        sceneUpdate = [] {};
}

void Dog::InitStageSelect() {
    sceneUpdate = [this] { UpdateStageSelect(); };
    SetActionType(ActionType::StageSelectNeutral);
    // The mascot starts at the camera's place and glides to its icon from there.
    if (stageIconCamera) transform()->SetPosition(stageIconCamera->transform()->position());
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y, 0});
}

void Dog::InitGame() {
    sceneUpdate = [] {};
    SetActionType(ActionType::None);
}

void Dog::Update() {
    if (sceneUpdate) sceneUpdate();
    const auto i = static_cast<size_t>(actionTypeValue);
    if (i < actionUpdateList.size()) actionUpdateList[i]();
}

// The stage the mascot rests at: the current one; in a world that keeps none of its own until
// one is chosen (the weekday worlds), the first stage without a result.
int Dog::RestStage() {
    const int stage = WorldManager::GetStageNumber();
    if (stage >= 1) return stage;
    // With 3 results of 10 stages it rests at 4; with all 10 the limit keeps it at 10 instead of
    // 11.
    const int next = std::max(WorldManager::GetStageStarsCount(), 0) + 1;
    const int total = WorldManager::GetStageTotal();
    return total > 0 ? std::min(next, total) : next;
}

void Dog::UpdateStageSelect() {
    const int stage = RestStage();
    // The search by name runs only when the stage changes, so the icon has to exist by then.
    if (currentStage != stage) {
        currentStage = stage;
        currentStageIcon = engine::GameObject::Find(IconName(stage));
    }
    engine::GameObject* icon = currentStageIcon.get();
    if (!icon) return;
    const Vector3 rest = icon->transform()->position() + Vector3{0.15f, 0.15f, 0};
    Vector3 here = transform()->position();
    // Covers a tenth of the remaining way per frame, 0.1 units at most: from 3 units away the step
    // of 0.3 is cut to 0.1, and within 1 unit the mascot slows down.
    movePosition = (rest - here) * 0.1f;
    const float len = movePosition.magnitude();
    if (len > 0.1f) movePosition = movePosition * (0.1f / len);
    here = here + movePosition;
    transform()->SetPosition(here);
    const float left = (rest - here).magnitude();
    // Switches only on a change of state, as setting the same action each frame would keep
    // resetting its timer.
    if (actionTypeValue == ActionType::StageSelectNeutral && left > 0.01f)
        SetActionType(ActionType::Walk);
    if (actionTypeValue == ActionType::Walk && left <= 0.01f)
        SetActionType(ActionType::StageSelectNeutral);
}

// The current picture serves as the combo step: dog_1, dog_2, dog_4, dog_6, then random ones. The
// hidden action puts dog_1 back, so the next combo starts with the slide-in again.
void Dog::RunComboAction() {
    animationTimer = 0;
    const std::string current = sprite ? sprite->spriteName : "";
    if (current == "dog_1") {
        Pose("dog_2");
        engine::Tween::MoveFrom(gameObject(),
                                {{"islocal", true},
                                 {"position", transform()->localPosition() + Vector3{200, -200, 0}},
                                 {"time", 0.7f},
                                 {"easetype", "easeInOutBack"}});
    } else if (current == "dog_2") {
        Pose("dog_4");
    } else if (current == "dog_4") {
        Pose("dog_6");
    } else {
        const int n = engine::Random::Range(1, 8);
        Pose(("dog_" + std::to_string(n)).c_str());
    }
    engine::Tween::ScaleFrom(gameObject(), {{"islocal", true},
                                            {"scale", Vector3{1.1f, 1.1f, 1}},
                                            {"time", 0.3f},
                                            {"easetype", "easeInOutBack"}});
}

// Holds the pose for 2 seconds, then fades in about half a second; a further combo restarts the
// wait at full opacity.
void Dog::UpdateComboAction() {
    animationTimer += engine::Time::deltaTime();
    if (animationTimer <= 2 || !sprite) return;
    sprite->SetAlpha(sprite->alpha() - 2 * engine::Time::deltaTime());
    if (sprite->alpha() <= 0) SetActionType(ActionType::None);
}
