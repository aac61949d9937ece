#pragma once

#include <engine/Object.h>

#include "data/DBManagerBasic.h"
#include "data/ORMAccess.h"
#include "data/ORMAccessDeviceId.h"
#include "data/ORMAccessMst.h"
#include "data/ORMAccessOld.h"
#include "data/SaveData.h"
#include "data/orm/DatabaseManager.h"

// The process-wide objects of the player data as the start scene holds them: one object per
// database with its manager, holder and data-access component, and the player record holder
// wired to them.
struct PlayerDataSetup {
    struct Db {
        orm::Asset asset;
        orm::Database::Settings settings;
    };
    static orm::Database::Settings UserSettings() {
        orm::Database::Settings s;
        s.beforeSetAside = &SaveData::OweServerCopy;
        return s;
    }
    // A damaged user database owes a restore from the server's copy.
    Db user{orm::ShippedAsset("UserData"), UserSettings()};
    Db master{orm::ShippedAsset("MasterData"), {}};
    Db deviceId{orm::ShippedAsset("DeviceIdData"), {}};
    Db old{orm::ShippedAsset("OldUserData"), {}};
};

struct PlayerDataObjects {
    engine::GameObject* userDb = nullptr;
    engine::GameObject* masterDb = nullptr;
    engine::GameObject* deviceIdDb = nullptr;
    engine::GameObject* oldDb = nullptr;
    engine::GameObject* saveDataObject = nullptr;
    ORMAccess* oRMAccess = nullptr;
    ORMAccessMst* oRMAccessMst = nullptr;
    ORMAccessDeviceId* oRMAccessDeviceId = nullptr;
    ORMAccessOld* oRMAccessOld = nullptr;
    SaveData* saveData = nullptr;
};

// Creates the objects. The databases wake first (the master refresh before the record reads
// the level table), the record holder last. Inside a scene build they wake with the scene;
// otherwise at once.
PlayerDataObjects BuildPlayerDataObjects(const PlayerDataSetup& setup = {});
