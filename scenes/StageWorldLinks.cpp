#include "scenes/StageWorldLinks.h"

#include "data/SaveData.h"
#include "net/MainServerLink.h"
#include "shell/TitleManager.h"
#include "stageworld/WorldManager.h"

void InstallStageWorldLinks() {
    WorldManager::InstallRecordHooks();
    // The record's reports (the lifted play lock) go to the main server without waiting.
    SaveData::hooks.sendMainServerReport = [](const std::string& path,
                                              const MainServerLink::Fields& fields) {
        MainServerLink::Post(path, fields);
    };
    TitleManager::Links& l = TitleManager::links();
    l.worldIsDifficult = [] { return WorldManager::worldMode == WorldManager::Mode::Difficult; };
    l.setStageNumber = [](int stageNumber) { WorldManager::SetStageNumber(stageNumber); };
}
