/*
 * Ties a Database to a component's life: it is built on first use, opened on waking and closed on
 * quitting or destruction.
 */
#include "data/orm/DatabaseManager.h"

namespace orm {

DatabaseManager::DatabaseManager(Asset asset, Database::Settings s)
    : database(std::move(asset)), settings(std::move(s)) {}

// Leaves db_ empty, so the copy builds its own Database.
DatabaseManager::DatabaseManager(const DatabaseManager& other)
    : engine::Component(other), database(other.database), settings(other.settings) {}

void DatabaseManager::Awake() {
    db().Open();
}

void DatabaseManager::OnApplicationQuit() {
    if (db_) db_->Close();
}

void DatabaseManager::OnDestroy() {
    if (db_) db_->Close();
}

Database& DatabaseManager::db() {
    if (!db_) db_ = std::make_unique<Database>(database, settings);
    return *db_;
}

}  // namespace orm
