#pragma once
// The Monday world's stage table (50 records of 13 texts) with its page and stage.
#include "stageworld/StageData.h"

class MondayEventStageData : public WorldStageTable<MondayEventStageData, 13> {
public:
    static constexpr const char* kName = "MondayEventStageData";
    static const stagetable::Table data;
};
