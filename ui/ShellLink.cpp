/*
 * Forwards the kit's calls to whichever hooks are set in one shared ShellLink, and reads the
 * language from the preferences.
 */
#include "ui/ShellLink.h"

#include <engine/Prefs.h>
#include <engine/RunStatic.h>
#include <engine/Runtime.h>
#include <engine/Scene.h>

namespace {

ShellLink& Storage() {
    static engine::RunStatic<ShellLink> link;
    return *link;
}

}  // namespace

ShellLink& ShellLink::Get() {
    return Storage();
}

void ShellLink::DisplayFillter(bool on) {
    if (auto& f = Get().displayFillter) f(on);
}

void ShellLink::PlaySound(int soundType) {
    if (auto& f = Get().playSound) f(soundType);
}

void ShellLink::LoadScene(const std::string& name) {
    if (auto& f = Get().loadScene) f(name);
}

std::string ShellLink::CurrentSceneName() {
    if (auto& f = Get().currentSceneName) return f();
    // With the hook empty, the engine's active scene gives the name; with no active scene the
    // result is an empty string.
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name : std::string();
}

void ShellLink::SceneChange(int scene) {
    if (auto& f = Get().sceneChange) f(scene);
}

bool Language::IsJapanese(bool button) {
    // Only 0 or a missing key passes: a stored 2 would make Pick return the English text.
    return engine::Prefs::GetInt(Key(button), kJapanese) == kJapanese;
}
