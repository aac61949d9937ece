/*
 * Turns a shipped database file into a working copy and hands out the one connection to it. Open()
 * and callers with statements go through connection(), which runs LayOut() until it has succeeded
 * once and then builds the Connection. LayOut() keeps a fixed order: folder, file of an older
 * version, check of the existing file, copy of the asset. laidOut_ and unusable_ carry the outcome
 * between calls, so a failed attempt is repeated on the next use.
 */
#include "data/orm/Database.h"

#include <engine/Paths.h>
#include <engine/Runtime.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

#include "data/StorageNotices.h"
#include "data/orm/FileCheck.h"

#ifndef DAIFUGO_DB_ASSET_DIR
#define DAIFUGO_DB_ASSET_DIR "assets/db"
#endif

namespace orm {

namespace fs = std::filesystem;

void Log(std::string_view message) {
    if (auto* rt = engine::Runtime::CurrentOrNull()) {
        rt->log().Write(engine::LogLevel::Error, "[DB] " + std::string(message));
    } else {
        // The precision bounds the print, because a string_view need not end in a zero byte.
        std::fprintf(stderr, "[DB] %.*s\n", static_cast<int>(message.size()), message.data());
    }
}

bool Asset::Exists() const {
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec);
}

bool Asset::Read(std::string& bytes) const {
    return Exists() && engine::ReadFile(file, bytes);
}

fs::path AssetDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("DAIFUGO_DB_ASSET_DIR"); dir && *dir) return dir;
    return DAIFUGO_DB_ASSET_DIR;
}

Asset ShippedAsset(std::string_view name) {
    return Asset{std::string(name), AssetDirectory() / (std::string(name) + ".db")};
}

fs::path PersistentDataPath() {
    return engine::DataDirectory() / "files";
}
fs::path DatabaseDirectory() {
    return engine::DataDirectory() / "DB";
}

fs::path WorkingFilePath(const fs::path& dir, const Asset& asset) {
    return dir / (asset.name + ".bytes");
}

Database::Database(Asset asset, Settings settings)
    : asset_(std::move(asset)), settings_(std::move(settings)) {}

fs::path Database::WorkingFile() const {
    return WorkingFilePath(
        settings_.storageDirectory.empty() ? DatabaseDirectory() : settings_.storageDirectory,
        asset_);
}

namespace {

// Moves a damaged working file (or whatever lies in its place) aside under
// "<name>.damaged-<time>", with SQLite's side files beside it, and tells the player.
bool SetAsideDamaged(const fs::path& path, const std::string& why) {
    std::string error;
    const fs::path aside = engine::SetAside(path, ".damaged-" + engine::LocalTimeStamp(), &error);
    if (aside.empty()) {
        Log(path.string() + " cannot be used (" + why + ") and cannot be moved aside: " + error);
        return false;
    }
    // SQLite finds these files by the database's name plus the suffix, so they must take the new
    // name too: "UserData.bytes-wal" follows to the aside name plus "-wal". Left behind, they
    // would lie beside the fresh copy. A failed move here is only logged.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        fs::path from = path;
        from += side;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::path to = aside;
        to += side;
        fs::rename(from, to, ec);
        if (ec) Log("cannot move " + from.string() + " aside: " + ec.message());
    }
    Log(path.string() + " cannot be used (" + why + "); kept it as " + aside.string());
    storage_notices::Add(storage_notices::DamagedFile(path.filename().string(), aside));
    return true;
}

}  // namespace

bool Database::LayOut() {
    const fs::path working = WorkingFile();
    const fs::path dir = working.parent_path();
    std::error_code ec;
    // A file where the folder of the working files belongs.
    if (fs::exists(fs::symlink_status(dir, ec)) && !fs::is_directory(fs::status(dir, ec))) {
        if (settings_.beforeSetAside) settings_.beforeSetAside();
        if (!SetAsideDamaged(dir, "a file is in the place of the folder")) return false;
    }
    fs::create_directories(dir, ec);
    // Tests the error code, since create_directories also returns false when the folder already
    // exists.
    if (ec) {
        Log("cannot create " + dir.string() + ": " + ec.message());
        return false;
    }
    if (settings_.storageDirectory.empty()) {
        // A working file left directly in the application's files by an older version
        // takes the place of the current one.
        const fs::path older =
            PersistentDataPath() /
            (settings_.workingName.empty() ? asset_.name + ".bytes" : settings_.workingName);
        if (fs::is_regular_file(older, ec)) {
            // The move comes before the check below, so a file from an older version has to pass
            // it as well, unless overwrite is set.
            fs::rename(older, working, ec);
            if (ec) {
                Log("cannot move " + older.string() + " to " + working.string() + ": " +
                    ec.message());
                return false;
            }
        }
    }
    // A working file that fails its check is never written into: it goes aside and the
    // shipped database takes its place.
    if (!settings_.overwrite && fs::exists(fs::symlink_status(working, ec))) {
        const std::string problem = ProblemOfWorkingFile(working, asset_, settings_.readOnly);
        // The callback runs before the move, and so also when the move then fails.
        if (!problem.empty() && settings_.beforeSetAside) settings_.beforeSetAside();
        // True only for a file that is both damaged and stuck in its place. A later attempt that
        // gets this far sets it anew, so the database recovers once the file can be moved.
        unusable_ = !problem.empty() && !SetAsideDamaged(working, problem);
        if (unusable_) return false;
    }
    // Looks at the path again, because the step above may just have emptied it. The link itself is
    // tested, so a dangling link still counts as present.
    if (settings_.overwrite || !fs::exists(fs::symlink_status(working, ec))) {
        std::string bytes;
        if (!asset_.Read(bytes)) {
            Log("database asset " + asset_.name + " is missing (" + asset_.file.string() + ")");
            return false;
        }
        std::string error;
        if (!engine::WriteFileAtomically(working, bytes, &error)) {
            Log("cannot write database " + error);
            return false;
        }
    }
    return true;
}

bool Database::Open() {
    try {
        connection().Open();
        return true;
    } catch (const Error& e) {
        Log(e.what());
        return false;
    }
}

// The Connection object and laidOut_ stay, so opening again does not lay out the file a second
// time, even with overwrite set.
void Database::Close() {
    if (connection_) connection_->Close();
}

Connection& Database::connection() {
    if (!laidOut_) laidOut_ = LayOut();
    // Throwing here keeps a damaged file from being opened. Other layout failures, such as a
    // missing asset, do not throw at this point.
    if (unusable_) {
        throw Error(SQLITE_CANTOPEN,
                    "database " + WorkingFile().string() + " failed its check and is not used");
    }
    if (!connection_) {
        connection_ =
            std::make_unique<Connection>(WorkingFile(), Connection::Options{settings_.readOnly});
    }
    return *connection_;
}

}  // namespace orm
