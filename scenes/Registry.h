#pragma once
// Registers a scene builder under its name when the program starts:
//   DAIFUGO_SCENE("Title", BuildTitleScene)
// The scene also gets its hardware keys by the one rule of HardwareKeys.h.
#include <engine/Scene.h>

#include "scenes/HardwareKeys.h"

#define DAIFUGO_SCENE_CAT2(a, b) a##b
#define DAIFUGO_SCENE_CAT(a, b) DAIFUGO_SCENE_CAT2(a, b)
#define DAIFUGO_SCENE(name, builder)                                           \
    static const bool DAIFUGO_SCENE_CAT(daifugo_scene_registered_, __LINE__) = \
        (::engine::SceneManager::Register(name, ::scenes::WithHardwareKeys(name, builder)), true);
