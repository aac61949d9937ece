/*
 * Puts a working copy of a shipped database file in place and holds the one SQLite handle opened
 * on it. Open stores that handle in db_, and the key calls, LastInsertRowId and Connection depend
 * on it; opening again needs a Close in between. OnDestroy and the destructor both end in Close.
 * Instance gives callers the shared component, registering it on first use.
 */
#include "lib/Vell/SQLite/SingleDatabaseSQLiteManager.h"

#include <engine/Runtime.h>

#include <cstdlib>

#include "lib/Debug.h"
#include "lib/Utility.h"
#include "lib/Vell/Exceptions.h"
#include "lib/Vell/RunStatic.h"

namespace Vell::SQLite {

SingleDatabaseSQLiteManager::SingleDatabaseSQLiteManager() {
    // Without the variable shippedFolder stays empty, and the shipped file is then looked up
    // relative to the process's current directory unless other code sets the folder.
    if (const char* dir = std::getenv("DAIFUGO_DB_ASSET_DIR"); dir && *dir) shippedFolder = dir;
}

SingleDatabaseSQLiteManager::~SingleDatabaseSQLiteManager() {
    Close();
}

// The scene search runs only while instance_ reads as empty; whatever it finds or creates is
// registered, so later calls return at once.
SingleDatabaseSQLiteManager* SingleDatabaseSQLiteManager::Instance() {
    if (auto* registered = instance_->get()) return registered;
    engine::GameObject* go = engine::GameObject::Find("SingleDatabaseSQLiteManager");
    if (!go) go = engine::GameObject::Create("SingleDatabaseSQLiteManager");
    auto* c = go->GetComponent<SingleDatabaseSQLiteManager>();
    if (!c) c = go->AddComponent<SingleDatabaseSQLiteManager>();
    *instance_ = c;
    return c;
}

void SingleDatabaseSQLiteManager::Start() {
    engine::DontDestroyOnLoad(gameObject());
}

std::filesystem::path SingleDatabaseSQLiteManager::WorkingPath() const {
    return Utility::SaveStorageDirectory() + databaseFile + DatabeseFileUnit;
}

// The file is chosen by databaseFile; filename appears only in the error text.
void SingleDatabaseSQLiteManager::Open(const std::string& filename) {
    if (db_) throw Exception("Error database already open!");
    // This case returns without raising, so db_ stays null and a caller has to check Connection()
    // to notice it.
    if (databaseFile.empty()) {
        Debug::Log("データベースが設定されていません。");
        return;
    }
    const std::filesystem::path shipped = shippedFolder / (databaseFile + DatabeseFileUnit);
    const std::filesystem::path working = WorkingPath();
    // With overwriteIfExists set, every open replaces the working file and loses what was written
    // to it; otherwise the shipped file is needed only while no working copy exists.
    if (!std::filesystem::exists(working) || overwriteIfExists) {
        std::filesystem::create_directories(working.parent_path());
        std::filesystem::copy_file(shipped, working,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(working.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it must still be closed. db_
        // is assigned only after success, so a failed Open can be tried again.
        sqlite3_close(handle);
        throw IOException("Error with opening database " + filename + " !");
    }
    db_ = handle;
}

#if !defined(SQLITE_HAS_CODEC)
namespace {

// Without key calls in the linked SQLite (the Debian library has none) a key changes nothing:
// the database files are plain SQLite files. Said once a run, so a caller that keys every open
// does not fill the log.
RunStatic<bool> noEncryptionSaid;

void LogNoEncryption() {
    if (*noEncryptionSaid) return;
    *noEncryptionSaid = true;
    Debug::Log("SQLite without encryption: the database key is not applied");
}

}  // namespace
#endif

// The key calls' result codes are not looked at: a wrong key shows at the first read.
void SingleDatabaseSQLiteManager::Key(const std::string& hexkey) {
#if defined(SQLITE_HAS_CODEC)
    if (db_) sqlite3_key(db_, hexkey.data(), static_cast<int>(hexkey.size()));
#else
    (void)hexkey;
    LogNoEncryption();
#endif
}

void SingleDatabaseSQLiteManager::Rekey(const std::string& hexkey) {
#if defined(SQLITE_HAS_CODEC)
    if (db_) sqlite3_rekey(db_, hexkey.data(), static_cast<int>(hexkey.size()));
#else
    (void)hexkey;
    LogNoEncryption();
#endif
}

// Reports the row id of the latest successful insert on this connection, or 0 when there has been
// none.
int64_t SingleDatabaseSQLiteManager::LastInsertRowId() const {
    if (!db_) throw Exception("Error database not ready!");
    return sqlite3_last_insert_rowid(db_);
}

// Clearing db_ makes a repeated call harmless, as when OnDestroy is followed by the destructor,
// and lets Open run again.
void SingleDatabaseSQLiteManager::Close() {
    if (!db_) return;
    sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace Vell::SQLite
