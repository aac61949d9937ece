#include "data/DBManagerBasic.h"

#include <engine/Runtime.h>

#include "data/DataAccess.h"

template <class Self>
bool DatabaseHolder<Self>::objCreated = false;

template <class Self>
void DatabaseHolder<Self>::Awake() {
    KeepFirstCopy(*this, objCreated);
}

template class DatabaseHolder<DBManagerBasic>;
template class DatabaseHolder<DBManagerBasicMst>;
template class DatabaseHolder<DBManagerBasicDeviceId>;
template class DatabaseHolder<DBManagerBasicOld>;

namespace {
[[maybe_unused]] const bool kResetRegistered = (engine::RunStatics::Register([] {
                                                    DBManagerBasic::objCreated = false;
                                                    DBManagerBasicMst::objCreated = false;
                                                    DBManagerBasicDeviceId::objCreated = false;
                                                    DBManagerBasicOld::objCreated = false;
                                                }),
                                                true);
}  // namespace
