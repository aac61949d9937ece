#pragma once
// The player record of the run, or none before its holder has woken.
#include "data/SaveData.h"

inline SaveData::Data* PlayerRecord() {
    SaveData* save = SaveData::instance.get();
    return save ? &save->data : nullptr;
}

// Writes the record to the database (a save point); nothing without a holder.
inline void SavePlayerRecord() {
    if (SaveData* save = SaveData::instance.get()) save->Save();
}
