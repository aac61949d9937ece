// Stage stars through the real user database: stored one stage at a time under each world's
// game mode, then loaded by the next process into every world's list, in stage order.
#include <engine/Scene.h>
#include <gtest/gtest.h>

#include <tuple>

#include "data/DataTestSupport.h"
#include "lib/Global.h"
#include "stageworld/WorldManager.h"

namespace {

using M = WorldManager::Mode;

// Each test drives the stored record through Start, reopens it with NextStart as a following
// process would, and uses Rows to look at the table itself, so that what was written and what was
// loaded are checked apart.
class StarStorageTest : public datatest::DataTest {
protected:
    // The hooks go in before the data objects are built, because building them already loads the
    // record and the load calls into the world state.
    SaveData& Start() {
        WorldManager::InstallRecordHooks();
        return *BuildPlayerDataObjects().saveData;
    }
    SaveData& NextStart() {
        Restart();
        return Start();
    }
    // Sorted by game mode, then stage, so the result compares directly with a list filled by an
    // outer loop over worlds and an inner loop over stages.
    std::vector<std::tuple<int, int, int>> Rows() {
        std::vector<std::tuple<int, int, int>> rows;
        Inspect(UserFile())
            ->Each(
                "select Game_Mode, Stage_Id, Stage_Data from Tbl_Stage order by Game_Mode, "
                "Stage_Id",
                {}, [&](const orm::Row& r) {
                    rows.emplace_back(static_cast<int>(r.Int(0)), static_cast<int>(r.Int(1)),
                                      static_cast<int>(r.Int(2)));
                });
        return rows;
    }
};

// Stars of world m: a list whose length and values differ from world to world.
std::vector<int> StarsOf(int m) {
    // World m has m + 2 stages: world 0 gives {0, 1}, world 7 gives {3, 0, 1, 2, 3, 0, 1, 2, 3}.
    // Since the lengths all differ, a list loaded into the wrong world can't match.
    std::vector<int> stars;
    for (int i = 0; i < m + 2; ++i) stars.push_back((i + m) % 4);
    return stars;
}

TEST_F(StarStorageTest, EveryWorldsStarsComeBackInTheNextProcess) {
    SaveData& save = Start();
    std::vector<std::tuple<int, int, int>> expectedRows;
    for (int m = 0; m <= 8; ++m) {
        WorldManager::worldMode = static_cast<M>(m);
        std::vector<int> reached;
        for (int stars : StarsOf(m)) {
            // The list grows as in play: each save passes the whole list so far plus the one stage
            // just finished. Stage ids count from 1, so the list's new size is the stage id.
            reached.push_back(stars);
            const int stage = static_cast<int>(reached.size());
            ASSERT_TRUE(WorldManager::SaveStarData(reached, stage, stars));
            expectedRows.emplace_back(m, stage, stars);
        }
        EXPECT_EQ(*WorldManager::GetStageStars(), StarsOf(m));
    }
    // A stage played again updates its row.
    WorldManager::worldMode = M::Normal;
    std::vector<int> again = StarsOf(0);
    again[0] = 3;
    ASSERT_TRUE(WorldManager::SaveStarData(again, 1, 3));
    // Entry 0 is world 0, stage 1, the first one the loop added. The row count must stay the same:
    // the replay changes the stars from 0 to 3 and adds no second row.
    std::get<2>(expectedRows[0]) = 3;
    EXPECT_EQ(save.data.stageStars, again);
    // Thursday's rows are stored under its own game mode, 7.
    EXPECT_EQ(Rows(), expectedRows);

    SaveData& next = NextStart();
    EXPECT_EQ(WorldManager::worldMode, M::Normal);
    for (int m = 0; m <= 8; ++m) {
        std::vector<int> want = m == 0 ? again : StarsOf(m);
        EXPECT_EQ(*next.StarList(m), want) << "world " << m;
        EXPECT_EQ(WorldManager::GetStageStarsCount(static_cast<M>(m)),
                  static_cast<int>(want.size()));
    }
    EXPECT_TRUE(next.stageStarsData.eventStage2.empty());
    // Only the normal world counts here, whose list is now {3, 1}.
    EXPECT_EQ(WorldManager::getStageStarsNumAll(), 3 + 1);
    WorldManager::worldMode = M::Thursday;
    EXPECT_EQ(*WorldManager::GetStageStars(), StarsOf(7));
}

TEST_F(StarStorageTest, RowsStoredOutOfOrderLoadInStageOrder) {
    // The tables must exist before the first start, so that rows can be put in by hand.
    LayOutUserDb();
    {
        // The inner block ends the life of this handle before Start opens the same database.
        auto c = Inspect(UserFile());
        // Each entry is mode, stage, stars. Read in insertion order, Thursday would come out as
        // {1, 3, 2}; sorted by stage it is {3, 2, 1}.
        for (auto [mode, stage, stars] : std::vector<std::tuple<int, int, int>>{
                 {7, 3, 1}, {7, 1, 3}, {7, 2, 2}, {1, 2, 1}, {1, 1, 2}})
            c->Execute("insert into Tbl_Stage values (?, ?, ?)", {mode, stage, stars});
    }
    SaveData& save = Start();
    EXPECT_EQ(save.stageStarsData.thursday, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(save.stageStarsData.difficult, (std::vector<int>{2, 1}));
    EXPECT_TRUE(save.data.stageStars.empty());
}

TEST_F(StarStorageTest, WithoutAUserDatabaseTheListChangesInMemoryOnly) {
    // Only the record component is created here, without the database objects that Start builds.
    SaveData* save = engine::GameObject::Create("SaveData")->AddComponent<SaveData>();
    WorldManager::worldMode = M::Friday;
    EXPECT_TRUE(WorldManager::SaveStarData({2}, 1, 2));
    EXPECT_EQ(save->stageStarsData.friday, std::vector<int>{2});
    // Loading with no database must leave the list as it is, not empty it.
    WorldManager::LoadStageData();
    EXPECT_EQ(save->stageStarsData.friday, std::vector<int>{2});
}

// The start scene wires the record to the world state: the developer-device test runs while
// the record loads, before the stored device id replaces the referrer's.
TEST_F(StarStorageTest, StartSceneLoadsThroughTheWorldState) {
    {
        SaveData& save = Start();
        WorldManager::worldMode = M::Monday;
        // Only the row for stage 2 is written, although the list in memory holds two entries.
        // After the restart stage 1 has no row and loads as 0, hence {0, 3} below.
        WorldManager::SaveStarData({2, 3}, 2, 3);
        save.data.deviceId = "stored-id";
        ASSERT_TRUE(save.Save());
    }
    Restart();
    // Start installed the hooks earlier in this test; they are taken out so that the scene has to
    // install them itself. The referrer hook must be set after this reset, or it would be lost.
    SaveData::ResetHooks();
    SaveData::hooks.installReferrerUserId = [] { return std::string("dev-9"); };
    WorldManager::debugDeviceIdList = {"dev-9"};
    ASSERT_TRUE(engine::SceneManager::LoadScene("Start"));
    Frames(1);
    ASSERT_TRUE(SaveData::instance);
    SaveData& save = *SaveData::instance;
    EXPECT_TRUE(WorldManager::DebugUser);
    EXPECT_EQ(save.data.stageStars, std::vector<int>(50, 1));
    EXPECT_EQ(save.data.playLockStage, 10000);
    EXPECT_EQ(save.data.chancePoint, 1000);
    EXPECT_EQ(save.stageStarsData.monday, (std::vector<int>{0, 3}));
    EXPECT_EQ(Global::deviceId, "stored-id");
    // Fifty stages with one star each; the answer shows that the scene connected the hook again.
    EXPECT_EQ(SaveData::hooks.stageStarsNumAll(), 50);
    Global::deviceId.clear();
}

}  // namespace
