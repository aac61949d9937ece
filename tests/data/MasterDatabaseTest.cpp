/*
 * Checks the readers of the master tables, the refresh of the master file by version number and
 * the store of the device id, all on real files in a private data directory. Start builds the
 * objects and lays out the files; a test then often changes a file through a connection of its own
 * and looks at what the readers or the next start make of it. The version is kept in the
 * preference DBVer. Row 99 of mst_mix serves as a marker: it is gone once the shipped asset has
 * replaced the working file.
 */
#include <engine/Prefs.h>
#include <gtest/gtest.h>

#include <fstream>

#include "DataTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

class MasterDatabaseTest : public datatest::DataTest {
protected:
    // The next start of the game with the same files and preferences.
    void NextStart() {
        // Saved before the runtime ends, so that a DBVer the test has just set is on disk for the
        // next start.
        ASSERT_TRUE(Prefs::Save());
        Restart();
        Start();
    }
    static fs::path MasterFile() { return WorkingFile("MasterData"); }
    // Marks the master working file so that a refresh shows.
    static void Mark() {
        // "or replace" lets a test mark a file that still has the row. The connection is a
        // temporary and closes with the statement, before the next start opens the file.
        Inspect(MasterFile())->Execute("insert or replace into mst_mix (id) values (99)");
    }
    static bool Marked() {
        return datatest::Scalar(*Inspect(MasterFile()),
                                "select count(*) from mst_mix where id = 99") == 1;
    }
};

TEST_F(MasterDatabaseTest, ReadersOfTheShippedTables) {
    Start();
    ORMAccessMst& mst = *objects.oRMAccessMst;
    auto levels = mst.GetMstLevelAll();
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(levels[0].id, 1);
    EXPECT_EQ(levels[0].star, 0);
    // Ids must rise by one without gaps and the stars needed must rise strictly, so two levels can
    // never ask for the same star count.
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].id, levels[i - 1].id + 1);
        EXPECT_GT(levels[i].star, levels[i - 1].star);
        EXPECT_TRUE(levels[i].item_type == 1 || levels[i].item_type == 2);
    }
    EXPECT_EQ(mst.GetMstLevel(2)->star, levels[1].star);
    EXPECT_FALSE(mst.GetMstLevel(levels.back().id + 1).has_value());

    auto skills = mst.GetMstSkillAll();
    ASSERT_FALSE(skills.empty());
    EXPECT_TRUE(skills[0].description.has_value());
    EXPECT_TRUE(skills[0].description_en.has_value());
    EXPECT_EQ(mst.GetMstSkill(skills[0].id)->type, skills[0].type);
    EXPECT_FALSE(mst.GetMstSkill(9999).has_value());
    EXPECT_FALSE(mst.GetMstStageCoinAll().empty());

    // The cat reader answers a default record with id 0 for an unknown id, where the level, skill
    // and mix readers answer an empty optional.
    Mst_Cat none = mst.GetMstCat(9999);
    EXPECT_EQ(none.id, 0);
    EXPECT_FALSE(none.name.has_value());
    auto cats = mst.GetMstCatAll();
    auto staged = mst.GetMstCatStageCondition();
    EXPECT_LT(staged.size(), cats.size());
    for (const auto& c : staged) EXPECT_GE(c.stage_no, 0);
    ASSERT_FALSE(staged.empty());
    EXPECT_EQ(mst.GetMstCatStageCondition(staged[0].stage_no)->id, staged[0].id);
    EXPECT_EQ(mst.GetMstCatStageConditionAll(-1).size(), 1u);
    EXPECT_FALSE(mst.GetMstCatStageCondition(12345).has_value());

    auto mixes = mst.GetMstMixAll();
    ASSERT_FALSE(mixes.empty());
    // The five probabilities of a mix share out 100 percent, so each row has to add up to exactly
    // that.
    for (const auto& m : mixes) {
        EXPECT_EQ(
            m.probability1 + m.probability2 + m.probability3 + m.probability4 + m.probability5,
            100);
    }
    EXPECT_EQ(mst.GetMstMix(mixes[0].id)->born_id1, mixes[0].born_id1);
}

