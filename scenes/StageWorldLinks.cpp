/*
 * Hands the title screen two callbacks into WorldManager, after WorldManager has installed its own
 * record hooks.
 */
#include "scenes/StageWorldLinks.h"

#include "data/SaveData.h"
#include "shell/TitleManager.h"
#include "stageworld/WorldManager.h"

void InstallStageWorldLinks() {
    WorldManager::InstallRecordHooks();
    TitleManager::Links& l = TitleManager::links();
    // The mode is read at each call, so a later world change shows without installing again.
    l.worldIsDifficult = [] { return WorldManager::worldMode == WorldManager::Mode::Difficult; };
    l.setStageNumber = [](int stageNumber) { WorldManager::SetStageNumber(stageNumber); };
}
