/*
 * Runs scene changes as a small state machine: updateFunc holds the step of the current phase and
 * Update calls it. Load starts a coroutine and a fade-out side by side, and the two meet at
 * sceneChangeTiming: FadeOutStep raises it when the panel is opaque, and LoadRoutine waits for it
 * before letting the new scene activate. Once the load is done the coroutine installs FadeInStep,
 * which uncovers the screen and drops the blocker. The loader and the loading overlay each keep
 * one registered instance in a static slot, filled in Awake and emptied in OnDestroy.
 */
#include "shell/SceneManager2.h"

#include <engine/Log.h>
#include <engine/RunStatic.h>
#include <engine/Runtime.h>
#include <engine/Time.h>

#include "lib/Debug.h"
#include "shell/MainManager.h"
#include "ui/Activate.h"
#include "ui/ShellLink.h"

namespace {

template <class T>
engine::Ref<T>& RunInstance() {
    static engine::RunStatic<engine::Ref<T>> ref;
    return *ref;
}

void Blocker(bool on) {
    if (MainManager* m = MainManager::instance()) m->SetDisplayFillter(on);
}

}  // namespace

// ---- SceneManager2 --------------------------------------------------------------------

SceneManager2* SceneManager2::instance() {
    return RunInstance<SceneManager2>().get();
}

// Idle until Awake installs a fade; a duplicate loader returns from Awake before that, so its
// Update leaves the panel alone.
SceneManager2::SceneManager2() {
    updateFunc = [this] { IdleStep(); };
}

void SceneManager2::Awake() {
    if (instance() && instance() != this) {
        // A later loader removes only itself; its object stays.
        engine::Object::Destroy(this);
        return;
    }
    RunInstance<SceneManager2>() = this;
    // Set only on the loader that took the slot, so a duplicate's OnDestroy clears neither the
    // slot nor the link.
    registered_ = true;
    engine::DontDestroyOnLoad(gameObject());
    fadeTimer = fadeTime;
    updateFunc = [this] { FadeInStep(); };
    if (!fadeSprite) Debug::LogError("fadeSprite");
    ShellLink& link = ShellLink::Get();
    link.loadScene = [](const std::string& name) {
        if (SceneManager2* s = instance()) s->Load(name);
    };
}

void SceneManager2::OnDestroy() {
    if (!registered_ || instance() != this) return;
    RunInstance<SceneManager2>().reset();
    ShellLink::Get().loadScene = nullptr;
}

void SceneManager2::Update() {
    if (updateFunc) updateFunc();
}

void SceneManager2::Load(const std::string& sceneName) {
    // The pending name doubles as the busy flag. It is cleared before the fade-in ends, so a new
    // change may start then, and its fade-out carries on from the current fadeTimer.
    if (!nextSceneName.empty()) return;
    if (!engine::SceneManager::IsRegistered(sceneName)) {
        engine::Runtime::Current().log().Write(engine::LogLevel::Error,
                                               "SceneManager2: no scene named '" + sceneName + "'");
        return;
    }
    engine::Time::SetTimeScale(1);
    nextSceneName = sceneName;
    StartCoroutine(LoadRoutine());
    updateFunc = [this] { FadeOutStep(); };
    SetActiveIf(loading.get(), true);
    Blocker(true);
}

engine::Routine SceneManager2::LoadRoutine() {
    asyncOperation = engine::SceneManager::LoadSceneAsync(nextSceneName);
    if (asyncOperation) {
        // Holds the loaded scene back, so the swap can't happen while the old scene is still
        // visible.
        asyncOperation->allowSceneActivation = false;
        // The waits are named locals: a temporary awaiter holding a capturing closure is
        // destroyed twice by the compiler in use.
        auto covered = engine::WaitUntil([this] { return sceneChangeTiming; });
        co_await covered;
        // Lowered for the next change, whose wait would otherwise pass at once and swap scenes on
        // an uncovered screen.
        sceneChangeTiming = false;
        asyncOperation->allowSceneActivation = true;
        auto loaded = engine::WaitUntil([this] { return asyncOperation->isDone(); });
        co_await loaded;
    }
    nextSceneName.clear();
    updateFunc = [this] { FadeInStep(); };
}

// A timer of 0.25 with a fadeTime of 0.5 gives alpha 0.5. A fadeTime of 0 avoids the division and
// switches the panel fully on or off.
void SceneManager2::ApplyAlpha() {
    if (engine::UIPanel* p = fadeSprite.get())
        p->alpha = fadeTime > 0 ? fadeTimer / fadeTime : (fadeTimer > 0 ? 1.0f : 0.0f);
}

void SceneManager2::FadeOutStep() {
    fadeTimer += engine::Time::deltaTime();
    ApplyAlpha();
    if (fadeTimer >= fadeTime) {
        fadeTimer = fadeTime;
        updateFunc = [this] { IdleStep(); };
        sceneChangeTiming = true;
    }
}

void SceneManager2::FadeInStep() {
    fadeTimer -= engine::Time::deltaTime();
    ApplyAlpha();
    if (fadeTimer <= 0) {
        fadeTimer = 0;
        updateFunc = [this] { IdleStep(); };
        SetActiveIf(loading.get(), false);
        Blocker(false);
    }
}

// ---- StartManager ---------------------------------------------------------------------

void StartManager::Update() {
    // frame is 0 in the first Update, so this runs once, in the second.
    if (frame == 1)
        if (SceneManager2* s = SceneManager2::instance()) s->Load("Title");
    ++frame;
}

// ---- Loading --------------------------------------------------------------------------

Loading* Loading::instance() {
    return RunInstance<Loading>().get();
}

void Loading::Awake() {
    if (instance() && instance() != this) {
        SetEnabled(false);
        engine::Object::Destroy(gameObject());
        return;
    }
    RunInstance<Loading>() = this;
}

void Loading::OnDestroy() {
    if (instance() == this) RunInstance<Loading>().reset();
}

void Loading::On(bool force, bool background, const std::string& spriteName) {
    Loading* l = instance();
    if (!l || !l->root) return;
    SetActiveIf(l->root.get(), true);
    if (engine::Component* t = l->tweener.get()) t->SendMessage("PlayForward");
    if (engine::UISprite* s = l->loadingSprite.get()) {
        // The sprite name and depth are saved here for Off to put back, so Off expects an On
        // before it.
        l->loadingSpriteName = s->spriteName;
        if (!spriteName.empty()) s->spriteName = spriteName;
    }
    if (engine::UIPanel* p = l->panel.get()) {
        l->depth = p->depth;
        if (force) p->depth = 99999;
    }
    if (engine::UISprite* b = l->backgroundSprite.get()) SetActiveIf(b->gameObject(), background);
}

void Loading::Off() {
    Loading* l = instance();
    if (!l || !l->root) return;
    SetActiveIf(l->root.get(), false);
    if (engine::UISprite* s = l->loadingSprite.get()) s->spriteName = l->loadingSpriteName;
    if (engine::UIPanel* p = l->panel.get()) p->depth = l->depth;
    if (engine::UISprite* b = l->backgroundSprite.get()) SetActiveIf(b->gameObject(), false);
}
