/*
 * Tests the player's record from memory to its SQLite tables and back, and the texts and rules
 * computed from it. Most cases lay out or fill the user database, start the SaveData component
 * through the fixture, and inspect rows over a separate connection. A restart on the same files
 * stands for the next process, and it shows what was really stored. Integer and boolean fields
 * live in one table by row id, texts and times in another, and stage stars in a third.
 * Preferences, hooks and the Global values are shared across a case, so the order of restarting
 * and filling them matters.
 */
#include <engine/Prefs.h>
#include <engine/Time.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <fstream>

#include "DataTestSupport.h"
#include "data/TextFormat.h"
#include "lib/Global.h"

namespace {

namespace fs = std::filesystem;
using Rec = SaveData::Data;

// The boolean fields and their row ids.
const std::vector<std::pair<int, bool Rec::*>> kBoolRows = {{5, &Rec::muteFlag},
                                                            {6, &Rec::notificationFlag},
                                                            {15, &Rec::muteSEFlag},
                                                            {21, &Rec::sequence},
                                                            {23, &Rec::sequenceOverlap},
                                                            {24, &Rec::revolution},
                                                            {25, &Rec::sequenceRevolution},
                                                            {27, &Rec::includeJoker},
                                                            {28, &Rec::revolutionDeclaration},
                                                            {29, &Rec::suitLockRule},
                                                            {30, &Rec::numberLockRule},
                                                            {31, &Rec::strongLockRule},
                                                            {34, &Rec::eightEnders},
                                                            {35, &Rec::stopOfFours},
                                                            {36, &Rec::backOfJacks},
                                                            {37, &Rec::strengBackOfJacks},
                                                            {39, &Rec::eightRestriction},
                                                            {42, &Rec::toExpel},
                                                            {43, &Rec::reverseTitles},
                                                            {45, &Rec::threeOfTheSpadeRule},
                                                            {46, &Rec::passOfSevens},
                                                            {47, &Rec::sevensNumberOfSheets},
                                                            {48, &Rec::discardForTens},
                                                            {49, &Rec::tensNumberOfSheets},
                                                            {52, &Rec::blindCard},
                                                            {53, &Rec::finishEnders},
                                                            {54, &Rec::passRestriction},
                                                            {64, &Rec::cpuAutoLevel}};

// Adds row-level access to the user database on top of the shared data fixture, so a test can
// compare what is in memory with what is on disk.
class SaveDataTest : public datatest::DataTest {
protected:
    // Passed to each Start; a test that needs a missing or read-only database edits it first.
    PlayerDataSetup setup;

    SaveData& Start() { return DataTest::Start(setup); }
    // Go on with the returned record after this call, as the earlier one belongs to the runtime
    // that was restarted. The files stay, so the new record shows what was saved.
    SaveData& NextStart() {
        Restart();
        return Start();
    }
    // A connection of the test's own. Used as a temporary it closes at the end of the statement,
    // and it sees only committed rows.
    std::unique_ptr<orm::Connection> Look() { return Inspect(UserFile()); }
    int64_t IntRow(int id) {
        return datatest::Scalar(*Look(), "select Data from Tbl_Data_Int where Id = ?", {id});
    }
    // Three outcomes stay distinct: a text, an empty optional for a stored NULL, and "<no row>"
    // when the id is absent.
    Text StrRow(int id) {
        auto row =
            Look()->QueryFirst<Tbl_Data_Str>("select * from Tbl_Data_Str where Id = ?", {id});
        return row ? row->Data : Text("<no row>");
    }

