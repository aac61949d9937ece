// The world state: stage and page numbers per world, the time-attack rule, the world switch,
// names and server stage ids, star lists and their sums, the stage result, the developer
// device.
#include <engine/Scene.h>
#include <gtest/gtest.h>

#include <climits>

#include "data/SaveData.h"
#include "lib/Global.h"
#include "stageworld/WorldManager.h"
#include "stageworld/tables/Event1StageData.h"
#include "stageworld/tables/MondayEventStageData.h"
#include "support/TestSupport.h"
#include "ui/ShellLink.h"

namespace {

using M = WorldManager::Mode;

// Tests of the world state with a runtime and a player record but no database. Scene loads are
// caught in a list instead of carried out, so a world switch can be checked by the names it asked
// for.
class WorldManagerTest : public testsupport::RuntimeTest {
protected:
    SaveData* save = nullptr;
    // Scene names in the order they were requested, one entry per request.
    std::vector<std::string> loads;

    void SetUp() override {
        // A record holder without databases: star lists live in memory only.
        save = engine::GameObject::Create("SaveData")->AddComponent<SaveData>();
        // The lambda keeps a pointer to this fixture, so it must not be called after the fixture
        // is gone.
        ShellLink::Get().loadScene = [this](const std::string& name) { loads.push_back(name); };
    }
    // Takes a plain int so that loops can run over 0 to 8 and tests can also set values that name
    // no world, such as 9 and -1.
    static void SetMode(int value) { WorldManager::worldMode = static_cast<M>(value); }
};

TEST_F(WorldManagerTest, RightAfterStart) {
    EXPECT_EQ(WorldManager::worldMode, M::Normal);
    EXPECT_EQ(WorldManager::prevWorldMode, M::Normal);
    EXPECT_EQ(WorldManager::GetStageNumber(), 1);
    EXPECT_EQ(WorldManager::GetWorldNumber(), -1);
    // Only the normal world starts with a stage, 1. The other eight start at -1, and the page is
    // -1 in all nine.
    for (int mode = 1; mode <= 8; ++mode) {
        SetMode(mode);
        EXPECT_EQ(WorldManager::GetStageNumber(), -1) << mode;
        EXPECT_EQ(WorldManager::GetWorldNumber(), -1) << mode;
    }
    SetMode(5);
    WorldManager::SetStageNumber(3);
    EXPECT_EQ(WorldManager::GetStageNumber(), 3);
    EXPECT_EQ(TuesdayEventStageData::stageNumber, 3);
    EXPECT_FALSE(WorldManager::DebugUser);
}

TEST_F(WorldManagerTest, EachWorldKeepsItsOwnStageAndPage) {
    // Holds the addresses of the static fields, so the test can see that a setter reached that
    // world's own storage and not merely that the getter agrees with the setter.
    struct Case {
        M mode;
        int* stage;
        int* page;
    };
    const std::vector<Case> cases = {
        {M::Normal, &StageData::stageNumber, &StageData::worldNumber},
        {M::Difficult, &DifficultStageData::stageNumber, &DifficultStageData::worldNumber},
        {M::Event1, &Event1StageData::stageNumber, &Event1StageData::worldNumber},
        {M::Saturday_Sunday, &SundayEventStageData::stageNumber,
         &SundayEventStageData::worldNumber},
        {M::Monday, &MondayEventStageData::stageNumber, &MondayEventStageData::worldNumber},
        {M::Tuesday, &TuesdayEventStageData::stageNumber, &TuesdayEventStageData::worldNumber},
        {M::Wednesday, &WednesdayEventStageData::stageNumber,
         &WednesdayEventStageData::worldNumber},
        {M::Thursday, &ThursdayEventStageData::stageNumber, &ThursdayEventStageData::worldNumber},
        {M::Friday, &FridayEventStageData::stageNumber, &FridayEventStageData::worldNumber}};
    // Every world is written before any is read back. If two worlds shared a field, the later
    // write would show in the earlier one's check: Tuesday, at index 5, must still hold stage 15
    // and page 5 after Friday is written.
    for (size_t i = 0; i < cases.size(); ++i) {
        WorldManager::worldMode = cases[i].mode;
        WorldManager::SetStageNumber(10 + static_cast<int>(i));
        WorldManager::SetWorldNumber(static_cast<int>(i));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(*cases[i].stage, 10 + static_cast<int>(i));
        EXPECT_EQ(*cases[i].page, static_cast<int>(i));
        WorldManager::worldMode = cases[i].mode;
        EXPECT_EQ(WorldManager::GetStageNumber(), 10 + static_cast<int>(i));
        EXPECT_EQ(WorldManager::GetWorldNumber(), static_cast<int>(i));
    }
    // A world value outside the nine: nothing stored, nothing answered.
    SetMode(9);
    WorldManager::SetStageNumber(99);
    WorldManager::SetWorldNumber(99);
    EXPECT_EQ(WorldManager::GetStageNumber(), -1);
    EXPECT_EQ(WorldManager::GetWorldNumber(), -1);
    // A new run starts over.
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    EXPECT_EQ(WorldManager::worldMode, M::Normal);
    EXPECT_EQ(StageData::stageNumber, 1);
    EXPECT_EQ(FridayEventStageData::stageNumber, -1);
    EXPECT_EQ(MondayEventStageData::worldNumber, -1);
}

TEST_F(WorldManagerTest, NamesServerIdsTotalsAndBackgrounds) {
    struct Case {
        std::string name;
        int serverBase;
        int total;
    };
    // Ordered by mode value, as the loop uses the mode as the index. The event world's total of 30
    // holds for its default table; another EventDataNo can change it.
    const std::vector<Case> cases = {{"Stage", 0, 50},
                                     {"DifficultStage", 2000, 100},
                                     {"EventStage", 10000, 30},
                                     {"SundayEventStage", 8000, 1},
                                     {"MondayEventStage", 3000, 50},
                                     {"TuesdayEventStage", 4000, 3},
                                     {"WednesdayEventStage", 5000, 4},
                                     {"ThursdayEventStage", 6000, 5},
                                     {"FridayEventStage", 7000, 6}};
    for (int mode = 0; mode <= 8; ++mode) {
        SetMode(mode);
        WorldManager::SetStageNumber(7);
        EXPECT_EQ(WorldManager::GetStageName(), cases[mode].name);
        // The server id is the stage plus a fixed base for the world, so stage 7 is 2007 in the
        // difficult world and 10007 in the event world.
        EXPECT_EQ(WorldManager::GetStageNumberAsServer(), 7 + cases[mode].serverBase);
        EXPECT_EQ(WorldManager::GetStageTotal(), cases[mode].total);
        EXPECT_EQ(WorldManager::GetBackgroundSpriteName(), "bg_3");
    }
    // One value on each side of the valid range 0 to 8. Every query has its own answer for an
    // unknown world: "error", -1, an empty string, null or false. Callers have to test for the one
    // that fits.
    for (int mode : {9, -1}) {
        SetMode(mode);
        EXPECT_EQ(WorldManager::GetStageName(), "error");
        EXPECT_EQ(WorldManager::GetStageNumberAsServer(), -1);
        EXPECT_EQ(WorldManager::GetStageTotal(), -1);
        EXPECT_EQ(WorldManager::GetBackgroundSpriteName(), "");
        EXPECT_EQ(WorldManager::GetStageData(), nullptr);
        EXPECT_EQ(WorldManager::GetStageStars(), nullptr);
        EXPECT_EQ(WorldManager::GetStageStarsCount(), -1);
        EXPECT_EQ(WorldManager::getStageStarsNum(), -1);
        EXPECT_FALSE(WorldManager::SaveStarData({1}, 1, 1));
    }
}

TEST_F(WorldManagerTest, StageDataIsTheWorldsTableOrTheTimeAttackRecord) {
    // Also in mode order. Addresses are compared, so the getter must hand out the table itself and
    // not a copy.
    const std::vector<const stagetable::Table*> tables = {&StageData::data,
                                                          &DifficultStageData::data,
                                                          &Event1StageData::data0,
                                                          &SundayEventStageData::data,
                                                          &MondayEventStageData::data,
                                                          &TuesdayEventStageData::data,
                                                          &WednesdayEventStageData::data,
                                                          &ThursdayEventStageData::data,
                                                          &FridayEventStageData::data};
    for (int mode = 0; mode <= 8; ++mode) {
        SetMode(mode);
        EXPECT_EQ(WorldManager::GetStageData(), tables[mode]) << mode;
    }
    WorldManager::worldMode = M::Event1;
    // The event world has several tables and EventDataNo picks one. Number 3 selects data3, which
    // raises the total from 30 to 50.
    Event1StageData::EventDataNo = 3;
    EXPECT_EQ(WorldManager::GetStageData(), &Event1StageData::data3);
    EXPECT_EQ(WorldManager::GetStageTotal(), 50);

    // Records as long as the current table's.
    WorldManager::worldMode = M::Tuesday;
    // The index counts from 0, so 1 is the second of Tuesday's three stages and 3 is just past the
    // end, which answers with an empty string.
    EXPECT_EQ(WorldManager::GetStageData(1, StageData::DataOffset::Time), "5");
    EXPECT_EQ(WorldManager::GetStageData(1, StageData::DataOffset::OpenCard), "45");
    EXPECT_EQ(WorldManager::GetStageData(3, StageData::DataOffset::Time), "");
    WorldManager::worldMode = M::Normal;
    // Index 49 is the last of the normal world's fifty stages.
    EXPECT_EQ(WorldManager::GetStageData(49, StageData::DataOffset::Field7Num), "7");

    // The time attack hands out its single record in every world.
    StageData::EndlessEventFlag(true);
    for (int mode = 0; mode <= 8; ++mode) {
        SetMode(mode);
        EXPECT_EQ(WorldManager::GetStageData(), &StageData::endlessEventStageData);
    }
    WorldManager::worldMode = M::Normal;
    EXPECT_EQ(WorldManager::GetStageData(0, StageData::DataOffset::Time), "20");
    // This field of the time-attack record is a run of 25 zero characters, one string and not a
    // number.
    EXPECT_EQ(WorldManager::GetStageData(0, StageData::DataOffset::Star3TargetTime),
              std::string(25, '0'));
    // Cleared so that the count below covers just the next two lookups: one for a field the single
    // record can't answer, one for a stage index past it. Each returns an empty string and logs
    // once.
    rt->log().Clear();
    EXPECT_EQ(WorldManager::GetStageData(0, StageData::DataOffset::Star2TargetTime), "");
    EXPECT_EQ(WorldManager::GetStageData(1, StageData::DataOffset::Time), "");
    EXPECT_EQ(rt->log().Count("endlessEventStageData: no record"), 2);
}

TEST_F(WorldManagerTest, TimeAttackRule) {
    StageData::stageNumber = 12;
    StageData::EndlessEventFlag(true);
    EXPECT_TRUE(StageData::NotUpdateFlag);
    // The stored stage is still 12, but while the time attack holds the getter answers 1.
    EXPECT_EQ(WorldManager::GetStageNumber(), 1);
    save->data.stageStars = {3, 2};
    // The call reports success yet leaves the list alone, so true does not mean that stars were
    // stored.
    EXPECT_TRUE(WorldManager::SaveStarData({1, 1, 1}, 3, 1));
    EXPECT_EQ(save->data.stageStars, (std::vector<int>{3, 2}));

    // In the difficult world the rule never holds, and the setters force NotUpdateFlag.
    WorldManager::worldMode = M::Difficult;
    DifficultStageData::stageNumber = 4;
    // NotUpdateFlag is still set from the normal world, but here the getter gives the stored 4 and
    // not 1.
    EXPECT_EQ(WorldManager::GetStageNumber(), 4);
    // Clearing works for endlessEventFlag itself, while NotUpdateFlag stays true because the
    // difficult world is current.
    StageData::EndlessEventFlag(false);
    EXPECT_FALSE(StageData::endlessEventFlag);
    EXPECT_TRUE(StageData::NotUpdateFlag);
    EXPECT_FALSE(StageData::EventTicketFlag());
}

TEST_F(WorldManagerTest, WorldSwitchFlags) {
    Event1StageData::stageNumber = 5;
    // A switch does three things: it remembers the world being left, sets the map flags for the
    // new one and asks for the stage map scene.
    WorldManager::SetWorld(M::Event1);
    EXPECT_EQ(WorldManager::worldMode, M::Event1);
    EXPECT_EQ(WorldManager::prevWorldMode, M::Normal);
    EXPECT_TRUE(StageData::oldMapEventFlag);
    EXPECT_TRUE(StageData::NotUpdateFlag);
    EXPECT_TRUE(StageData::OldMapFlag);
    EXPECT_EQ(WorldManager::GetStageNumber(), 5);  // no time attack in the event world
    EXPECT_EQ(loads, std::vector<std::string>{"StageSelect000"});

    // Going back is itself a switch, so the two worlds trade places and the event world becomes
    // the previous one. It also requests the map again, which is why three loads are counted after
    // the next SetWorld.
    WorldManager::SetPrevWorld();
    EXPECT_EQ(WorldManager::worldMode, M::Normal);
    EXPECT_EQ(WorldManager::prevWorldMode, M::Event1);
    EXPECT_FALSE(StageData::oldMapEventFlag);
    EXPECT_FALSE(StageData::NotUpdateFlag);
    EXPECT_FALSE(StageData::OldMapFlag);

    // Switching to the current world still remembers it and reloads the map.
    WorldManager::SetWorld(M::Normal);
    EXPECT_EQ(WorldManager::prevWorldMode, M::Normal);
    EXPECT_EQ(loads.size(), 3u);

    // Leaving the difficult world leaves NotUpdateFlag set: the new world sees a time attack
    // until the flag is next cleared outside the difficult world.
    WorldManager::SetWorld(M::Difficult);
    WorldManager::SetWorld(M::Normal);
    EXPECT_EQ(WorldManager::prevWorldMode, M::Difficult);
    EXPECT_TRUE(StageData::NotUpdateFlag);
    // The stored stage is 9, but with NotUpdateFlag left over the getter answers 1. Clearing the
    // time attack in the normal world brings the 9 back, since the stored value was never changed.
    StageData::stageNumber = 9;
    EXPECT_EQ(WorldManager::GetStageNumber(), 1);
    StageData::EndlessEventFlag(false);
    EXPECT_EQ(WorldManager::GetStageNumber(), 9);
}

TEST_F(WorldManagerTest, StarListsCountsAndSums) {
    save->data.stageStars = {3, 2, 1};
    save->stageStarsData.difficult = {1, 1};
    save->stageStarsData.eventStage1 = {2};
    save->stageStarsData.thursday = {3, 3, 0, 1};
    // The getter returns the address of the record's own list, so changes made through the pointer
    // change the record.
    EXPECT_EQ(WorldManager::GetStageStars(), &save->data.stageStars);
    EXPECT_EQ(WorldManager::GetStageStarsCount(), 3);
    EXPECT_EQ(WorldManager::getStageStarsNum(), 6);
    EXPECT_EQ(WorldManager::getStageStarsNumAll(), 6);
    // Length first, then sum, by mode value. Thursday's {3, 3, 0, 1} gives 4 and 7: a stage with
    // no stars still counts towards the length.
    const std::vector<std::pair<int, int>> countAndSum = {{3, 6}, {2, 2}, {1, 2}, {0, 0}, {0, 0},
                                                          {0, 0}, {0, 0}, {4, 7}, {0, 0}};
    for (int mode = 0; mode <= 8; ++mode) {
        EXPECT_EQ(WorldManager::GetStageStarsCount(static_cast<M>(mode)), countAndSum[mode].first);
        EXPECT_EQ(WorldManager::getStageStarsNum(static_cast<M>(mode)), countAndSum[mode].second);
        SetMode(mode);
        EXPECT_EQ(WorldManager::GetStageStars(), save->StarList(mode));
        EXPECT_EQ(WorldManager::getStageStarsNum(), countAndSum[mode].second);
        EXPECT_EQ(WorldManager::getStageStarsNumAll(), 6);  // always the normal world's
    }
    // An unknown world answers -1, which keeps it apart from a known world with an empty list,
    // which answers 0.
    EXPECT_EQ(WorldManager::GetStageStarsCount(static_cast<M>(9)), -1);
    EXPECT_EQ(WorldManager::getStageStarsNum(static_cast<M>(9)), -1);

    // The record's star total and level come from the world state once it is wired in.
    WorldManager::InstallRecordHooks();
    EXPECT_EQ(SaveData::hooks.stageStarsNumAll(), 6);
    // Hooks are shared by the whole process, so the test takes its own out again.
    SaveData::ResetHooks();
}

TEST_F(WorldManagerTest, SaveStarDataKeepsTheCallersList) {
    WorldManager::worldMode = M::Wednesday;
    save->stageStarsData.wednesday = {1, 2};
    // The world's own list handed back in is kept, not emptied first.
    std::vector<int>* own = WorldManager::GetStageStars();
    // own points into the record, so this already changes the stored list. The call after it then
    // passes the same vector as source and target; clearing the target before copying would lose
    // all three values.
    own->push_back(3);
    EXPECT_TRUE(WorldManager::SaveStarData(*own, 3, 3));
    EXPECT_EQ(save->stageStarsData.wednesday, (std::vector<int>{1, 2, 3}));
    // Another list replaces it; the caller's list stays as it was.
    std::vector<int> mine = {2, 2, 2, 2};
    EXPECT_TRUE(WorldManager::SaveStarData(mine, 4, 2));
    EXPECT_EQ(save->stageStarsData.wednesday, mine);
    // Changing the caller's list afterwards must not reach the record, which shows that the values
    // were copied.
    mine[0] = 0;
    EXPECT_EQ(save->stageStarsData.wednesday[0], 2);
}

TEST_F(WorldManagerTest, SetStageSelectUsesListLengthsLessOne) {
    save->data.stageStars = {3, 3, 3};
    save->stageStarsData.difficult = {1};
    // Three stars entries give stage 2, one entry gives 0, and the empty event list gives -1. Only
    // the normal, difficult and event worlds are set from their lists.
    WorldManager::SetStageSelect();
    EXPECT_EQ(StageData::stageNumber, 2);
    EXPECT_EQ(DifficultStageData::stageNumber, 0);
    EXPECT_EQ(Event1StageData::stageNumber, -1);
    EXPECT_EQ(MondayEventStageData::stageNumber, -1);  // other worlds untouched
}

TEST_F(WorldManagerTest, DeveloperDevice) {
    Global::deviceId = "dev-1";
    save->data.stageStars = {3};
    WorldManager::InitDebugDevice();  // empty list: nothing changes
    EXPECT_FALSE(WorldManager::DebugUser);
    EXPECT_EQ(save->data.stageStars, std::vector<int>{3});

    // "DEV-1" differs from the device id in case alone and must not match.
    WorldManager::debugDeviceIdList = {"dev-0", "DEV-1"};
    WorldManager::InitDebugDevice();  // ordinal comparison
    EXPECT_FALSE(WorldManager::DebugUser);

    WorldManager::debugDeviceIdList.push_back("dev-1");
    // A match does more than set the flag: it overwrites the normal world's stars with fifty ones
    // and sets the lock stage and chance points. The single 3 stored before is gone.
    WorldManager::InitDebugDevice();
    EXPECT_TRUE(WorldManager::DebugUser);
    EXPECT_EQ(save->data.stageStars, std::vector<int>(50, 1));
    EXPECT_EQ(save->data.playLockStage, 10000);
    EXPECT_EQ(save->data.chancePoint, 1000);

    Global::deviceId = "other";
    // The flag is worked out anew on each call, so a device id that is not in the list turns it
    // off again.
    WorldManager::InitDebugDevice();
    EXPECT_FALSE(WorldManager::DebugUser);
    Global::deviceId.clear();
}

// A plain TEST with its own runtime, because the fixture would create a player record. Without one
// the star list is null, counts and sums are 0 and not the -1 of an unknown world, and saving
// fails.
TEST(WorldManagerWithoutRecord, AnswersWithoutAPlayerRecord) {
    engine::Runtime rt;
    EXPECT_EQ(WorldManager::GetStageStars(), nullptr);
    EXPECT_EQ(WorldManager::GetStageStarsCount(), 0);
    EXPECT_EQ(WorldManager::getStageStarsNum(), 0);
    EXPECT_EQ(WorldManager::getStageStarsNumAll(), 0);
    EXPECT_FALSE(WorldManager::SaveStarData({1}, 1, 1));
    // Neither call may touch the absent record. SetStageSelect still writes: a count of 0 less one
    // moves the normal world's stage from its starting 1 to -1.
    WorldManager::LoadStageData();
    WorldManager::SetStageSelect();
    EXPECT_EQ(StageData::stageNumber, -1);
}

TEST_F(WorldManagerTest, StarSumsAreHeldAtTheIntRange) {
    // The first two values alone exceed the int range, and signed overflow is undefined in C++, so
    // the sum has to stop at INT_MAX and stay there when the 3 is added.
    save->data.stageStars = {INT_MAX, INT_MAX, 3};
    EXPECT_EQ(WorldManager::getStageStarsNumAll(), INT_MAX);
    EXPECT_EQ(WorldManager::getStageStarsNum(M::Normal), INT_MAX);
    save->SetLevelFromStar(false);  // from the held sum, no overflow
    EXPECT_GE(save->data.level, 1);
}

}  // namespace
