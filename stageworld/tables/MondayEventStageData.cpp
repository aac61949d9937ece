#include "stageworld/tables/MondayEventStageData.h"

#include <engine/Runtime.h>

const stagetable::Table MondayEventStageData::data = stagetable::Texts(stagetables::kMonday);

namespace {
[[maybe_unused]] const bool kResetRegistered =
    (engine::RunStatics::Register([] { MondayEventStageData::ResetState(); }), true);
}  // namespace