    // A record that differs from the defaults in every field.
    static Rec Changed() {
        // logoutTime is left alone, since a save writes the clock in its place; tests that compare
        // whole records copy the loaded value into the expected one.
        Rec r;
        r.user_id = 1001;
        r.loginTotal = 12;
        r.chancePoint = 9;
        r.totalLoginDay = 30;
        r.continueLoginTotal = 4;
        r.addChance = 2;
        r.diamondPoint = 350;
        r.level = 1;  // derived from the stars at load
        r.playLockStage = 75;
        r.incentiveParam = 101;
        r.stageClearTotal = 3;
        r.stageGameOverTotal = 6;
        r.tapJoyPoints = 8;
        r.newUser = 0;
        r.adUser = 3;
        r.videoAdsDaily = 2;
        r.videoAdsHeartNum = 4;
        r.isPurchase = 1;
        r.sequenceNum = 4;
        r.counterRevolution = 1;
        r.pluralityLockRule = 2;
        r.suitLockRuleNumberOfTimes = 2;
        r.twoRestriction = 0;
        r.jokerRestriction = 2;
        r.threeOfTheSpadeRestriction = 1;
        r.jokerNumberOfSheets = 2;
        r.start = 0;
        r.switchingSeats = 1;
        r.CardExchange = 1;
        r.playerRank = 1;
        r.cpu1Rank = 2;
        r.cpu2Rank = 3;
        r.cpu3Rank = 4;
        r.totalpoint = 77;
        r.cpu1Level = 16;
        r.cpu2Level = 5;
        r.cpu3Level = 6;
        r.dailyGetPoint = 15;
        // Flipping the default, instead of setting a constant, makes each flag differ whichever
        // way it starts.
        for (auto& [id, member] : kBoolRows) r.*member = !(r.*member);
        r.deviceId = "device-1";
        r.userName = "プレイヤー";
        // The fraction tells the two outputs apart: the database row keeps 12345.9, while the
        // cloud text carries 12345.
        r.playTime = 12345.9;
        // A quarter is exact in binary, so the float gives the text 599.25 without rounding
        // digits.
        r.addChanceTimer = 599.25f;
        r.resisteredId = "REG-77";
        return r;
    }
};

// With no database access attached the component still registers itself as the instance and holds
// defaults; only saving fails.
TEST_F(SaveDataTest, FreshRecordAndItsCloudItemText) {
    auto* go = engine::GameObject::Create("SaveData");
    SaveData* save = go->AddComponent<SaveData>();  // no databases at all
    EXPECT_EQ(SaveData::instance.get(), save);
    EXPECT_EQ(save->data, Rec{});
    EXPECT_EQ(save->data.chancePoint, 5);
    EXPECT_EQ(save->data.playLockStage, 35);
    EXPECT_FALSE(save->data.deviceId.has_value());
    // Items are joined by position, counted from 0: item 3 is the 5 chance points and item 19 the
    // sequence number 3. Flags are inverted as in the database, so item 11 is 1 while muteFlag is
    // false.
    EXPECT_EQ(save->JoinUserItems(),
              "0_0_0_5_0_0_0_0_0_0_1_1_1_1_0_0_0_0_0_3_0_0_0_2_0_1_0_1_1_1_1_0_1_0_1_1_0_1_0_1_1_"
              "1_1_1_0_1_0_1_0_1_1_1_2_-1_-1_-1_-1_0_1_1_1_0");
    EXPECT_FALSE(save->Save());
}

// Loading from tables without rows must not disturb the defaults, and the first save must insert
// rows where a later one updates them.
TEST_F(SaveDataTest, EmptyDatabaseGivesDefaultsAndTheFirstSaveInsertsEveryRow) {
    SaveData& save = Start();
    EXPECT_EQ(save.data, Rec{});
    ASSERT_TRUE(save.Save());
    EXPECT_EQ(datatest::Scalar(*Look(), "select count(*) from Tbl_Data_Int"), 66);
    EXPECT_EQ(datatest::Scalar(*Look(), "select count(*) from Tbl_Data_Str"), 6);
    EXPECT_EQ(IntRow(2), 5);
    EXPECT_EQ(IntRow(10), 35);
    EXPECT_EQ(IntRow(56), -1);
    // NULL and not "<no row>": the row exists, only its value is empty.
    EXPECT_FALSE(StrRow(0).has_value());  // absent device id stored as NULL
    EXPECT_EQ(StrRow(1), Text(""));
    EXPECT_EQ(StrRow(2), Text("0"));
}

TEST_F(SaveDataTest, SavedRecordLoadsBackWholeInTheNextProcess) {
    SaveData& save = Start();
    save.data = Changed();
    ASSERT_TRUE(save.Save());
    SaveData& next = NextStart();
    Rec expected = Changed();
    // Taken from the loaded record because the time of the save cannot be known beforehand; the
    // other fields are compared for real.
    expected.logoutTime = next.data.logoutTime;  // the time of the save
    EXPECT_EQ(next.data, expected);
    EXPECT_EQ(StrRow(2), Text("12345.9"));
    EXPECT_EQ(StrRow(3), Text("599.25"));

    // Saving again updates the same rows.
    next.data.diamondPoint = 1;
    ASSERT_TRUE(next.Save());
    // Still 66, so the second save updated rows and inserted none.
    EXPECT_EQ(datatest::Scalar(*Look(), "select count(*) from Tbl_Data_Int"), 66);
    EXPECT_EQ(NextStart().data.diamondPoint, 1);
}

// Pins the stored form, true as 0 and false as 1. Dropping the inversion on both sides would still
// pass a round trip but would misread existing databases, so the rows are checked directly.
TEST_F(SaveDataTest, BooleansAreStoredInverted) {
    SaveData& save = Start();
    for (bool value : {true, false}) {
        SCOPED_TRACE(value);
        for (auto& [id, member] : kBoolRows) save.data.*member = value;
        ASSERT_TRUE(save.Save());
        for (auto& [id, member] : kBoolRows) EXPECT_EQ(IntRow(id), value ? 0 : 1) << "row " << id;
    }
    // Any value other than 0 reads as false and is written back as 1.
    auto c = Look();
    c->Execute("update Tbl_Data_Int set Data = 0 where Id = 5");
    c->Execute("update Tbl_Data_Int set Data = 7 where Id = 6");
    // Closes the test's connection before the restart opens the file again.
    c.reset();
    SaveData& next = NextStart();
    EXPECT_TRUE(next.data.muteFlag);
    EXPECT_FALSE(next.data.notificationFlag);
    ASSERT_TRUE(next.Save());
    EXPECT_EQ(IntRow(6), 1);
}

// Covers a database with only some of the known rows plus ids the record does not use: missing
// rows take defaults and are inserted by the next save, and unknown rows are left untouched.
TEST_F(SaveDataTest, PartialAndForeignRows) {
    LayOutUserDb();
    {
        auto c = Look();
        for (int id = 0; id <= 20; ++id) {
            // Only row 2 gets a telling value. The zeros matter too: row 5 is a flag, so its 0
            // loads as true.
            c->Execute("insert into Tbl_Data_Int values (?, ?)", {id, id == 2 ? 8 : 0});
        }
        c->Execute("insert into Tbl_Data_Int values (70, 123)");
        c->Execute("insert into Tbl_Data_Int values (-1, 456)");
        c->Execute("insert into Tbl_Data_Str values (9, 'foreign')");
    }
    SaveData& save = Start();
    EXPECT_EQ(save.data.chancePoint, 8);
    EXPECT_TRUE(save.data.muteFlag);      // row 5 holds 0
    EXPECT_EQ(save.data.sequenceNum, 3);  // rows 21 on: defaults
    EXPECT_EQ(save.data.CardExchange, 2);
    ASSERT_TRUE(save.Save());
    // The 66 rows of the record plus the foreign ids 70 and -1.
    EXPECT_EQ(datatest::Scalar(*Look(), "select count(*) from Tbl_Data_Int"), 68);
    EXPECT_EQ(IntRow(2), 8);
    EXPECT_EQ(IntRow(22), 3);
    EXPECT_EQ(IntRow(70), 123);
    EXPECT_EQ(IntRow(-1), 456);
    EXPECT_EQ(StrRow(9), Text("foreign"));
}

// Whether the server's copy is owed is read from the record's own rows; a record without them
// (as an older build left it) takes the state from the preferences once, and the preferences
// alone never make an intact record owe the copy again.
TEST_F(SaveDataTest, TheSyncStateWithTheServersCopyStaysWithTheRecord) {
    // The cases pin an order of decision. The record's own row wins: row 1 with key 0 is not owed.
    // Without a row, a record with user id 0 owes the copy whatever the key says. With an id, only
    // a key of 0 means owed; a lost key does not.
    struct Case {
        const char* name;
        int userId;              // 0: the record never had its identity from the server
        std::optional<int> row;  // the record's own row, none in an older build's record
        std::optional<int> key;  // the preferences' key, none when it is lost
        bool owed;
    };
    const Case cases[] = {
        {"an older build's record, merged", 7, std::nullopt, 1, false},
        {"an older build's record, the key lost", 7, std::nullopt, std::nullopt, false},
        {"an older build's record that owed the copy", 7, std::nullopt, 0, true},
        {"a record without identity", 0, std::nullopt, 1, true},
        {"a record without identity, the key lost", 0, std::nullopt, std::nullopt, true},
        {"the row says merged, the key owed", 7, 1, 0, false},
        {"the row says owed, the key merged", 7, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the key left by the previous case, which would otherwise decide a case that
        // expects it lost.
        engine::Prefs::DeleteAll();
        SaveData& save = NextStart();
        save.data.user_id = c.userId;
        save.data.diamondPoint = 321;
        ASSERT_TRUE(save.Save());
        // Removes the sync rows, kept at ids from 1000 up, so the record looks like one from an
        // older build.
        Look()->Execute("delete from Tbl_Data_Int where Id >= 1000");
        if (c.row)
            Look()->Execute("insert into Tbl_Data_Int values (?, ?)",
                            {SaveData::serverCopyMergedRow, *c.row});
        if (c.key) engine::Prefs::SetInt(SaveData::loadUserStatusJewel12Key, *c.key);
        ASSERT_TRUE(engine::Prefs::Save());
        // Forces the next start to read the key from the file and not from memory.
        engine::Prefs::Reset();

        SaveData& next = NextStart();
        EXPECT_EQ(next.data.diamondPoint, 321);  // the record loads whole
        EXPECT_EQ(SaveData::ServerCopyOwed(), c.owed);
        // Noted in the record, it no longer depends on the preferences.
        SaveData::StoreServerCopyState();
        // The row has the opposite sense to the question: 0 stands for owed, 1 for merged.
        EXPECT_EQ(IntRow(SaveData::serverCopyMergedRow), c.owed ? 0 : 1);
        // With the key gone from memory and file, the same answer after a restart can come only
        // from the row.
        engine::Prefs::DeleteAll();
        ASSERT_TRUE(engine::Prefs::Save());
        engine::Prefs::Reset();
        NextStart();
        EXPECT_EQ(SaveData::ServerCopyOwed(), c.owed);
        EXPECT_EQ(SaveData::RefusedCopies(), 0);
    }
    // The count of refused copies is kept with the record too.
    ASSERT_TRUE(SaveData::SetRefusedCopies(2));
    // The count must outlive a restart, not just the call that set it.
    NextStart();
    EXPECT_EQ(SaveData::RefusedCopies(), 2);
}

TEST_F(SaveDataTest, LogoutRowAlwaysHoldsTheTimeOfTheSave) {
    SaveData& save = Start();
    save.data.logoutTime = 42;
    // The two clock readings bracket the save, so the stored time can be checked without knowing
    // it exactly.
    const int64_t before = textformat::LocalTicksNow();
    ASSERT_TRUE(save.Save());
    const int64_t after = textformat::LocalTicksNow();
    auto stored = textformat::ParseInt64(*StrRow(4));
    ASSERT_TRUE(stored.has_value());
    EXPECT_GE(*stored, before);
    EXPECT_LE(*stored, after);
    EXPECT_EQ(save.data.logoutTime, 42);  // memory is not changed by a save
}

TEST_F(SaveDataTest, NumberTextsAreLocaleProof) {
    SaveData& save = Start();
    ASSERT_TRUE(save.Save());
    {
        auto c = Look();
        // Three texts, one complaint: the comma is read as a decimal point, the blanks around
        // 12.75 are ignored, and only 'abc' is refused. That row keeps its default, and the count
        // of 1 below proves that the other two were accepted silently.
        c->Execute("update Tbl_Data_Str set Data = '1234,5' where Id = 2");
        c->Execute("update Tbl_Data_Str set Data = ' 12.75 ' where Id = 3");
        c->Execute("update Tbl_Data_Str set Data = 'abc' where Id = 4");
    }
    SaveData& next = NextStart();
    EXPECT_DOUBLE_EQ(next.data.playTime, 1234.5);
    EXPECT_FLOAT_EQ(next.data.addChanceTimer, 12.75f);
    EXPECT_EQ(next.data.logoutTime, 0);  // kept the default
    EXPECT_EQ(LogCount("is not a number"), 1);

    // A comma locale does not change what is written.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied, because later setlocale calls may overwrite the text behind the pointer.
    std::string keep = old ? old : "C";
    // The second name is tried only if the first is not installed. With neither, the test still
    // runs in the current locale, and the message below says so.
    bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    // Locale-dependent formatting would write this as 0,5.
    next.data.playTime = 0.5;
    ASSERT_TRUE(next.Save());
    // The locale belongs to the whole process, so it is put back before the row is checked.
    std::setlocale(LC_ALL, keep.c_str());
    EXPECT_EQ(StrRow(2), Text("0.5")) << (comma ? "comma locale" : "no comma locale installed");
}

// A save is a single transaction. A trigger breaks it halfway, and then both tables must still
// hold the earlier record while memory keeps the newer values.
TEST_F(SaveDataTest, FailedSaveLeavesTheStoredRecordWhole) {
    SaveData& save = Start();
    save.data = Changed();
    ASSERT_TRUE(save.Save());
    // Read before the failing save, to show later that the logout row did not move either.
    const Text storedTime = StrRow(4);

    // Row 40 refuses to change: the save fails in the middle of the integer rows.
    Look()->Execute(
        "create trigger refuse before update on Tbl_Data_Int when new.Id = 40 "
        "begin select raise(abort, 'injected failure'); end");
    // Changes values on both sides of the failure: row 2 is written before row 40, and the name
    // sits in the other table. Row 2 must end at the stored 9, not at 1.
    Rec changedAgain = Changed();
    changedAgain.chancePoint = 1;
    changedAgain.jokerRestriction = 0;
    changedAgain.userName = "other";
    save.data = changedAgain;
    rt->log().Clear();
    EXPECT_FALSE(save.Save());
    EXPECT_EQ(LogCount("Save failed"), 1);
    EXPECT_EQ(LogCount("injected failure"), 1);
    EXPECT_EQ(save.data, changedAgain);  // memory as it was

    EXPECT_EQ(IntRow(2), 9);  // rows before the failure were rolled back too
    EXPECT_EQ(StrRow(1), Text("プレイヤー"));
    EXPECT_EQ(StrRow(4), storedTime);
    Look()->Execute("drop trigger refuse");
    Rec expected = Changed();
    SaveData& next = NextStart();
    expected.logoutTime = next.data.logoutTime;
    EXPECT_EQ(next.data, expected);
}

// Damaged or unusable user databases: defaults, a clear log line, never a crash.
TEST_F(SaveDataTest, UnusableUserDatabaseGivesDefaults) {
    // prepare alters the files or the setup just before the start, and log is a text that must
    // then turn up in the log.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* log;
    };
    const Case cases[] = {
        {"missing",
         [this] {
             setup.user.asset = {"UserData", tmp.path() / "none.db"};
         },
         "database asset UserData is missing"},
        // Damaged working files are set aside and replaced: see DamagedFilesTest.
        {"read-only",
         [this] {
             LayOutUserDb();
             setup.user.settings.readOnly = true;
         },
         "readonly"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Restart comes before the removal, so the previous case's runtime no longer works on the
        // files being deleted. The setup is then rebuilt, or the first case's missing asset would
        // carry over into the second.
        Restart();
        fs::remove_all(orm::DatabaseDirectory());
        setup = PlayerDataSetup{};
        k.prepare();
        SaveData& save = Start();
        EXPECT_EQ(save.data, Rec{});
        EXPECT_EQ(save.data.level, 1);
        save.data.diamondPoint = 5;
        EXPECT_FALSE(save.Save());
        // Returns nothing to check; it has to come back without crashing, and the empty stage list
        // shows that nothing was stored.
        save.StageSave(0, 1, 3);
        EXPECT_TRUE(objects.oRMAccess->GetStageList(0).empty());
        // A lower bound, since several operations on the same database may each log the problem.
        EXPECT_GE(LogCount(k.log), 1) << "log line \"" << k.log << "\"";
        EXPECT_GE(LogCount("Save failed"), 1);
    }
}

TEST_F(SaveDataTest, ReadOnlyFileOnDisk) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    LayOutUserDb();
    // Here the file system refuses the write, while the settings still ask for a writable
    // database. Loading must work and only the save fail.
    fs::permissions(UserFile(), fs::perms::owner_read | fs::perms::group_read);
    SaveData& save = Start();
    EXPECT_FALSE(save.Save());
    EXPECT_GE(LogCount("readonly"), 1);
    fs::permissions(UserFile(), fs::perms::owner_all);
}

// Pins which device id becomes the global one: the device database first, then the record's own,
// then the install referrer, and otherwise an empty text. An empty stored id counts as none, so
// "ref" with a stored "" gives "ref".
TEST_F(SaveDataTest, DeviceIdOrderAtStart) {
    struct Case {
        const char* referrer;
        Text stored;
        const char* deviceDb;
        const char* expected;
    };
    const Case cases[] = {
        {"ref", Text("A"), "B", "B"},     {"ref", Text("A"), "", "A"},
        {"ref", std::nullopt, "", "ref"}, {"", std::nullopt, "", ""},
        {"ref", Text(""), "", "ref"},     {"ref", std::nullopt, "B", "B"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.referrer) + "/" + k.stored.value_or("<none>") + "/" +
                     k.deviceDb);
        Restart();
        // Gives each case empty databases; an id stored by an earlier case would win over the
        // sources under test.
        fs::remove_all(orm::DatabaseDirectory());
        SaveData& save = Start();
        save.data.deviceId = k.stored;
        ASSERT_TRUE(save.Save());
        // Tests the first character, so an empty text leaves the device database without an id.
        if (*k.deviceDb) objects.oRMAccessDeviceId->StoreDeviceId(k.deviceDb);
        const std::string referrer = k.referrer;
        Restart();  // a new runtime starts from the default hooks: fill them after it
        SaveData::hooks.installReferrerUserId = [referrer] { return referrer; };
        SaveData::hooks.countryCode = [] { return std::string("JP"); };
        SaveData& next = Start();
        EXPECT_EQ(Global::deviceId, k.expected);
        EXPECT_EQ(Global::country, "JP");
        // The global choice is not written back into the record, so an id from the referrer or the
        // device database leaves this field as stored.
        EXPECT_EQ(next.data.deviceId, k.stored);  // the record keeps its own
        EXPECT_EQ(Global::component.get(), &next);
    }
    EXPECT_GE(LogCount("deviceId = "), 1);
    EXPECT_GE(LogCount("country = JP"), 1);
}

