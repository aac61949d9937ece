// Arbitrary bytes as a working database file at start-up: the check that decides whether the
// file can be used against the shipped user database never fails, answers a reason for
// whatever it refuses, and whatever it accepts opens and reads.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/orm/FileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path file = [] {
        auto dir = fs::temp_directory_path() / ("daifugo-fuzz-db-" + std::to_string(getpid()));
        fs::create_directories(dir);
        return dir / "UserData.bytes";
    }();
    static const orm::Asset asset{"UserData", fs::path(DAIFUGO_DB_ASSET_DIR) / "UserData.db"};
    std::error_code ec;
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        fs::remove(fs::path(file.string() + side), ec);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::string problem = orm::ProblemOfWorkingFile(file, asset, true);
    if (problem.empty()) {
        // Accepted: it is a database whose tables can be read.
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            std::abort();
        if (sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            std::abort();
        sqlite3_close(db);
    }
    return 0;
}
