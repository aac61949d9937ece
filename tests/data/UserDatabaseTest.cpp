/*
 * Exercises ORMAccess against a real user database file: items, stages, scores, missions and the
 * plain record rows. The fixture starts the player objects and takes the ORMAccess from them; a
 * test then writes through it and reads back through its own getters, or through a second
 * connection when the file itself is to be checked. Failures are followed by counting log lines.
 * The last test takes the database manager away to pin down what each call answers without one,
 * then puts it back.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "lib/Global.h"

namespace {

using Category = ORMAccess::CategoryType;
using UseFlag = ORMAccess::UseFlagType;

class UserDatabaseTest : public datatest::DataTest {
protected:
    // Taken from objects once in SetUp; it does not follow when a test assigns objects anew.
    ORMAccess* db = nullptr;

    // Start() has to run before objects.oRMAccess is read. The assertion stops a test here rather
    // than letting it run with a null pointer or without a database.
    void SetUp() override {
        DataTest::SetUp();
        Start();
        db = objects.oRMAccess;
        ASSERT_TRUE(db && db->HasDatabase());
    }
    // Opens a connection of its own on the user file, so a check made through it does not depend
    // on the getters under test.
    std::unique_ptr<orm::Connection> Look() { return Inspect(UserFile()); }

    // Joins one part per day with '&', without a leading separator: MonthText(2) gives
    // "1_0_0&2_0_0". The day number inside each part lets a test see which part landed on which
    // day.
    static std::string MonthText(int parts) {
        std::string s;
        for (int i = 1; i <= parts; ++i) s += (i > 1 ? "&" : "") + std::to_string(i) + "_0_0";
        return s;
    }
};

// state01 counts the draws and state02 marks an item as not yet seen. UpdateCollection returns
// true for the draw that creates the row and false for a repeat.
TEST_F(UserDatabaseTest, PrizeCollectionCountsDrawsAndMarksSeen) {
    EXPECT_TRUE(db->UpdateCollection(7));
    auto rows = db->GetDataItemList(Category::Cat);
    ASSERT_EQ(rows.size(), 1u);
    const Tbl_User_Item& r = rows[0];
    EXPECT_EQ(r.category_id, 1);
    EXPECT_EQ(r.item_id, 7);
    EXPECT_EQ(r.use_flag, 0);
    EXPECT_EQ(r.name, std::optional<std::string>(""));
    EXPECT_EQ(r.state01, 1);
    EXPECT_EQ(r.state02, 1);
    EXPECT_EQ(r.state03 + r.state04 + r.state05 + r.state06 + r.state07 + r.state08 + r.state09 +
                  r.state10,
              0);

    EXPECT_FALSE(db->UpdateCollection(7));
    EXPECT_EQ(db->GetDataItemList(Category::Cat)[0].state01, 2);
    // False means the row was already there: its new mark is cleared and no second row is added,
    // so the collection still counts one.
    EXPECT_FALSE(db->UpdateNewCollection(7));
    EXPECT_EQ(db->GetDataItemList(Category::Cat)[0].state02, 0);
    EXPECT_EQ(db->GetCollectionNum(), 1);

    EXPECT_TRUE(db->UpdateNewCollection(9));  // never drawn: inserted as a first draw
    // The overload with an item id returns an optional that is empty when no row matches, whereas
    // the one with the category alone returns a plain list.
    auto nine = db->GetDataItemList(Category::Cat, 9);
    ASSERT_TRUE(nine.has_value());
    EXPECT_EQ((*nine)[0].state01, 1);
    EXPECT_EQ((*nine)[0].state02, 1);
    EXPECT_FALSE(db->GetDataItemList(Category::Cat, 10).has_value());
}

TEST_F(UserDatabaseTest, ItemsByCategoryAndUseFlag) {
    EXPECT_EQ(db->GetDataItemOneId(Category::Toy, UseFlag::Get), -1);
    EXPECT_EQ(db->GetDataItemRandomOneId(Category::Toy, UseFlag::Get), -1);
    EXPECT_FALSE(db->GetDataItemOne(Category::Toy, UseFlag::Get).has_value());

    // The numbers after the item id fill state01 to state10 in order, so 100 goes to state03,
    // which serves as the row's identity in later lookups. The call returns the item id.
    EXPECT_EQ(db->InsertDataItem(Category::Toy, 5, 1, 2, 100, 4, 5, 6, 7, 8, 9, 10, UseFlag::Get),
              5);
    // Asked while 5 is the single Toy row with this flag, so the random pick has one possible
    // answer. After the inserts below it could differ from run to run.
    EXPECT_EQ(db->GetDataItemRandomOneId(Category::Toy, UseFlag::Get), 5);
    // Item 3 goes in after item 5, so the ascending order expected below cannot come from
    // insertion order.
    db->InsertDataItem(Category::Toy, 3, 0, 0, 101, 0, 0, 0, 0, 0, 0, 0, UseFlag::Get);
    db->InsertDataItem(Category::Toy, 4, 0, 0, 102, 0, 0, 0, 0, 0, 0, 0, UseFlag::Waiting);
    db->InsertDataItem(Category::Food, 1, 0, 0, 103, 0, 0, 0, 0, 0, 0, 0, UseFlag::Get);

    // Negative use flags are written into the statement with their sign.
    auto got = db->GetDataItemList(Category::Toy, UseFlag::Get);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].item_id, 3);
    EXPECT_EQ(got[1].item_id, 5);
    EXPECT_EQ(db->GetDataItemOneId(Category::Toy, UseFlag::Get), 3);
    EXPECT_EQ(db->GetDataItemOne(Category::Toy, UseFlag::Waiting)->item_id, 4);
    EXPECT_EQ(db->GetDataItemList(Category::Toy).size(), 3u);

    // This lookup needs category, item id and identity to match; with identity 999 the same item
    // is not found.
    auto five = db->GetDataItemOne(Category::Toy, 5, 100);
    ASSERT_TRUE(five.has_value());
    EXPECT_EQ(five->use_flag, -1);
    EXPECT_EQ(five->state01, 1);
    EXPECT_EQ(five->state03, 100);
    EXPECT_EQ(five->state10, 10);
    EXPECT_FALSE(db->GetDataItemOne(Category::Toy, 5, 999).has_value());

    auto all = db->GetCollection();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].category_id, static_cast<int>(Category::Toy));
    EXPECT_EQ(all[3].category_id, static_cast<int>(Category::Food));
    db->DeleteUserItem();
    EXPECT_EQ(db->GetCollectionNum(), 0);
}

TEST_F(UserDatabaseTest, ItemWritersAddressCategoryItemAndIdentity) {
    // Two rows share category and item id and differ in identity alone. Row 8 is the control: a
    // writer that left identity out of its condition would change it too.
    db->InsertDataItem(Category::Bed, 2, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, UseFlag::Get);
    db->InsertDataItem(Category::Bed, 2, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, UseFlag::Get);
    // Reads the row afresh on each call and dereferences without a check, so the identity passed
    // must exist.
    auto item = [&](int identity) { return *db->GetDataItemOne(Category::Bed, 2, identity); };

    // The quote would end a text literal if the name were pasted into the statement; it has to
    // come back character for character.
    db->UpdateName(Category::Bed, 2, 7, "ベッド'); --");
    EXPECT_EQ(item(7).name, std::optional<std::string>("ベッド'); --"));
    EXPECT_EQ(item(8).name, std::optional<std::string>(""));

    db->UpdateDataItem(Category::Bed, 2, 7, UseFlag::Sell);
    EXPECT_EQ(item(7).use_flag, -5);
    // The overloads write different columns: this one sets the flag and state05, the one with
    // three numbers sets the flag, state01, state02 and state05, and the short one above is
    // checked for the flag.
    db->UpdateDataItem(Category::Bed, 2, 7, UseFlag::Coupling, ORMAccess::State05Type::LastUse);
    EXPECT_EQ(item(7).use_flag, -3);
    EXPECT_EQ(item(7).state05, 2);
    db->UpdateDataItem(Category::Bed, 2, 7, UseFlag::Waiting, 11, 12, 13);
    EXPECT_EQ(item(7).state01, 11);
    EXPECT_EQ(item(7).state02, 12);
    EXPECT_EQ(item(7).state05, 13);

    // The position goes into the integer columns state01 and state02. Rounding down would turn
    // -2.7 into -3, so the negative coordinate is what tells truncation apart.
    db->UpdatePosition(Category::Bed, 2, 7, {3.9f, -2.7f}, ORMAccess::State05Type::Use);
    EXPECT_EQ(item(7).state01, 3);  // truncated toward zero
    EXPECT_EQ(item(7).state02, -2);
    EXPECT_EQ(item(7).state05, 1);
    // Rest time shares state05 with the use type written just before, so 30 replaces the 1. Code
    // that reads state05 has to know which of the two was written last.
    db->UpdateRestTime(Category::Bed, 2, 7, 30, UseFlag::CouplingEnd);
    EXPECT_EQ(item(7).state05, 30);
    EXPECT_EQ(item(7).use_flag, -4);
    db->UpdateSkillRestTime(Category::Bed, 2, 7, 45);
    EXPECT_EQ(item(7).state06, 45);
    db->UnlockSkill(Category::Bed, 2, 7);
    EXPECT_EQ(item(7).state07, 1);
    EXPECT_EQ(item(8).state07, 0);
}

TEST_F(UserDatabaseTest, StateColumnsAreRangeChecked) {
    db->InsertDataItem(Category::Bed, 2, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, UseFlag::Get);
    // AddDataState adds to the column and returns the new total: 0 + 5 = 5, then 5 + 2 = 7. A
    // missing row answers -1, so a caller cannot tell that from a total of -1.
    EXPECT_EQ(db->AddDataState(Category::Bed, 2, 7, 4, 5), 5);
    EXPECT_EQ(db->AddDataState(Category::Bed, 2, 7, 4, 2), 7);
    EXPECT_EQ(db->AddDataState(Category::Bed, 2, 7, 10, 3), 3);   // "state10"
    EXPECT_EQ(db->AddDataState(Category::Bed, 2, 99, 4, 1), -1);  // no such row
    db->UpdateDataState(Category::Bed, 2, 7, 9, 42);
    EXPECT_EQ(db->GetDataItemOne(Category::Bed, 2, 7)->state09, 42);

    // The valid columns are 1 to 10, so 0 and 11 sit just outside both ends.
    for (int bad : {0, -1, 11}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(db->AddDataState(Category::Bed, 2, 7, bad, 1), -1);
        db->UpdateDataState(Category::Bed, 2, 7, bad, 1);
    }
    // Three bad numbers times two calls, one adding and one updating, make six log lines.
    EXPECT_EQ(LogCount("no state column"), 6);
    EXPECT_EQ(db->GetDataItemOne(Category::Bed, 2, 7)->state04, 7);
}

TEST_F(UserDatabaseTest, StageRowsAreUpsertedAndReadInStageOrder) {
    db->UpdateStage(0, 3, 2);
    // The second write to the same type and stage replaces the value; the list must still hold one
    // row.
    db->UpdateStage(0, 3, 3);
    auto rows = db->GetStageList(0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Stage_Data, 3);
    EXPECT_EQ(db->GetStage(0, 3).Stage_Data, 3);
    // A missing stage is answered with a row whose Stage_Id is 0, not with an empty optional, so
    // callers have to test the id.
    EXPECT_EQ(db->GetStage(0, 4).Stage_Id, 0);

    // Stage 3 is already stored, so the rows arrive as 3, 1, 2 and must be read as 1, 2, 3. The
    // row of type 1 reuses stage id 1 to show that the types are kept apart.
    db->UpdateStage(0, 1, 1);
    db->UpdateStage(0, 2, 2);
    db->UpdateStage(1, 1, 3);
    auto normal = db->GetStageList(0);
    ASSERT_EQ(normal.size(), 3u);
    EXPECT_EQ(normal[0].Stage_Id, 1);
    EXPECT_EQ(normal[1].Stage_Id, 2);
    EXPECT_EQ(normal[2].Stage_Id, 3);

    db->DeleteStageType(1);
    EXPECT_TRUE(db->GetStageList(1).empty());
    EXPECT_EQ(db->GetStageList(0).size(), 3u);
    db->DeleteStage();
    EXPECT_TRUE(db->GetStageList(0).empty());
}

TEST_F(UserDatabaseTest, ScoresCarryNameCountryAndTime) {
    // UpdateDataScore takes just the points; name and country come from the save record and
    // Global, so both must be set before the call.
    objects.saveData->data.userName = "たろう";
    Global::country = "JP";
    // The best score is written second, so the 30, 20, 10 order read back can come neither from
    // insertion order nor from its reverse.
    db->UpdateDataScore(10);
    db->UpdateDataScore(30);
    db->UpdateDataScore(20);
    auto scores = objects.saveData->GetScore();
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].Score, 30);
    EXPECT_EQ(scores[2].Score, 10);
    EXPECT_EQ(scores[0].Name, std::optional<std::string>("たろう"));
    EXPECT_EQ(scores[0].CountryCode, std::optional<std::string>("JP"));
    ASSERT_TRUE(scores[0].InsertTime.has_value());
    EXPECT_EQ(scores[0].InsertTime->size(), 19u);  // yyyy-MM-dd HH:mm:ss
    EXPECT_EQ((*scores[0].InsertTime)[4], '-');
    EXPECT_EQ((*scores[0].InsertTime)[13], ':');
}

TEST_F(UserDatabaseTest, DailyMissionTablesAreCreatedOnceAtWake) {
    // Nothing in this test creates the tables: the start in SetUp has already done it.
    EXPECT_TRUE(db->CheckMstMissionTable());
    EXPECT_TRUE(db->CheckDailyMissionTable());
    auto look = Look();
    EXPECT_EQ(
        datatest::Scalar(*look, "select count(*) from pragma_table_info('Tbl_Daily_Mission')"), 65);
    EXPECT_EQ(datatest::Scalar(*look, "select count(*) from pragma_table_info('Mst_Mission')"), 17);

    Restart();  // the next start finds the tables and creates nothing
    // db still holds the pointer from the first start, so what follows looks at the log and not at
    // db.
    objects = BuildPlayerDataObjects();
    EXPECT_EQ(LogCount("failed"), 0);
}

TEST_F(UserDatabaseTest, MonthOfMissionsNeedsThirtyOneDaysAndIsStoredOnce) {
    // Thirty parts are one short of a full month, and a missing text counts as no month at all;
    // both are refused before a row exists.
    EXPECT_FALSE(db->UpdateDailyMissionLast({2024, 5, MonthText(30)}));
    EXPECT_FALSE(db->UpdateDailyMissionLast({2024, 5, std::nullopt}));
    EXPECT_FALSE(db->GetDailyMission(2024, 5).has_value());

    // Thirty-one is a minimum, not an exact length: with 32 parts the month is accepted and day 31
    // still gets part 31.
    ASSERT_TRUE(db->UpdateDailyMissionLast({2024, 5, MonthText(32)}));
    auto month = db->GetDailyMission(2024, 5);
    ASSERT_TRUE(month.has_value());
    EXPECT_EQ(month->day1Data, std::optional<std::string>("1_0_0"));
    EXPECT_EQ(month->day31Data, std::optional<std::string>("31_0_0"));
    EXPECT_EQ(month->DayData(15), std::optional<std::string>("15_0_0"));
    for (int d = 1; d <= 31; ++d) EXPECT_FALSE(month->DayClear(d).has_value()) << d;

    // A second visit of the same month stores nothing and keeps the clear marks.
    db->UpdateDailyMissionClear(2024, 5, 3, "010");
    // The result tells whether a row was stored, so false here means the month already exists.
    EXPECT_FALSE(db->UpdateDailyMissionLast({2024, 5, MonthText(31)}));
    EXPECT_EQ(datatest::Scalar(*Look(), "select count(*) from Tbl_Daily_Mission"), 1);
    EXPECT_EQ(db->GetDailyMissionClear(2024, 5, 3), "010");

    ASSERT_TRUE(db->UpdateDailyMissionLast({2024, 6, MonthText(31)}));
    EXPECT_EQ(db->GetDailyMissionLast()->month, 6);
}

TEST_F(UserDatabaseTest, ClearMarksOfADay) {
    // Without a month row the answers are "000" and "0", the same as for a day never cleared, so
    // callers cannot tell the two cases apart.
    EXPECT_EQ(db->GetDailyMissionClear(2024, 5, 3), "000");  // no month row
    EXPECT_EQ(db->GetDailyMissionClearNum(2024, 5, 3), "0");
    db->UpdateDailyMissionClear(2024, 5, 3, "100");  // no month row: nothing changes
    EXPECT_EQ(datatest::Scalar(*Look(), "select count(*) from Tbl_Daily_Mission"), 0);

    ASSERT_TRUE(db->UpdateDailyMissionLast({2024, 5, MonthText(31)}));
    EXPECT_EQ(db->GetDailyMissionClear(2024, 5, 3), "000");  // never cleared
    db->UpdateDailyMissionClear(2024, 5, 3, "010");
    EXPECT_EQ(db->GetDailyMissionClear(2024, 5, 3), "010");
    EXPECT_EQ(db->GetDailyMissionClearNum(2024, 5, 3), "1");
    db->UpdateDailyMissionClear(2024, 5, 31, "1111");
    // The count stops after three marks, so "1111" gives 3. A shorter text is counted as far as it
    // goes, as "1" shows below.
    EXPECT_EQ(db->GetDailyMissionClearNum(2024, 5, 31), "3");  // first three marks only
    db->UpdateDailyMissionClear(2024, 5, 1, "1");
    EXPECT_EQ(db->GetDailyMissionClearNum(2024, 5, 1), "1");
    db->UpdateDailyMissionClear(2024, 5, 2, "");
    EXPECT_EQ(db->GetDailyMissionClear(2024, 5, 2), "000");

    // Days run from 1 to 31. Outside that the readers give their defaults and the writer does
    // nothing, each leaving a log line: three days times three calls make nine.
    for (int day : {0, 32, -1}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(db->GetDailyMissionClear(2024, 5, day), "000");
        EXPECT_EQ(db->GetDailyMissionClearNum(2024, 5, day), "0");
        db->UpdateDailyMissionClear(2024, 5, day, "111");
    }
    EXPECT_EQ(LogCount("no day"), 9);
}

TEST_F(UserDatabaseTest, MissionDefinitionsAreReplacedAllOrNothing) {
    // Sets just a few fields; goal goes into mission, which lets a test tell definitions apart by
    // value as well as by id.
    auto mission = [](int id, int goal) {
        Mst_Mission m;
        m.id = id;
        m.rank = 4;
        m.cpu_1_rank = 1;
        m.game = 3;
        m.mission = goal;
        m.r_sequence = 1;
        return m;
    };
    ASSERT_TRUE(db->UpdateMst_Mission({{mission(1, 5), mission(2, 13)}}));
    auto two = db->GetMstMission(2);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->mission, 13);
    EXPECT_EQ(two->rank, 4);
    EXPECT_EQ(two->r_sequence, 1);

    // A repeated id is rejected: the old definitions stay whole and the failure is told.
    EXPECT_FALSE(db->UpdateMst_Mission({{mission(7, 1), mission(8, 2), mission(7, 3)}}));
    // The repeat of id 7 comes last in the batch, after the old rows would have been removed and 7
    // and 8 added. Finding 1 still there and 7 absent shows that the whole replacement was undone.
    EXPECT_EQ(LogCount("UpdateMst_Mission failed"), 1);
    EXPECT_TRUE(db->GetMstMission(1).has_value());
    EXPECT_FALSE(db->GetMstMission(7).has_value());
    EXPECT_EQ(datatest::Scalar(*Look(), "select count(*) from Mst_Mission"), 2);

    // An empty list is a valid replacement: it succeeds and leaves no definitions.
    ASSERT_TRUE(db->UpdateMst_Mission({}));
    EXPECT_FALSE(db->GetMstMission(1).has_value());
}

TEST_F(UserDatabaseTest, RecordRowReaders) {
    // Id 5 is inserted before id 2, so finding 2 first shows that rows come back in id order.
    db->InsertDataInt2(5, 50);
    db->InsertDataInt2(2, 20);
    db->UpdateDataInt2(2, 21);
    db->InsertDataStr2(1, std::string("name"));
    // A null text is still a stored row and counts in the list. Read by id, its Data looks the
    // same as that of a missing row, such as id 4 below.
    db->InsertDataStr2(0, std::nullopt);
    auto ints = db->GetDataInt();
    ASSERT_EQ(ints.size(), 2u);
    EXPECT_EQ(ints[0].Id, 2);
    EXPECT_EQ(ints[0].Data, 21);
    EXPECT_EQ(db->GetDataInt(5).Data, 50);
    EXPECT_EQ(db->GetDataInt(6).Id, 0);
    auto strs = db->GetDataStr();
    ASSERT_EQ(strs.size(), 2u);
    EXPECT_FALSE(strs[0].Data.has_value());
    db->UpdateDataStr2(1, std::string("other"));
    EXPECT_EQ(db->GetDataStr(1).Data, std::optional<std::string>("other"));
    EXPECT_FALSE(db->GetDataStr(4).Data.has_value());
}

// Without a database manager every operation answers its no-row result and touches nothing.
TEST_F(UserDatabaseTest, WithoutADatabaseEveryOperationAnswersItsNoRowResult) {
    // Leaves one row in the file, so that the delete attempted further down would have something
    // to remove.
    db->UpdateCollection(3);
    const auto before = std::filesystem::last_write_time(UserFile());
    const auto sizeBefore = std::filesystem::file_size(UserFile());
    db->dbManager = nullptr;
    // Clears what the normal start logged, so the count of "failed" at the end covers just the
    // calls without a manager.
    rt->log().Clear();

    EXPECT_TRUE(db->GetDataInt().empty());
    EXPECT_TRUE(db->GetDataStr().empty());
    EXPECT_EQ(db->GetDataInt(1).Id, 0);
    EXPECT_FALSE(db->GetDataStr(1).Data.has_value());
    db->UpdateDataInt2(1, 1);
    db->InsertDataInt2(1, 1);
    db->UpdateDataStr2(1, std::string("x"));
    db->InsertDataStr2(1, std::string("x"));
    EXPECT_TRUE(db->GetStageList(0).empty());
    EXPECT_EQ(db->GetStage(0, 1).Stage_Id, 0);
    db->UpdateStage(0, 1, 3);
    db->DeleteStage();
    db->DeleteStageType(0);
    EXPECT_TRUE(db->GetDataScore().empty());
    db->UpdateDataScore(5);
    EXPECT_FALSE(db->UpdateCollection(3));
    EXPECT_FALSE(db->UpdateNewCollection(3));
    EXPECT_TRUE(db->GetCollection().empty());
    EXPECT_EQ(db->GetCollectionNum(), 0);
    EXPECT_TRUE(db->GetDataItemList(Category::Cat).empty());
    EXPECT_TRUE(db->GetDataItemList(Category::Cat, UseFlag::Cage1).empty());
    EXPECT_FALSE(db->GetDataItemList(Category::Cat, 3).has_value());
    EXPECT_EQ(db->GetDataItemOneId(Category::Cat, UseFlag::Cage1), -1);
    EXPECT_EQ(db->GetDataItemRandomOneId(Category::Cat, UseFlag::Cage1), -1);
    EXPECT_FALSE(db->GetDataItemOne(Category::Cat, UseFlag::Cage1).has_value());
    EXPECT_FALSE(db->GetDataItemOne(Category::Cat, 3, 0).has_value());
    EXPECT_EQ(db->InsertDataItem(Category::Cat, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, UseFlag::Get), -1);
    db->UpdateName(Category::Cat, 3, 0, "n");
    db->UpdateDataItem(Category::Cat, 3, 0, UseFlag::Get);
    db->UpdateDataItem(Category::Cat, 3, 0, UseFlag::Get, ORMAccess::State05Type::Use);
    db->UpdateDataItem(Category::Cat, 3, 0, UseFlag::Get, 1, 2, 3);
    EXPECT_EQ(db->AddDataState(Category::Cat, 3, 0, 1, 1), -1);
    db->UpdateDataState(Category::Cat, 3, 0, 1, 1);
    db->UpdatePosition(Category::Cat, 3, 0, {1, 1}, ORMAccess::State05Type::Use);
    db->UpdateRestTime(Category::Cat, 3, 0, 1, UseFlag::Get);
    db->UpdateSkillRestTime(Category::Cat, 3, 0, 1);
    db->UnlockSkill(Category::Cat, 3, 0);
    db->DeleteUserItem();
    EXPECT_FALSE(db->CheckMstMissionTable());
    EXPECT_FALSE(db->CheckDailyMissionTable());
    db->InsertMstMissionTable();
    db->InsertDailyMissionTable();
    // The same empty list succeeds when there is a database, so false here comes from the missing
    // manager alone. The full 31-day month below is likewise valid input.
    EXPECT_FALSE(db->UpdateMst_Mission({}));
    EXPECT_FALSE(db->GetMstMission(1).has_value());
    EXPECT_FALSE(db->UpdateDailyMissionLast({2024, 1, MonthText(31)}));
    EXPECT_FALSE(db->GetDailyMission(2024, 1).has_value());
    EXPECT_FALSE(db->GetDailyMissionLast().has_value());
    EXPECT_EQ(db->GetDailyMissionClear(2024, 1, 1), "000");
    EXPECT_EQ(db->GetDailyMissionClearNum(2024, 1, 1), "0");
    db->UpdateDailyMissionClear(2024, 1, 1, "111");

    // The size alone would miss a change made in place, so the write time is compared as well.
    EXPECT_EQ(std::filesystem::last_write_time(UserFile()), before);
    EXPECT_EQ(std::filesystem::file_size(UserFile()), sizeBefore);
    EXPECT_EQ(LogCount("failed"), 0);
    // Puts the manager back from the component on userDb. The item drawn at the start is then
    // still counted, although DeleteUserItem was called in between.
    db->dbManager = objects.userDb->GetComponent<orm::DatabaseManager>();
    EXPECT_EQ(db->GetCollectionNum(), 1);
}

}  // namespace