// The list is indexed by stage minus 1 and runs to the highest stored stage, with gaps filled by
// 0. Stages 1, 2 and 5 with 3, 2 and 1 stars thus give 3, 2, 0, 0, 1. The row for stage 0 has no
// place in it.
TEST_F(SaveDataTest, StageStarsLoadInStageOrder) {
    LayOutUserDb();
    {
        auto c = Look();
        // Stored out of order, with stage 4 and 3 missing in the normal world.
        for (auto [mode, stage, stars] : std::vector<std::tuple<int, int, int>>{{0, 5, 1},
                                                                                {0, 2, 2},
                                                                                {0, 1, 3},
                                                                                {1, 2, 1},
                                                                                {1, 1, 2},
                                                                                {2, 1, 3},
                                                                                {8, 1, 1},
                                                                                {0, 0, 3},
                                                                                {9, 1, 3}}) {
            c->Execute("insert into Tbl_Stage values (?, ?, ?)", {mode, stage, stars});
        }
    }
    SaveData& save = Start();
    EXPECT_EQ(save.data.stageStars, (std::vector<int>{3, 2, 0, 0, 1}));
    EXPECT_EQ(save.stageStarsData.difficult, (std::vector<int>{2, 1}));
    EXPECT_EQ(save.stageStarsData.eventStage1, (std::vector<int>{3}));
    EXPECT_EQ(save.stageStarsData.friday, (std::vector<int>{1}));
    EXPECT_TRUE(save.stageStarsData.eventStage2.empty());
    // One digit per stage without separators, so the zeros for the gaps are needed to keep later
    // stages in position.
    EXPECT_EQ(save.JoinNormalStageStars(), "32001");
    EXPECT_EQ(save.JoinDifficultStageStars(), "21");
    EXPECT_EQ(save.JoinEventStageStars(), "3");

    save.StageSave(0, 3, 2);  // stored, memory unchanged
    EXPECT_EQ(save.data.stageStars[2], 0);
    // The star for stage 3 shows up only after a reload, because StageSave writes the table and
    // not the loaded list.
    EXPECT_EQ(NextStart().data.stageStars, (std::vector<int>{3, 2, 2, 0, 1}));
}

