#pragma once
// The phone's back key and menu key on every scene, by one rule (active on Android only,
// which the desktop program is):
//   Leaves     the scene moves on by itself (the start scene, the permission step)
//   QuitQuestion  the title asks whether to end the app (back and menu key)
//   MatchMenu  a match: its screen opens the in-match menu on the back key, the menu key
//              opens it too; a table without a menu goes back to the title
//   OwnKey     the stage map and the room answer the back key themselves (their BackKey:
//              the screen's BACK button is tapped)
//   ToTitle    every other screen goes back to the title (the shared screens through
//              AndroidBackButtonCustom, screens without a rule of their own through the same
//              step), so no screen is a dead end
// While a pop-up is up the back key is the pop-up's alone (ui/Popup.h): it closes the
// topmost one, and none of these answers that press.
// Every scene registered through DAIFUGO_SCENE (and the placeholder screens) gets its keys
// when it is built.
#include <engine/Scene.h>

#include <functional>
#include <string>

namespace scenes {

enum class BackKeyAction { Leaves, QuitQuestion, MatchMenu, OwnKey, ToTitle };

BackKeyAction BackKeyActionFor(const std::string& sceneName);

// Adds the key components of this scene to the scene being built.
void AddHardwareKeys(const std::string& sceneName);

// A scene builder that also adds the scene's keys.
std::function<void(engine::Scene&)> WithHardwareKeys(const std::string& sceneName,
                                                     std::function<void(engine::Scene&)> build);

}  // namespace scenes
