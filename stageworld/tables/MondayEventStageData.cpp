/*
 * Builds the Monday world's stage table from its built-in texts.
 */
#include "stageworld/tables/MondayEventStageData.h"

const stagetable::Table MondayEventStageData::data = stagetable::Texts(stagetables::kMonday);