// The first holder stays the instance. A second one removes only its own component: its game
// object remains, and the first record's unsaved value shows that nothing was reloaded over it.
TEST_F(SaveDataTest, LaterRecordHolderDestroysItselfWithoutLoading) {
    SaveData& save = Start();
    save.data.diamondPoint = 77;  // in memory only
    auto* go = engine::GameObject::Create("Copy");
    SaveData* copy = go->AddComponent<SaveData>();
    // Gives the copy working database access, so missing access cannot be the reason it does not
    // load.
    copy->oRMAccess = objects.oRMAccess;
    engine::Ref<SaveData> copyRef(copy);
    engine::Ref<engine::GameObject> object(go);
    // Destruction takes effect in the frame, so the references are checked after it and the raw
    // pointer is not used again.
    Frames(1);
    EXPECT_FALSE(copyRef);
    EXPECT_TRUE(object);
    EXPECT_EQ(SaveData::instance.get(), &save);
    EXPECT_EQ(save.data.diamondPoint, 77);
}

TEST_F(SaveDataTest, PauseSavesTheRecord) {
    SaveData& save = Start();
    save.data.diamondPoint = 12;
    rt->SendApplicationPause(true);
    // No Save call stands here: row 8 holds the new value only if the pause itself stored the
    // record.
    EXPECT_EQ(IntRow(8), 12);
}

