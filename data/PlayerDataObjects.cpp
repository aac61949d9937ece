/*
 * Builds the objects of the player data in three steps: create them inactive, wire their
 * components together, then activate them. The wiring has to be complete before activation,
 * because the components' Awake methods may already use it.
 */
#include "data/PlayerDataObjects.h"

#include <engine/Runtime.h>

namespace {

// Holder must be named by the caller, while Access is deduced from the pointer that receives the
// new component.
template <class Holder, class Access>
engine::GameObject* MakeDatabase(const char* name, const PlayerDataSetup::Db& db, Access*& access) {
    auto* go = engine::GameObject::Create(name);
    // Keeps Awake from running as components are added, before dbManager is set below.
    go->SetActive(false);
    auto* manager = go->AddComponent<orm::DatabaseManager>(db.asset, db.settings);
    go->AddComponent<Holder>();
    access = go->AddComponent<Access>();
    access->dbManager = manager;
    return go;
}

}  // namespace

PlayerDataObjects BuildPlayerDataObjects(const PlayerDataSetup& setup) {
    PlayerDataObjects o;
    o.userDb = MakeDatabase<DBManagerBasic>("DBManagerBasic", setup.user, o.oRMAccess);
    o.masterDb = MakeDatabase<DBManagerBasicMst>("DBManagerBasicMst", setup.master, o.oRMAccessMst);
    // RefreshMaster reads this asset from Awake, so it must be set before the activation loop.
    o.oRMAccessMst->database = setup.master.asset;
    o.deviceIdDb = MakeDatabase<DBManagerBasicDeviceId>("DBManagerBasicDeviceId", setup.deviceId,
                                                        o.oRMAccessDeviceId);
    o.oldDb = MakeDatabase<DBManagerBasicOld>("DBManagerBasicOld", setup.old, o.oRMAccessOld);

    o.saveDataObject = engine::GameObject::Create("SaveData");
    o.saveDataObject->SetActive(false);
    o.saveData = o.saveDataObject->AddComponent<SaveData>();
    o.saveData->oRMAccess = o.oRMAccess;
    o.saveData->oRMAccessMst = o.oRMAccessMst;
    o.saveData->oRMAccessDeviceId = o.oRMAccessDeviceId;

    // The list order is the wake order, so saveDataObject must stay last.
    for (engine::GameObject* go : {o.userDb, o.masterDb, o.deviceIdDb, o.oldDb, o.saveDataObject}) {
        go->SetActive(true);
    }
    // The record holder survives scene loads through its own object.
    engine::DontDestroyOnLoad(o.saveDataObject);
    return o;
}
