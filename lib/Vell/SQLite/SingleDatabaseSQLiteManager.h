#pragma once
// Copies a database file shipped with the game into the save-storage directory and keeps one
// SQLite connection to that working copy. Its scene object survives scene loads.
//
// Errors are raised (Vell::Exception, Vell::IOException): "Error database already open!",
// "Error with opening database <name> !" (the failed connection is closed), "Error database
// not ready!"; a failed copy raises the file system's error.
#include <engine/Object.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "lib/Vell/RunStatic.h"

namespace Vell::SQLite {

class SingleDatabaseSQLiteManager : public engine::Component {
public:
    static constexpr const char* DatabeseFileUnit = ".db";

    // The shipped database's name (its file is <name>.db in shippedFolder); set in the scene.
    std::string databaseFile;
    // Copy the shipped file over an existing working copy.
    bool overwriteIfExists = false;
    // Where the shipped files lie: $DAIFUGO_DB_ASSET_DIR when set.
    std::filesystem::path shippedFolder;

    SingleDatabaseSQLiteManager();
    ~SingleDatabaseSQLiteManager() override;

    // The registered manager; else the one on the scene object "SingleDatabaseSQLiteManager",
    // creating the object and the component when missing.
    static SingleDatabaseSQLiteManager* Instance();

    void Start() override;
    void OnDestroy() override { Close(); }

    void Open(const std::string& filename);
    // Sets / changes the key of an encrypted database on the open connection. Built against
    // an SQLite without key calls (Debian's has none) both do nothing but say so in the log,
    // once a run: the files stay unencrypted and the connection stays open.
    void Key(const std::string& hexkey);
    void Rekey(const std::string& hexkey);
    sqlite3* Connection() const { return db_; }
    int64_t LastInsertRowId() const;
    void Close();

    // The working file of the shipped database.
    std::filesystem::path WorkingPath() const;

private:
    sqlite3* db_ = nullptr;
    static inline RunStatic<engine::Ref<SingleDatabaseSQLiteManager>> instance_;
};

}  // namespace Vell::SQLite