TEST_F(SaveDataTest, WithoutAUserDatabaseNothingIsStored) {
    // A device-id database that holds an id, but no user database.
    auto* idObject = engine::GameObject::Create("DeviceId");
    auto* manager = idObject->AddComponent<orm::DatabaseManager>(orm::ShippedAsset("DeviceIdData"),
                                                                 orm::Database::Settings{});
    auto* ids = idObject->AddComponent<ORMAccessDeviceId>();
    ids->dbManager = manager;
    ASSERT_TRUE(ids->StoreDeviceId("B"));

    SaveData::hooks.installReferrerUserId = [] { return std::string("ref"); };
    auto* go = engine::GameObject::Create("SaveData");
    // Inactive while it is built, so the component wakes up only after its device-id access is
    // set.
    go->SetActive(false);
    SaveData* save = go->AddComponent<SaveData>();
    save->oRMAccessDeviceId = ids;
    go->SetActive(true);
    // The device database holds "B" and would normally win. Getting the referrer's id shows that
    // the step reading that database was skipped together with the load.
    EXPECT_EQ(Global::deviceId, "ref");  // the load did not run
    EXPECT_EQ(save->data, Rec{});
    EXPECT_FALSE(save->Save());
    save->StageSave(0, 1, 1);
    // Neither Save nor StageSave may create a user database as a side effect.
    EXPECT_FALSE(fs::exists(UserFile()));
}

