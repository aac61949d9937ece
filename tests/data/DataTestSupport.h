#pragma once
// Fixture of the player-data tests: a private data directory, a fresh runtime per test (a
// new runtime stands for a new process) and helpers to look into the database files.
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/PlayerDataObjects.h"
#include "data/orm/Connection.h"
#include "support/TestSupport.h"

namespace datatest {

class DataTest : public testsupport::RuntimeTest {
protected:
    testsupport::TempDir tmp;
    PlayerDataObjects objects;  // of the last Start

    void SetUp() override {
        engine::SetDataDirectory(tmp.path() / "share");
        engine::Prefs::Reset();
        SaveData::ResetHooks();
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        rt.reset();  // puts every run static back
        engine::SetDataDirectory({});
    }

    // The player data as a start of the game makes them: the record holder and its databases.
    SaveData& Start(const PlayerDataSetup& setup = {}) {
        objects = BuildPlayerDataObjects(setup);
        return *objects.saveData;
    }

    // Ends this "process" and starts the next one with the same files.
    void Restart() {
        rt.reset();
        rt = std::make_unique<engine::Runtime>();
    }

    static std::filesystem::path WorkingFile(const char* asset) {
        return orm::DatabaseDirectory() / (std::string(asset) + ".bytes");
    }
    static std::filesystem::path UserFile() { return WorkingFile("UserData"); }

    // A direct connection to a working file, for looking at what was stored.
    static std::unique_ptr<orm::Connection> Inspect(const std::filesystem::path& file) {
        return std::make_unique<orm::Connection>(file);
    }

    // Lays out the user working file from the shipped asset, as the game does.
    static void LayOutUserDb() {
        orm::Database db(orm::ShippedAsset("UserData"));
        ASSERT_TRUE(db.Open());
    }

    int LogCount(const std::string& text) const { return rt->log().Count(text); }
};

// A scalar from a query, e.g. "select count(*) from Tbl_Data_Int".
inline int64_t Scalar(orm::Connection& c, const std::string& sql, const orm::Args& args = {}) {
    int64_t v = -999;
    c.Each(sql, args, [&](const orm::Row& row) { v = row.Int(0); });
    return v;
}

}  // namespace datatest
