#pragma once
// Scene "DailyMissionGame": one game of a daily mission's series.
#include <engine/Scene.h>

namespace scenes {
void BuildDailyMissionGameScene(engine::Scene& scene);
}  // namespace scenes
