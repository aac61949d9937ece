#pragma once
// Registers a scene builder under its name when the program starts:
//   DAIFUGO_SCENE("Title", BuildTitleScene)
#include <engine/Scene.h>

#define DAIFUGO_SCENE_CAT2(a, b) a##b
#define DAIFUGO_SCENE_CAT(a, b) DAIFUGO_SCENE_CAT2(a, b)
#define DAIFUGO_SCENE(name, builder)                                              \
    static const bool DAIFUGO_SCENE_CAT(daifugo_scene_registered_, __LINE__) = \
        (::engine::SceneManager::Register(name, builder), true);
