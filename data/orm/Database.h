#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/orm/Connection.h"

namespace orm {

// Writes one line to the log of the database layer.
void Log(std::string_view message);

// A shipped database: its name (which names the working file) and the file built from the
// SQL sources at build time.
struct Asset {
    std::string name;
    std::filesystem::path file;

    bool Exists() const;
    // The asset's bytes; false when it cannot be read (no asset, unreadable file).
    bool Read(std::string& bytes) const;
};

// Where the shipped databases lie: $DAIFUGO_DB_ASSET_DIR, else the build's asset folder.
std::filesystem::path AssetDirectory();
// The shipped database of that name ("UserData", "MasterData", ...).
Asset ShippedAsset(std::string_view name);

// The application's own files, "files" in the data directory.
std::filesystem::path PersistentDataPath();
// The directory of the working database files: "DB" beside "files".
std::filesystem::path DatabaseDirectory();
// The working file of an asset in a directory: the asset's name followed by ".bytes".
std::filesystem::path WorkingFilePath(const std::filesystem::path& dir, const Asset& asset);

// One database of the game: the working file made from its shipped asset, and the
// connection to it.
class Database {
public:
    struct Settings {
        // Name of an older working file in PersistentDataPath() that is moved over the
        // working file when present; empty: the asset's name followed by ".bytes".
        std::string workingName;
        // Replace an existing working file by the asset every time the database is laid out.
        bool overwrite = false;
        // Directory to use instead of DatabaseDirectory() (save storage); no older file is
        // looked for there.
        std::filesystem::path storageDirectory;
        bool readOnly = false;
        // Called before a working file that failed its check is set aside (the user
        // database owes a restore from the server's copy then).
        std::function<void()> beforeSetAside;
    };

    Database(Asset asset, Settings settings);
    explicit Database(Asset asset) : Database(std::move(asset), Settings{}) {}

    // Lays out the working file (directory, older file, check of an existing file, copy of
    // the asset when missing) and opens it. A working file that fails the check (see
    // ProblemOfWorkingFile) is moved aside as "<name>.bytes.damaged-<time>", reported to the
    // player (storage_notices) and replaced by the asset. Failures are logged; false when the
    // database cannot be used yet. Statements try again.
    bool Open();
    void Close();
    bool IsOpen() const { return connection_ && connection_->IsOpen(); }

    // The connection for statements; lays out the working file on first use. Statements
    // throw orm::Error when the database cannot be opened or rejects them.
    Connection& connection();

    const Asset& asset() const { return asset_; }
    const Settings& settings() const { return settings_; }
    std::filesystem::path WorkingFile() const;

private:
    bool LayOut();

    Asset asset_;
    Settings settings_;
    bool laidOut_ = false;
    // The working file failed its check and could not be moved aside.
    bool unusable_ = false;
    std::unique_ptr<Connection> connection_;
};

}  // namespace orm
