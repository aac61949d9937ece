/*
 * Switches between scene objects behind a fade to black. SceneChange notes the target and starts
 * the fade-out. LoadManager::Update steps the fade and, once the screen is black, calls
 * FinishFadeOut, which swaps the objects and asks for the fade-in. When that ends, FinishFadeIn
 * switches the load object off.
 */
#include "shell/SceneManager.h"

#include <engine/RunStatic.h>
#include <engine/Runtime.h>
#include <engine/Time.h>

#include "ui/Activate.h"
#include "ui/ShellLink.h"

namespace {

engine::Ref<SceneManager>& Registered() {
    static engine::RunStatic<engine::Ref<SceneManager>> ref;
    return *ref;
}

constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kClear{0, 0, 0, 0};

}  // namespace

SceneManager* SceneManager::registered() {
    return Registered().get();
}

void SceneManager::Awake() {
    Registered() = this;
    // The hook looks up the registered manager at call time instead of capturing this one, so with
    // none registered a request is ignored.
    ShellLink::Get().sceneChange = [](int s) {
        if (SceneManager* m = registered()) m->SceneChange(static_cast<Scene>(s));
    };
}

void SceneManager::OnDestroy() {
    // A manager that has been replaced by a later Awake must not clear its successor's
    // registration and hook.
    if (registered() != this) return;
    Registered().reset();
    ShellLink::Get().sceneChange = nullptr;
}

void SceneManager::Start() {
    if (sceneObject.empty() || !develop) return;
    // Every scene object is parked inactive under this one; FinishFadeOut later brings out the one
    // that is needed.
    for (auto& entry : sceneObject) {
        if (engine::GameObject* go = entry.entity.get()) {
            go->transform()->SetParent(transform());
            go->SetActive(false);
        }
    }
    Scene first = develop->isDevelop ? develop->scene : scene;
    if (first == Scene::None) first = INIT_SCENE;
    scene = first;
    SceneChange(first);
}

void SceneManager::SceneChange(Scene s) {
    LoadManager* l = load.get();
    if (!l) return;
    SetActiveIf(l->gameObject(), true);
    l->StartFadeOut();
    // FinishFadeOut reads this target only at the swap, so another call before then replaces it.
    scene = s;
}

void SceneManager::FinishFadeIn() {
    if (LoadManager* l = load.get()) SetActiveIf(l->gameObject(), false);
}

void SceneManager::FinishFadeOut() {
    for (auto& entry : sceneObject) {
        engine::GameObject* found = entry.entity.get();
        if (entry.scene != scene || !found) continue;
        // The current object is parked before the found one is shown. If both are the same object,
        // it still ends up active at full scale; the reverse order would leave it hidden.
        if (engine::GameObject* cur = current.get()) {
            cur->transform()->SetParent(transform());
            cur->transform()->SetLocalScale({0.0001f, 0.0001f, 0.0001f});
            cur->SetActive(false);
        }
        found->transform()->SetParent(nullptr);
        found->transform()->SetLocalScale({1, 1, 1});
        found->SetActive(true);
        current = found;
        scene = entry.scene;
        break;
    }
    // Outside the loop, so the screen clears again even when no entry matched and the old object
    // stays.
    if (LoadManager* l = load.get()) l->StartFadeIn();
}

LoadManager::Fade::Fade(engine::UISprite* s, float t, engine::Color from, engine::Color to)
    : sprite(s), time(t), startColor(from), endColor(to) {
    startTime = progressTime = engine::Time::realtimeSinceStartup();
    if (s) s->color = from;
}

// Returns true once the time is up. With time 2 and 0.5 elapsed, t is 0.25; at 2.3 elapsed, t is
// held at 1 and the fade is done. A time of 0 gives the end colour at once.
bool LoadManager::Fade::Update() {
    float elapsed = engine::Time::realtimeSinceStartup() - startTime;
    float t = time > 0 ? elapsed / time : 1;
    if (t > 1) t = 1;
    if (engine::UISprite* s = sprite.get()) s->color = engine::Color::Lerp(startColor, endColor, t);
    return elapsed >= time;
}

void LoadManager::Update() {
    auto setBackground = [this](bool on) {
        if (engine::UISprite* b = background.get()) b->SetEnabled(on);
    };
    switch (mode) {
        case Mode::FadeInSet:
            setBackground(true);
            fade.emplace(background.get(), FADE_TIME, kBlack, kClear);
            mode = Mode::FadeIn;
            break;
        case Mode::FadeIn:
            // A missing fade counts as finished, so the mode still moves on.
            if (!fade || fade->Update()) mode = Mode::FinishFadeIn;
            break;
        case Mode::FinishFadeIn:
            setBackground(false);
            if (SceneManager* s = scene.get()) s->FinishFadeIn();
            mode = Mode::None;
            break;
        case Mode::FadeOutSet:
            setBackground(true);
            fade.emplace(background.get(), FADE_TIME, kClear, kBlack);
            mode = Mode::FadeOut;
            break;
        case Mode::FadeOut:
            if (!fade || fade->Update()) mode = Mode::FinishFadeOut;
            break;
        case Mode::FinishFadeOut:
            // The switcher asks for the fade-in.
            if (SceneManager* s = scene.get()) {
                s->FinishFadeOut();
            } else {
                // With no manager to ask for the fade-in, it starts here, or the screen would stay
                // black.
                mode = Mode::FadeInSet;
            }
            break;
        case Mode::None:
            break;
    }
}