TEST_F(SaveDataTest, InformationDialogPreferenceLists) {
    SaveData& save = Start();
    // Reading an unknown id answers false and also writes a 0 under its key, as the next two
    // checks show.
    EXPECT_FALSE(save.GetDialogOkIdList(2));
    EXPECT_TRUE(engine::Prefs::HasKey("dialog_ok_id_list_Key2"));
    EXPECT_EQ(engine::Prefs::GetInt("dialog_ok_id_list_Key2", -1), 0);
    save.SaveDialogOkIdList(2, true);
    EXPECT_TRUE(save.GetDialogOkIdList(2));
    save.SaveDialogOkIdList(2, false);
    EXPECT_FALSE(save.GetDialogOkIdList(2));

    // Unlike the read above, this one leaves no key behind.
    EXPECT_EQ(save.GetDialogNo(3), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("dialog_no_id_list_Key3"));
    // The answer is a count, not a flag: four refusals still read as false and the fifth turns it
    // true. Each id counts alone, so id 4 stays false.
    for (int i = 0; i < 4; ++i) save.SaveDialogNoIdList(3);
    EXPECT_FALSE(save.GetDialogNoIdList(3));
    save.SaveDialogNoIdList(3);
    EXPECT_TRUE(save.GetDialogNoIdList(3));
    EXPECT_EQ(save.GetDialogNo(3), 5);
    EXPECT_FALSE(save.GetDialogNoIdList(4));
}

