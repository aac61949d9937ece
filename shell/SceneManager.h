#pragma once
// The older in-scene screen switcher: screens are objects of one scene, shown one at a time
// behind a black fade run by its LoadManager. Buttons reach it through the shell link's
// in-scene switch (a TouchUtility with a screen set).
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <optional>
#include <string>
#include <vector>

class LoadManager;

class SceneManager : public engine::Component {
public:
    enum class Scene { None = 0, Main = 1, Title = 2, Game = 3, Ranking = 4 };
    static constexpr Scene INIT_SCENE = Scene::Title;
    struct Develop {
        bool isDevelop = false;
        Scene scene = Scene::None;
    };
    struct SceneObject {
        Scene scene = Scene::None;
        engine::Ref<engine::GameObject> entity;
    };

    std::optional<Develop> develop;
    std::vector<SceneObject> sceneObject;
    Scene scene = Scene::None;
    engine::Ref<LoadManager> load;
    engine::Ref<engine::GameObject> current;

    // The switcher of the current scene (none in scenes without one).
    static SceneManager* registered();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SceneChange(Scene s);
    void FinishFadeIn();
    void FinishFadeOut();
};

class LoadManager : public engine::Component {
public:
    enum class Mode { None, FadeInSet, FadeIn, FinishFadeIn, FadeOutSet, FadeOut, FinishFadeOut };
    static constexpr float FADE_TIME = 0.5f;

    // A colour blend on real time, not the game speed.
    struct Fade {
        engine::Ref<engine::UISprite> sprite;
        float time = FADE_TIME;
        engine::Color startColor, endColor;
        float startTime = 0;
        float progressTime = 0;
        Fade(engine::UISprite* s, float t, engine::Color from, engine::Color to);
        // Applies the blend for now; true once the time is up.
        bool Update();
    };

    Mode mode = Mode::FadeIn;
    engine::Ref<engine::UISprite> background;
    engine::Ref<SceneManager> scene;
    std::optional<Fade> fade;

    void StartFadeOut() { mode = Mode::FadeOutSet; }
    void StartFadeIn() { mode = Mode::FadeInSet; }
    void Update() override;
};