// Taking the manager away after the start leaves the reader object alive without a database. Lists
// come back empty, optionals without a value, and the single cat as the record with id 0.
TEST_F(MasterDatabaseTest, WithoutADatabaseReadersAnswerEmpty) {
    Start();
    ORMAccessMst& mst = *objects.oRMAccessMst;
    mst.dbManager = nullptr;
    EXPECT_TRUE(mst.GetMstLevelAll().empty());
    EXPECT_FALSE(mst.GetMstLevel(1).has_value());
    EXPECT_TRUE(mst.GetMstSkillAll().empty());
    EXPECT_FALSE(mst.GetMstSkill(1).has_value());
    EXPECT_TRUE(mst.GetMstStageCoinAll().empty());
    EXPECT_EQ(mst.GetMstCat(1).id, 0);
    EXPECT_TRUE(mst.GetMstCatAll().empty());
    EXPECT_TRUE(mst.GetMstCatStageCondition().empty());
    EXPECT_FALSE(mst.GetMstCatStageCondition(5).has_value());
    EXPECT_TRUE(mst.GetMstCatStageConditionAll(5).empty());
    EXPECT_TRUE(mst.GetMstMixAll().empty());
    EXPECT_FALSE(mst.GetMstMix(1).has_value());
}

// The rows go through a second connection after the start, so the reader must ask the file at the
// call and not answer from rows read earlier.
TEST_F(MasterDatabaseTest, EmptyLevelTableGivesAnEmptyList) {
    Start();
    Inspect(MasterFile())->Execute("delete from mst_level");
    EXPECT_TRUE(objects.oRMAccessMst->GetMstLevelAll().empty());
}

TEST_F(MasterDatabaseTest, RefreshRunsOncePerMasterVersion) {
    EXPECT_FALSE(fs::exists(orm::DatabaseDirectory()));
    Start();  // the directory is created; the refresh writes the file and stores the version
    EXPECT_TRUE(fs::exists(MasterFile()));
    EXPECT_EQ(Prefs::GetInt("DBVer"), 2);

    Mark();
    NextStart();  // version 2: the working file is left alone
    EXPECT_TRUE(Marked());

    // Every stored version below 2 asks for a refresh: with 1, 0 or -3 the marker disappears and
    // DBVer is 2 again. The marker is set anew in each round, because the round before replaced
    // the file.
    for (int stale : {1, 0, -3}) {
        SCOPED_TRACE(stale);
        Prefs::SetInt("DBVer", stale);
        Mark();
        NextStart();
        EXPECT_FALSE(Marked());  // replaced by the shipped asset
        EXPECT_EQ(Prefs::GetInt("DBVer"), 2);
        // The master connection reopened on the new file.
        EXPECT_FALSE(objects.oRMAccessMst->GetMstLevelAll().empty());
    }
}

TEST_F(MasterDatabaseTest, FailedRefreshIsReportedAndTriedAgain) {
    // A directory where the refresh writes makes its write fail (the master database itself
    // lives in save storage for this start, so it does not take the directory for damage).
    fs::create_directories(MasterFile() / "blocker");
    PlayerDataSetup storage;
    storage.master.settings.storageDirectory = tmp.path() / "storage";
    objects = BuildPlayerDataObjects(storage);
    // The version is stored after a successful write only. With DBVer still absent, the next start
    // tries the refresh again.
    EXPECT_FALSE(Prefs::HasKey("DBVer"));
    EXPECT_GE(LogCount("データベース読み込み失敗"), 1);

    // Takes the blocking directory away, so that the same write can succeed now.
    fs::remove_all(MasterFile());
    NextStart();
    EXPECT_EQ(Prefs::GetInt("DBVer"), 2);
    EXPECT_FALSE(objects.oRMAccessMst->GetMstLevelAll().empty());

    Mark();
    NextStart();
    EXPECT_TRUE(Marked());
}

TEST_F(MasterDatabaseTest, FileCopyWritesWholeFilesOrNothing) {
    Start();
    ORMAccessMst& mst = *objects.oRMAccessMst;
    const fs::path target = tmp.path() / "deep" / "dir" / "file.bytes";
    EXPECT_TRUE(mst.FileCopy(target, "abc"));
    std::string text;
    ASSERT_TRUE(engine::ReadFile(target, text));
    EXPECT_EQ(text, "abc");
    // Cleared so that the single failure counted below belongs to the copy with empty content.
    rt->log().Clear();
    // Empty content is refused before it can harm the target: the earlier "abc" stays.
    EXPECT_FALSE(mst.FileCopy(target, ""));
    ASSERT_TRUE(engine::ReadFile(target, text));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(LogCount("データベース読み込み失敗"), 1);
}

