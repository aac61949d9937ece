/*
 * Looks the connection up afresh at each call, giving null without a manager, and turns caught
 * errors into log lines.
 */
#include "data/DataAccess.h"

#include <engine/Runtime.h>

bool KeepFirstCopy(engine::Component& component, bool& objCreated) {
    if (objCreated) {
        // The flag stays set, so the first copy keeps its place.
        engine::Object::Destroy(component.gameObject());
        return false;
    }
    engine::DontDestroyOnLoad(component.gameObject());
    objCreated = true;
    return true;
}

orm::Connection* DataAccess::DbConnection() const {
    orm::DatabaseManager* manager = dbManager.get();
    return manager ? &manager->db().connection() : nullptr;
}

void DataAccess::Failed(std::string_view operation, const std::exception& e) {
    orm::Log(std::string(operation) + " failed: " + e.what());
}
