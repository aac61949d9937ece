#pragma once
// Scene "Stage": the free match.
#include <engine/Scene.h>

namespace scenes {
void BuildStageScene(engine::Scene& scene);
}  // namespace scenes
