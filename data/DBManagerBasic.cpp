/*
 * Explicitly instantiates the holders here, since the template bodies are in this source; each
 * type has its own flag and keeps one object.
 */
#include "data/DBManagerBasic.h"

#include "data/DataAccess.h"

template <class Self>
engine::RunStatic<bool> DatabaseHolder<Self>::objCreated;

template <class Self>
void DatabaseHolder<Self>::Awake() {
    KeepFirstCopy(*this, *objCreated);
}

template class DatabaseHolder<DBManagerBasic>;
template class DatabaseHolder<DBManagerBasicMst>;
template class DatabaseHolder<DBManagerBasicDeviceId>;
template class DatabaseHolder<DBManagerBasicOld>;
