/*
 * Checks the small database layer in two halves. The first half runs statements on a scratch file
 * and looks at how columns reach struct fields, how arguments are bound, and what errors,
 * transactions and read-only connections do. The second half lets Database lay out working files
 * from assets and checks which file wins when an older or a missing one is involved. A Connection
 * does not create its file, so the fixtures make an empty one first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "DataTestSupport.h"
#include "data/orm/Connection.h"
#include "data/orm/Database.h"

namespace {

namespace fs = std::filesystem;

// One field of each kind the mapping is tested with. A plain string cannot tell NULL from empty
// text; the optional one can.
struct Probe {
    int Id = 0;
    int64_t Big = 0;
    double Real = 0;
    std::string Name;
    std::optional<std::string> note;
    // The list pairs a column name with a member, and a column is matched by that exact name. It
    // is built once, at the first call.
    static const std::vector<orm::Field<Probe>>& Fields() {
        static const std::vector<orm::Field<Probe>> f{
            orm::Column<&Probe::Id>("Id"), orm::Column<&Probe::Big>("Big"),
            orm::Column<&Probe::Real>("Real"), orm::Column<&Probe::Name>("Name"),
            orm::Column<&Probe::note>("note")};
        return f;
    }
};

class OrmTest : public datatest::DataTest {
protected:
    fs::path file;
    std::unique_ptr<orm::Connection> c;

    void SetUp() override {
        DataTest::SetUp();
        file = tmp.path() / "probe.db";
        std::ofstream(file).close();  // an empty file is an empty database
        c = std::make_unique<orm::Connection>(file);
        // `extra` has no field in Probe, so "select *" brings a column that the mapping has to
        // skip.
        c->Execute(
            "create table t (Id integer, Big integer, Real real, Name text, note text, extra "
            "text)");
    }
};

TEST_F(OrmTest, QueryCopiesColumnsOntoFieldsOfTheSameName) {
    // 1 << 40 is 1099511627776, too large for 32 bits, so a value narrowed on the way in or out
    // would show. nullptr is bound as NULL.
    c->Execute("insert into t values (?, ?, ?, ?, ?, ?)",
               {7, int64_t{1} << 40, 2.5, "名前", nullptr, "skipped"});
    auto rows = c->Query<Probe>("select * from t");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Id, 7);
    EXPECT_EQ(rows[0].Big, int64_t{1} << 40);
    EXPECT_DOUBLE_EQ(rows[0].Real, 2.5);
    EXPECT_EQ(rows[0].Name, "名前");
    EXPECT_FALSE(rows[0].note.has_value());  // NULL reads as no text

    // Letter case matters; aliases name the field.
    auto renamed = c->Query<Probe>("select Id as id, Name as Id from t");
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].Id, 0);  // "名前" is no number
    EXPECT_EQ(renamed[0].Name, "");
}

TEST_F(OrmTest, ArgumentsBindLeftToRightAndTextNeverBecomesSql) {
    // Pasted into the statement, this text would close the quote and drop the table. Bound as an
    // argument, it is stored and found again as plain text.
    const std::string hostile = "x'); drop table t; --";
    c->Execute("insert into t (Id, Name) values (?, ?)", {1, hostile});
    // The text comes first because the first placeholder belongs to Name; swapped arguments would
    // find no row.
    auto first = c->QueryFirst<Probe>("select * from t where Name = ? and Id = ?", {hostile, 1});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Name, hostile);
    EXPECT_FALSE(c->QueryFirst<Probe>("select * from t where Id = ?", {2}).has_value());
    // One placeholder and two values: a surplus argument is an error and is not ignored.
    EXPECT_THROW(c->Execute("insert into t (Id) values (?)", {1, 2}), orm::Error);
}

TEST_F(OrmTest, RejectedStatementThrows) {
    EXPECT_THROW(c->Execute("insert into missing values (1)"), orm::Error);
    EXPECT_THROW(c->Query<Probe>("select nope from t"), orm::Error);
}

// The same insert is made twice, once undone and once committed. The count goes from 0 to 1, which
// also shows that a new transaction can begin after a rollback.
TEST_F(OrmTest, RollbackUndoesTheTransaction) {
    c->BeginTransaction();
    c->Execute("insert into t (Id) values (1)");
    EXPECT_TRUE(c->InTransaction());
    c->Rollback();
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(datatest::Scalar(*c, "select count(*) from t"), 0);
    c->BeginTransaction();
    c->Execute("insert into t (Id) values (2)");
    c->Commit();
    EXPECT_EQ(datatest::Scalar(*c, "select count(*) from t"), 1);
}

// Making the connection does not throw; the first statement does. "select 1" needs no table, so
// the missing file is the sole reason for the error.
TEST_F(OrmTest, ConnectionNeverCreatesAMissingFile) {
    orm::Connection missing(tmp.path() / "nothing.db");
    EXPECT_THROW(missing.Execute("select 1"), orm::Error);
    EXPECT_FALSE(fs::exists(tmp.path() / "nothing.db"));
}

TEST_F(OrmTest, ReadOnlyConnectionRefusesWrites) {
    orm::Connection ro(file, {.readOnly = true});
    EXPECT_EQ(datatest::Scalar(ro, "select count(*) from t"), 0);
    EXPECT_THROW(ro.Execute("insert into t (Id) values (1)"), orm::Error);
}

class DatabaseLayoutTest : public datatest::DataTest {
protected:
    // The temporary connection closes at the end of its statement, so the asset is complete on
    // disk before a Database copies it.
    orm::Asset MakeAsset(const std::string& name, const std::string& sql) {
        fs::path f = tmp.path() / (name + ".db");
        std::ofstream(f).close();
        orm::Connection(f).Execute(sql);
        return {name, f};
    }
};

TEST_F(DatabaseLayoutTest, WorkingFileIsCopiedFromTheAssetOnlyWhenMissing) {
    auto asset = MakeAsset("Probe", "create table a (x integer)");
    {
        orm::Database db(asset);
        ASSERT_TRUE(db.Open());
        EXPECT_EQ(db.WorkingFile(), orm::DatabaseDirectory() / "Probe.bytes");
        db.connection().Execute("insert into a values (1)");
    }
    orm::Database again(asset);
    // The row is in the working file and not in the asset, so a count of 1 proves that the file
    // was kept. With `overwrite` the asset is copied again and the count is 0.
    EXPECT_EQ(datatest::Scalar(again.connection(), "select count(*) from a"), 1);

    orm::Database::Settings settings;
    settings.overwrite = true;
    orm::Database overwrite(asset, settings);
    EXPECT_EQ(datatest::Scalar(overwrite.connection(), "select count(*) from a"), 0);
}

// The value 5 exists in the older file alone, so reading it back shows that this file was used and
// not the empty asset. It is moved and not copied: the old place is empty afterwards.
TEST_F(DatabaseLayoutTest, OlderWorkingFileInTheFilesDirectoryTakesOver) {
    auto asset = MakeAsset("Probe", "create table a (x integer)");
    fs::create_directories(orm::PersistentDataPath());
    const fs::path older = orm::PersistentDataPath() / "legacy.bin";
    fs::copy_file(asset.file, older);
    orm::Connection(older).Execute("insert into a values (5)");

    orm::Database::Settings settings;
    settings.workingName = "legacy.bin";
    orm::Database db(asset, settings);
    EXPECT_EQ(datatest::Scalar(db.connection(), "select x from a"), 5);
    EXPECT_FALSE(fs::exists(older));
}

TEST_F(DatabaseLayoutTest, MissingAssetLeavesNoDatabaseAndSaysSo) {
    orm::Database db({"Nothing", tmp.path() / "Nothing.db"});
    EXPECT_FALSE(db.Open());
    EXPECT_FALSE(fs::exists(db.WorkingFile()));
    EXPECT_GE(LogCount("database asset Nothing is missing"), 1);
    // connection() can still be called after a failed Open; the statement run on it throws.
    EXPECT_THROW(db.connection().Execute("select 1"), orm::Error);
}

TEST_F(DatabaseLayoutTest, ShippedDatabasesHoldTheirTables) {
    struct Case {
        const char* asset;
        std::vector<const char*> tables;
    };
    const Case cases[] = {
        {"UserData", {"Tbl_Data_Int", "Tbl_Data_Str", "Tbl_Stage", "Tbl_Score", "Tbl_User_Item"}},
        {"MasterData", {"mst_level", "mst_skill", "mst_stage_coin", "mst_cat", "mst_mix"}},
        {"DeviceIdData", {"tbl_device_id"}},
        {"OldUserData", {"Tbl_Stage", "Tbl_Data_Int", "Tbl_Data_Str", "Tbl_Score"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.asset);
        auto asset = orm::ShippedAsset(k.asset);
        ASSERT_TRUE(asset.Exists()) << asset.file;
        // Opened read-only, because these are the shipped files themselves and not working copies.
        orm::Connection conn(asset.file, {.readOnly = true});
        for (const char* table : k.tables) {
            // sqlite_master has one row for each table, so 1 means that the table exists; whether
            // it holds rows does not matter here.
            EXPECT_EQ(datatest::Scalar(conn,
                                       "select count(*) from sqlite_master where type='table' "
                                       "and name=?",
                                       {table}),
                      1)
                << table;
        }
    }
}

}  // namespace
