// Damaged or foreign save files: each is kept aside byte for byte, the player is told once,
// the shipped database takes its place and saving works again, also for the next process.
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>

#include "DataTestSupport.h"
#include "data/StorageNotices.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::string out;
    engine::ReadFile(file, out);
    return out;
}

// Makes the parent folders first, because an ofstream does not create them, and replaces any
// earlier content. The stream is a temporary, so the bytes are written out and the file is closed
// when the statement ends.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh SQLite file holding what `sql` makes.
void MakeSqlite(const fs::path& file, const std::string& sql) {
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file but opens an existing one, so `sql` can also change a
    // database written there just before, as the cases with an extra column and a missing table
    // do.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The paths beside `file` whose names start with its name and ".damaged-".
std::vector<fs::path> KeptAside(const fs::path& file) {
    std::vector<fs::path> out;
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code ec;
    // With an error code the iterator does not throw for a missing folder; it is then at its end
    // and the list stays empty.
    for (const auto& e : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        // rfind from position 0 matches at the start of the name only. A journal moved aside with
        // its database is left out, so the result has one entry for each damaged item.
        if (name.rfind(prefix, 0) == 0 && name.find("-journal") == std::string::npos) {
            out.push_back(e.path());
        }
    }
    return out;
}

class DamagedFilesTest : public datatest::DataTest {
protected:
    // Runs `check` in a new process (a fork of this one, with no connection open) and answers
    // whether it held there.
    bool InNewProcess(const std::function<bool()>& check) {
        // An SQLite connection must not be carried across a fork, so the runtime and its databases
        // go first, and the child has to read its values from disk.
        rt.reset();
        engine::Prefs::Reset();
        const pid_t pid = fork();
        if (pid == 0) {
            bool ok = false;
            {
                // The child's runtime has a scope of its own because _exit below runs no
                // destructors; it has to be closed before that.
                auto child = std::make_unique<engine::Runtime>();
                ok = check();
            }
            // _exit keeps the child from running the parent's exit handlers and the rest of the
            // tests. Expectations that fail inside `check` do not reach the parent's results; the
            // exit code alone carries the answer.
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        rt = std::make_unique<engine::Runtime>();
        // A child that was ended by a signal, such as a crash, counts as not held.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

// One way to spoil a working file. `make` gets the path where the next start looks for the
// database and leaves the damage there.
struct Damage {
    const char* name;
    const char* asset;  // the database it hits
    std::function<void(const fs::path&)> make;
};

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> list = {
        {"cut short", "UserData",
         [](const fs::path& f) {
             std::string bytes;
             ASSERT_TRUE(orm::ShippedAsset("UserData").Read(bytes));
             // The first half stays, so SQLite's header at the start of the file survives while
             // later pages are gone: the file still looks like a database at first sight.
             WriteBytes(f, bytes.substr(0, bytes.size() / 2));
         }},
        {"zero length", "UserData", [](const fs::path& f) { WriteBytes(f, ""); }},
        {"random bytes", "UserData",
         [](const fs::path& f) {
             // The fixed seed gives the same 8192 bytes on every run, so a failure can be
             // repeated.
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             WriteBytes(f, bytes);
         }},
        {"another program's database", "UserData",
         [](const fs::path& f) {
             // This is a valid SQLite file; only the tables inside show that it does not belong to
             // the game.
             MakeSqlite(f,
                        "create table notes (id integer, body text); insert into notes "
                        "values (1, 'theirs');");
         }},
        {"a table with other columns", "UserData",
         [](const fs::path& f) {
             std::string bytes;
             ASSERT_TRUE(orm::ShippedAsset("UserData").Read(bytes));
             WriteBytes(f, bytes);
             // Opens the complete shipped copy written above and adds one column, so the
             // difference lies in the table's layout alone.
             MakeSqlite(f, "alter table Tbl_Stage add column Extra integer;");
         }},
        {"a missing table", "UserData",
         [](const fs::path& f) {
             std::string bytes;
             ASSERT_TRUE(orm::ShippedAsset("UserData").Read(bytes));
             WriteBytes(f, bytes);
             MakeSqlite(f, "drop table Tbl_Score;");
         }},
        {"a folder in its place", "UserData",
         [](const fs::path& f) { WriteBytes(f / "inside.txt", "a file in the folder"); }},
        {"master: random bytes", "MasterData",
         [](const fs::path& f) { WriteBytes(f, std::string(3000, '\x5a')); }},
        {"device id: zero length", "DeviceIdData", [](const fs::path& f) { WriteBytes(f, ""); }},
    };
    return list;
}

// Each case runs damage, start, notice, save and a second process in that order, beginning with an
// empty data directory.
TEST_F(DamagedFilesTest, EachKindOfDamageIsKeptAsideReportedOnceAndSavingSurvives) {
    for (const Damage& d : Damages()) {
        SCOPED_TRACE(d.name);
        fs::remove_all(tmp.path() / "share");
        Restart();
        const fs::path file = WorkingFile(d.asset);
        // The damage has to be in place before Start, which opens the databases.
        d.make(file);
        // Noted before Start, because afterwards `file` is the replacement database and no longer
        // tells what was there. For a folder, the text file inside it stands for the content.
        const bool folder = fs::is_directory(file);
        const std::string before = folder ? Bytes(file / "inside.txt") : Bytes(file);

        SaveData& save = Start();
        EXPECT_EQ(save.data.chancePoint, 5);  // a fresh record

        // The damaged file is kept, byte for byte, under a name of its own.
        const auto aside = KeptAside(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(folder ? Bytes(aside[0] / "inside.txt") : Bytes(aside[0]), before);

        // One notice, naming the kept file, in both languages.
        const auto notices = storage_notices::Take();
        ASSERT_EQ(notices.size(), 1u);
        for (const std::string& text : {notices[0].en, notices[0].jp}) {
            EXPECT_NE(text.find(aside[0].filename().string()), std::string::npos) << text;
            EXPECT_NE(text.find(aside[0].parent_path().string()), std::string::npos) << text;
            EXPECT_NE(text.find(fs::path(d.asset).string() + ".bytes"), std::string::npos);
        }
        EXPECT_GE(LogCount("kept it as"), 1);

        // The shipped database took its place: the record and the device id save again.
        save.data.diamondPoint = 42;
        ASSERT_TRUE(save.Save());
        objects.oRMAccessDeviceId->InsertDeviceId("dev-1");
        // The values 42 and "dev-1" must come from disk here. The count of one kept file shows
        // that the second start took the replacement as sound and put nothing more aside. `save`
        // is not used after this call, since InNewProcess ends its runtime.
        EXPECT_TRUE(InNewProcess([&] {
            SaveData& next = Start();
            return next.data.diamondPoint == 42 &&
                   objects.oRMAccessDeviceId->GetDeviceId() == "dev-1" &&
                   !objects.oRMAccessMst->GetMstLevelAll().empty() && !storage_notices::Pending() &&
                   KeptAside(file).size() == 1;
        }));
    }
}

// The counterpart of the damage cases: an intact file with saved data passes the same start
// without a notice or a kept copy.
TEST_F(DamagedFilesTest, ASoundDatabaseIsNotTouched) {
    SaveData& save = Start();
    save.data.diamondPoint = 7;
    ASSERT_TRUE(save.Save());
    Restart();
    EXPECT_EQ(Start().data.diamondPoint, 7);
    EXPECT_FALSE(storage_notices::Pending());
    EXPECT_TRUE(KeptAside(UserFile()).empty());
}

// Here the folder's own path is taken by a file, so no database can be laid out until that file is
// moved. The kept copy lies beside the folder, in its parent.
TEST_F(DamagedFilesTest, AFileInPlaceOfTheDatabaseFolderIsKeptAside) {
    const fs::path dir = orm::DatabaseDirectory();
    WriteBytes(dir, "not a folder");
    SaveData& save = Start();
    save.data.diamondPoint = 9;
    ASSERT_TRUE(save.Save());
    const auto aside = KeptAside(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Bytes(aside[0]), "not a folder");
    EXPECT_EQ(storage_notices::Take().size(), 1u);
    Restart();
    EXPECT_EQ(Start().data.diamondPoint, 9);
}

// SQLite finds a rollback journal by the database's name plus "-journal". Left behind, the old
// journal could be applied to the new database that takes the same name.
TEST_F(DamagedFilesTest, TheJournalOfADamagedFileGoesAsideWithIt) {
    const fs::path file = UserFile();
    WriteBytes(file, std::string(2048, 'x'));
    // += appends to the file name itself, where / would name an entry inside a folder.
    WriteBytes(fs::path(file) += "-journal", "journal bytes");
    Start();
    const auto aside = KeptAside(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Bytes(fs::path(aside[0]) += "-journal"), "journal bytes");
    EXPECT_FALSE(fs::exists(fs::path(file) += "-journal"));
}

TEST_F(DamagedFilesTest, ADataDirectoryThatCannotBeWrittenIsToldOnce) {
    // A file where the data directory belongs: nothing can be created in it.
    WriteBytes(tmp.path() / "share", "a file");
    storage_notices::CheckDataDirectory();
    const auto notices = storage_notices::Take();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].en.find("nothing can be saved"), std::string::npos);
    EXPECT_NE(notices[0].en.find((tmp.path() / "share").string()), std::string::npos);
    EXPECT_FALSE(notices[0].jp.empty());
    // The game plays on without its databases.
    SaveData& save = Start();
    EXPECT_EQ(save.data.chancePoint, 5);
    EXPECT_FALSE(save.Save());
    // Unlike a file in place of the database folder, this one is left where it is.
    EXPECT_EQ(Bytes(tmp.path() / "share"), "a file");
}

// A leftover is known by its whole name: a leading dot, then ".tmp-" and exactly six characters at
// the end. ".prefs.txt.tmp-a1B2c3" fits and goes. "notes.tmp-abcdef" has no leading dot, ".hidden"
// has no such ending and "toolong" has seven characters, so these stay.
TEST_F(DamagedFilesTest, TemporariesOfInterruptedWritesGoAtTheNextStart) {
    const fs::path share = tmp.path() / "share";
    const std::vector<fs::path> stale = {share / ".prefs.txt.tmp-a1B2c3",
                                         orm::DatabaseDirectory() / ".UserData.bytes.tmp-Zz9y8x",
                                         orm::PersistentDataPath() / ".x.bytes.tmp-000000"};
    const std::vector<fs::path> kept = {share / ".hidden", share / "notes.tmp-abcdef",
                                        orm::DatabaseDirectory() / ".UserData.bytes.tmp-toolong"};
    for (const auto& f : stale) WriteBytes(f, "half a save");
    for (const auto& f : kept) WriteBytes(f, "other");
    storage_notices::CheckDataDirectory();
    for (const auto& f : stale) EXPECT_FALSE(fs::exists(f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
    // Clearing leftovers is no damage, so the player is told nothing.
    EXPECT_FALSE(storage_notices::Pending());
}

// The DBVer line stands before the unreadable one. Its value 2 must still be read, although the
// file as a whole is reported as damaged.
TEST_F(DamagedFilesTest, ADamagedPreferencesFileIsToldOnce) {
    WriteBytes(engine::Prefs::FilePath(), "daifugo-prefs 1\ni DBVer\t2\n\x01 junk\n");
    storage_notices::CheckDataDirectory();
    const auto notices = storage_notices::Take();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].en.find("prefs.txt.damaged"), std::string::npos);
    EXPECT_NE(notices[0].en.find("prefs.txt could not be read"), std::string::npos);
    EXPECT_EQ(engine::Prefs::GetInt("DBVer"), 2);
}

}  // namespace
