#include "scenes/StageScene.h"

#include "match/GameCPU.h"
#include "modes/StageModeManager.h"
#include "scenes/MatchTable.h"
#include "scenes/Registry.h"

namespace scenes {

void BuildStageScene(engine::Scene&) {
    BuildMatchTable<GameManager, StageModeManager, GamePlayer, GameCPU, GameCPU2, Card>(
        "StageModeManager", static_cast<int>(GameManager::AnimationName::MAX));
}

}  // namespace scenes

DAIFUGO_SCENE("Stage", scenes::BuildStageScene)
