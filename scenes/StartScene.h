#pragma once
// The start scene "Start": the objects that live for the whole run (the player record holder
// with its databases, the main manager with its music, sound effects and touch blocker, the
// scene loader with its fade panel) and the start screen, which loads "Title" on its second
// frame.
#include <engine/Scene.h>

#include <string>
#include <vector>

void BuildStartScene(engine::Scene& scene);

// Names of the screens the title and the other screens lead to. Every name without a
// builder of its own gets an empty placeholder scene when the start scene is built, so that
// the buttons leading there work until the screen itself is built.
const std::vector<std::string>& ScreenSceneNames();
void RegisterPlaceholderScenes();

// Clip names of the music tracks and sound effects, by BgmType and SoundType value.
std::string BgmClipName(int bgmType);
std::string SoundClipName(int soundType);