TEST_F(MasterDatabaseTest, LaterCopiesDestroyTheirObjectsAndTheFirstKeepsServing) {
    Start();
    // Keeps the first set of pointers, since the test goes on using it after the second set is
    // built.
    PlayerDataObjects first = objects;
    Mark();
    // An old version makes the second build run the refresh, under the first set's open
    // connections.
    Prefs::SetInt("DBVer", 1);
    PlayerDataObjects second = BuildPlayerDataObjects();
    // A Ref tells whether its object still exists, which a raw pointer could not after the object
    // is destroyed.
    std::vector<engine::Ref<engine::GameObject>> later;
    for (engine::GameObject* go :
         {second.userDb, second.masterDb, second.deviceIdDb, second.oldDb}) {
        later.emplace_back(go);
    }
    engine::Ref<engine::GameObject> laterSaveObject(second.saveDataObject);
    // The later copies are gone after one frame has run, so the checks wait for it.
    Frames(1);
    for (auto& go : later) EXPECT_FALSE(go);
    // The master refresh also ran in the later copy.
    EXPECT_FALSE(Marked());
    EXPECT_FALSE(first.oRMAccessMst->GetMstLevelAll().empty());
    EXPECT_TRUE(first.oRMAccess->CheckMstMissionTable());
    // A later record holder removes only itself; the registered record stays.
    EXPECT_EQ(SaveData::instance.get(), first.saveData);
    EXPECT_TRUE(laterSaveObject);
}

class DeviceIdTest : public datatest::DataTest {
protected:
    ORMAccessDeviceId* ids = nullptr;
    void SetUp() override {
        DataTest::SetUp();
        Start();
        ids = objects.oRMAccessDeviceId;
    }
    // Counts through a separate connection, so a second row shows even though GetDeviceId answers
    // a single id.
    int64_t Rows() {
        return datatest::Scalar(*Inspect(WorkingFile("DeviceIdData")),
                                "select count(*) from tbl_device_id");
    }
};

// The first store inserts row 1 and the later ones update it: after "A", "A" and "B" there is one
// row, holding "B".
TEST_F(DeviceIdTest, StoreInsertsRowOneOnceAndUpdatesItAfterwards) {
    EXPECT_EQ(ids->GetDeviceId(), "");
    ASSERT_TRUE(ids->StoreDeviceId("A"));
    EXPECT_EQ(ids->GetDeviceId(), "A");
    ASSERT_TRUE(ids->StoreDeviceId("A"));
    ASSERT_TRUE(ids->StoreDeviceId("B"));
    EXPECT_EQ(ids->GetDeviceId(), "B");
    EXPECT_EQ(Rows(), 1);
}

// An empty answer from GetDeviceId can mean no row, an empty text or NULL. The store must
// therefore look for the row itself; judging by the text would insert row 1 a second time.
TEST_F(DeviceIdTest, RowOneWithAnEmptyIdIsUpdatedNotInsertedAgain) {
    ids->InsertDeviceId("");
    rt->log().Clear();
    ASSERT_TRUE(ids->StoreDeviceId("C"));
    EXPECT_EQ(ids->GetDeviceId(), "C");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(LogCount("failed"), 0);
    Inspect(WorkingFile("DeviceIdData"))->Execute("update tbl_device_id set device_id = NULL");
    EXPECT_EQ(ids->GetDeviceId(), "");
    ASSERT_TRUE(ids->StoreDeviceId("D"));
    EXPECT_EQ(ids->GetDeviceId(), "D");
}

// Insert and update do nothing without a manager, and StoreDeviceId alone reports it, with false.
// The count still works because Start had already laid out the file.
TEST_F(DeviceIdTest, WithoutADatabaseNothingIsStored) {
    ids->dbManager = nullptr;
    EXPECT_EQ(ids->GetDeviceId(), "");
    ids->InsertDeviceId("A");
    ids->UpdateDeviceId("A");
    EXPECT_FALSE(ids->StoreDeviceId("A"));
    EXPECT_EQ(Rows(), 0);
}

}  // namespace
