#pragma once

#include <engine/Object.h>

#include <memory>

#include "data/orm/Database.h"

namespace orm {

// The manager component of one database: set up in the scene with its asset and settings, it
// lays out and opens the working file when it wakes and closes it when the application quits.
class DatabaseManager : public engine::Component {
public:
    DatabaseManager() = default;
    DatabaseManager(Asset asset, Database::Settings settings);
    DatabaseManager(const DatabaseManager& other);

    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Scene settings; read when the database is first used.
    Asset database;
    Database::Settings settings;

    // The database; created from the settings on first use.
    Database& db();

private:
    std::unique_ptr<Database> db_;
};

}  // namespace orm