// Follows the lock through its windows. The lock stage is the first locked one, so 35 opens stages
// 1 to 34; lifting it moves the lock to 60, then 75, then 90.
TEST_F(SaveDataTest, PlayLockWindowsAndLifting) {
    SaveData& save = Start();
    std::vector<std::vector<std::pair<std::string, std::string>>> reports;
    SaveData::hooks.sendMainServerReport =
        [&](const std::string& endpoint,
            const std::vector<std::pair<std::string, std::string>>& f) {
            EXPECT_EQ(endpoint, "history/insertUserAction");
            reports.push_back(f);
        };
    Global::deviceId = "dev";
    save.data.stageStars.assign(34, 0);
    for (int i = 0; i < 30; ++i) save.data.stageStars[i] = 2;  // 60 stars in stages 1 to 34
    EXPECT_EQ(save.CheckPlayLockStageMinNum(), 1);
    EXPECT_EQ(save.CheckPlayLockStageMaxNum(), 34);
    EXPECT_EQ(save.CalcPlayLockStageStarNum(), 60);
    // 34 stages at 1.5 stars each make 51; the 60 stars held are above that.
    EXPECT_EQ(save.CalcNeedPlayLockStageStarNum(), 51);

    save.playLockFlag = true;
    save.AddPlayLockStage(SaveData::PlayUnlockType::Star);
    EXPECT_EQ(save.data.playLockStage, 60);
    EXPECT_FALSE(save.playLockFlag);
    EXPECT_TRUE(save.playUnlockFlag);
    ASSERT_EQ(reports.size(), 1u);
    // The third field carries the lock stage before the move, 35 and not 60. The fourth tells how
    // the lock was lifted: "2" for stars, and "4" for diamonds further down.
    EXPECT_EQ(reports[0],
              (std::vector<std::pair<std::string, std::string>>{{"device_id", "dev"},
                                                                {"action_category", "9"},
                                                                {"action_state01", "35"},
                                                                {"action_state02", "2"},
                                                                {"action_state03", "0"},
                                                                {"app_ver", "2"}}));
    EXPECT_EQ(IntRow(10), 60);  // saved
    EXPECT_EQ(save.CheckPlayLockStageMinNum(), 35);
    // This is the number of stages in the window, not the last stage: 35 to 59 are 25. In the
    // first window the two happen to be equal.
    EXPECT_EQ(save.CheckPlayLockStageMaxNum(), 25);
    // 25 times 1.5 is 37.5, cut down to 37; the next window has 15 stages, and its 22.5 becomes
    // 22.
    EXPECT_EQ(save.CalcNeedPlayLockStageStarNum(), 37);

    save.AddPlayLockStage(SaveData::PlayUnlockType::Diamond);
    EXPECT_EQ(save.data.playLockStage, 75);
    EXPECT_EQ(reports[1][3].second, "4");
    EXPECT_EQ(save.CheckPlayLockStageMinNum(), 60);
    EXPECT_EQ(save.CheckPlayLockStageMaxNum(), 15);
    EXPECT_EQ(save.CalcNeedPlayLockStageStarNum(), 22);
    save.AddPlayLockStage(SaveData::PlayUnlockType::Diamond);
    EXPECT_EQ(save.data.playLockStage, 90);

    // A short list counts only its entries.
    save.data.playLockStage = 35;
    // The window spans 34 stages but the list has 20 entries, so the sum must stop at the end of
    // the list.
    save.data.stageStars.assign(20, 1);
    EXPECT_EQ(save.CalcPlayLockStageStarNum(), 20);
    EXPECT_FLOAT_EQ(save.GetPlayLockStageUnlockStar(), 1.5f);
    EXPECT_FLOAT_EQ(save.GetPlayLockTime(), 86400.0f);
}

