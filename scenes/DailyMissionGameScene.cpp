#include "scenes/DailyMissionGameScene.h"

#include "match/DM_GameManager.h"
#include "match/GameCPU.h"
#include "modes/DM_ModeManager.h"
#include "scenes/MatchTable.h"
#include "scenes/Registry.h"

namespace scenes {

void BuildDailyMissionGameScene(engine::Scene&) {
    BuildMatchTable<DM_GameManager, DM_ModeManager, DM_GamePlayer, DM_GameCPU, DM_GameCPU2,
                    DM_Card>("DM_ModeManager",
                             static_cast<int>(DM_GameManager::AnimationName::MAX));
}

}  // namespace scenes

DAIFUGO_SCENE("DailyMissionGame", scenes::BuildDailyMissionGameScene)
