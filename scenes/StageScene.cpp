#include "scenes/StageScene.h"

#include "match/GameCPU.h"
#include "modes/StageModeManager.h"
#include "modes/StageScreenBuilder.h"
#include "scenes/MatchTable.h"
#include "scenes/Registry.h"

namespace scenes {

void BuildStageScene(engine::Scene&) {
    GameManager* gm =
        BuildMatchTable<GameManager, StageModeManager, GamePlayer, GameCPU, GameCPU2, Card>(
            "StageModeManager", static_cast<int>(GameManager::AnimationName::MAX));
    // The free-match screen's own parts around the table: counters, menu, result and prize.
    AddStageScreen(*static_cast<StageModeManager*>(gm->stageModeManager.get()));
}

}  // namespace scenes

DAIFUGO_SCENE("Stage", scenes::BuildStageScene)