TEST_F(SaveDataTest, LevelFollowsTheStarTotal) {
    SaveData& save = Start();
    // Replaces the level table in the working master database over a separate connection.
    // SetLevelFromStar picks up the new rows at its next call, so no restart is needed.
    auto levels = [&](std::vector<std::pair<int, int>> rows) {
        auto c = Inspect(WorkingFile("MasterData"));
        c->Execute("delete from mst_level");
        for (auto [id, star] : rows)
            c->Execute("insert into mst_level values (?, ?, 1, 1)", {id, star});
    };
    auto levelFor = [&](int total) {
        // One entry serves as the whole total, which lets a test name a star total directly.
        save.data.stageStars = {total};
        save.SetLevelFromStar(false);
        return save.data.level;
    };
    levels({{1, 0}, {2, 10}, {3, 25}});
    EXPECT_EQ(levelFor(0), 1);
    EXPECT_EQ(levelFor(9), 1);
    EXPECT_EQ(levelFor(10), 2);
    EXPECT_FALSE(save.levelMax);
    EXPECT_EQ(save.currentLevel->id, 2);
    EXPECT_EQ(save.nextLevel->id, 3);
    EXPECT_EQ(levelFor(30), 3);
    EXPECT_TRUE(save.levelMax);
    // At the top there is no further row, so the next level stays on the last one and levelMax
    // tells the difference.
    EXPECT_EQ(save.nextLevel->id, 3);

    levels({{1, 0}, {2, 10}, {3, 5}});
    // Row 2 needs 10 stars, more than 7, so the walk ends there and never reaches row 3, although
    // its 5 would be met. The table must be in rising order to give sensible levels.
    EXPECT_EQ(levelFor(7), 1);  // the walk stops at the first row above the total

    levels({});
    // With no rows the level falls back to 1, both level rows are empty, and levelMax is still
    // true; callers have to check the optionals before using them.
    EXPECT_EQ(levelFor(50), 1);
    EXPECT_FALSE(save.currentLevel.has_value());
    EXPECT_FALSE(save.nextLevel.has_value());
    EXPECT_TRUE(save.levelMax);

    levels({{1, 0}, {2, 10}});
    save.data.stageStars = {12};
    // Passing true also stores the result: 12 stars reach row 2 of the table, and the level's row
    // 9 becomes 2.
    save.SetLevelFromStar(true);
    EXPECT_EQ(IntRow(9), 2);
}

TEST_F(SaveDataTest, MasterListsAreLoadedWithTheRecord) {
    // None of these was filled by the test, so they come from the master tables during the start.
    SaveData& save = Start();
    EXPECT_FALSE(save.skillList.empty());
    EXPECT_FALSE(save.stageCoinList.empty());
    EXPECT_TRUE(save.currentLevel.has_value());
}

// Sends a changed record through the cloud text and puts it back item by item, using the same
// positions for reading and writing.
TEST_F(SaveDataTest, CloudItemsRestoreEveryField) {
    SaveData& save = Start();
    save.data = Changed();
    const std::string text = save.JoinUserItems();
    auto parts = textformat::Split(text, '_');
    ASSERT_EQ(parts.size(), 62u);
    EXPECT_EQ(parts[4], "12345");  // whole seconds
    EXPECT_EQ(parts[11], "0");     // music off, stored inverted

    int musicStops = 0, soundStops = 0;
    SaveData::hooks.stopMusic = [&] { ++musicStops; };
    SaveData::hooks.stopAllSounds = [&] { ++soundStops; };
    // Back to defaults, with music and sound on, so the restored values must come from the items
    // and the two mute flags really change.
    save.data = Rec{};
    for (int i = 0; i < 62; ++i) save.SetUserItems(i, *textformat::ParseInt(parts[i]));
    // Texts are compared, not records, because the integer items do not hold everything: the play
    // time loses its fraction, and the lock stage has no item.
    EXPECT_EQ(save.JoinUserItems(), text);
    EXPECT_DOUBLE_EQ(save.data.playTime, 12345.0);
    // Changed() mutes music and sound, so restoring those items must also silence what is playing,
    // once each.
    EXPECT_EQ(musicStops, 1);
    EXPECT_EQ(soundStops, 1);

    // Out of range changes nothing; turning music on stops nothing.
    const Rec before = save.data;
    // The items run from 0 to 61, so 62 is the first index past the end.
    save.SetUserItems(62, 5);
    save.SetUserItems(-1, 5);
    EXPECT_EQ(save.data, before);
    save.SetUserItems(11, 1);
    EXPECT_FALSE(save.data.muteFlag);
    EXPECT_EQ(musicStops, 1);
    // The item is inverted: 0 means muted, so this sets the flag and stops the music a second
    // time.
    save.SetUserItems(11, 0);
    EXPECT_TRUE(save.data.muteFlag);
    EXPECT_EQ(musicStops, 2);
}

}  // namespace
