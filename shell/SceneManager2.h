#pragma once
// Scene changes. SceneManager2 is the persistent loader through which every change of scene
// after the start goes: it covers the screen with a fading panel while the next scene loads
// in the background, lets the scene activate once the screen is covered, and fades back in;
// the touch blocker is raised meanwhile. StartManager hands the start scene over to the
// title on its second frame. Loading is the loading overlay.
#include <engine/Object.h>
#include <engine/Routine.h>
#include <engine/Scene.h>
#include <engine/Widgets.h>

#include <functional>
#include <memory>
#include <string>

class SceneManager2 : public engine::Component {
public:
    static SceneManager2* instance();

    engine::Ref<engine::GameObject> loading;  // shown while a change runs
    engine::Ref<engine::UIPanel> fadeSprite;  // full-screen panel whose alpha is faded
    float fadeTime = 0.5f;
    float fadeTimer = 0;
    std::function<void()> updateFunc;
    std::string nextSceneName;  // not empty while a change is pending
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    bool sceneChangeTiming = false;

    SceneManager2();

    // Changes to the named scene. Ignored while a change is pending; a name that is not a
    // scene of the build is refused with an error line and leaves everything as it was.
    void Load(const std::string& sceneName);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void FadeOutStep();
    void FadeInStep();
    void IdleStep() {}

private:
    engine::Routine LoadRoutine();
    void ApplyAlpha();
    bool registered_ = false;
};

class StartManager : public engine::Component {
public:
    int frame = 0;
    void Update() override;
};

class Loading : public engine::Component {
public:
    static Loading* instance();

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::UIPanel> panel;
    engine::Ref<engine::Component> tweener;  // a tween to play forward (no tween kind yet)
    engine::Ref<engine::UISprite> loadingSprite;
    engine::Ref<engine::UISprite> backgroundSprite;
    int depth = 0;
    std::string loadingSpriteName;

    static void On(bool force, bool background, const std::string& spriteName);
    static void Off();

    void Awake() override;
    void OnDestroy() override;
};
