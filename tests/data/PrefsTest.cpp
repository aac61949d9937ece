/*
 * Tests the preferences store against a real file, and the rules that choose the data directory.
 * The store loads lazily: after Prefs::Reset drops the memory, the first read takes the values
 * from disk, so a test sets values, saves, resets and reads back. Damage is produced by writing
 * raw bytes and then resetting; the next read salvages lines, logs, and sets the bad file aside.
 * The cases share one static store and one data directory, so a change to either must be undone
 * before later reads. The last test needs no fixture and works on process environment variables
 * instead.
 */
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "DataTestSupport.h"

using engine::Prefs;

namespace {

class PrefsTest : public datatest::DataTest {
protected:
    // Bypasses the store, so malformed text can be placed on disk. The folder may not exist before
    // a first save, binary mode keeps the bytes exact, and the temporary stream closes at the end
    // of its statement, before a test reads.
    void WriteRaw(const std::string& text) {
        std::filesystem::create_directories(Prefs::FilePath().parent_path());
        std::ofstream(Prefs::FilePath(), std::ios::binary) << text;
    }
};

// The strings hold a tab, a newline and a backslash, which are the bytes the line format itself
// uses, so they survive only if escaped on save and unescaped on load, in keys as well as values.
TEST_F(PrefsTest, ValuesSurviveSaveAndReload) {
    Prefs::SetInt("lives", -42);
    Prefs::SetFloat("volume", 0.35f);
    Prefs::SetString("name", "大富豪\tline\nnext \\ end");
    Prefs::SetString("key with\ttab", "");
    ASSERT_TRUE(Prefs::Save());

    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("lives"), -42);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.35f);
    EXPECT_EQ(Prefs::GetString("name"), "大富豪\tline\nnext \\ end");
    EXPECT_TRUE(Prefs::HasKey("key with\ttab"));
    // The default "x" tells a stored empty string apart from a missing key.
    EXPECT_EQ(Prefs::GetString("key with\ttab", "x"), "");
}

TEST_F(PrefsTest, MissingKeysAndOtherKindsGiveTheDefault) {
    Prefs::SetInt("n", 3);
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetString("n", "d"), "d");
    // The stored 3 is not converted to 3.0f: a read of another kind counts as missing.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("n", 1.5f), 1.5f);
    Prefs::SetString("n", "text");  // a key holds one kind at a time
    EXPECT_EQ(Prefs::GetInt("n", -1), -1);
    EXPECT_EQ(Prefs::GetString("n"), "text");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    // Without this second save the reload would bring "b" back from the file written above.
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, ChangesStayInMemoryUntilSave) {
    Prefs::SetInt("a", 1);
    Prefs::Reset();  // dropped without saving
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(std::filesystem::exists(Prefs::FilePath()));
}

TEST_F(PrefsTest, SaveReplacesTheFileWithoutLeavingTemporaries) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("a", 2);
    ASSERT_TRUE(Prefs::Save());
    // Counts the entries beside the preferences file; the single one expected is that file, so a
    // leftover temporary would make it 2.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(Prefs::FilePath().parent_path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("a"), 2);
}

TEST_F(PrefsTest, DamagedFileKeepsEveryReadableLineAndACopyOfItself) {
    struct Case {
        const char* text;
        bool damaged;
        // Empty means the key must be absent after loading.
        std::optional<int> key;  // the value of "key" read back
        std::optional<int> other;
    };
    // A line counts only when its newline is there and its whole value parses: "12x" is dropped,
    // and so is 99999999999, which does not fit a 32-bit int. Good lines before and after a bad
    // one are kept. A missing header, even in an empty file, is damage by itself.
    const Case cases[] = {
        {"not a preferences file\n", true, {}, {}},
        {"daifugo-prefs 1\ni key\t12x\ni other\t3\n", true, {}, 3},
        {"daifugo-prefs 1\ni key\t12", true, {}, {}},  // cut short: "12" may be "123" cut
        {"daifugo-prefs 1\ni key\t1\ni other\t2", true, 1, {}},
        {"daifugo-prefs 1", true, {}, {}},
        {"daifugo-prefs 1\ni other\t3\ns key\tbad \\q escape\n", true, {}, 3},
        {"daifugo-prefs 1\nz key\t1\ni other\t-4\n", true, {}, -4},
        {"daifugo-prefs 1\ni key\t99999999999\ni other\t1\n", true, {}, 1},
        {"daifugo-prefs 1\ni key\t1\n\x01\xff garbage\ni other\t2\n", true, 1, 2},
        {"i key\t7\ni other\t8\n", true, 7, 8},  // no header line
        {"", true, {}, {}},
    };
    // += appends to the file name, giving prefs.txt.damaged, where / would have made a child path.
    const auto copy = std::filesystem::path(Prefs::FilePath()) += ".damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        rt->log().Clear();
        // An existing copy would push the next one to another name, and the check below would then
        // read the previous case's text.
        std::filesystem::remove(copy);
        WriteRaw(c.text);
        Prefs::Reset();
        // This first access after Reset does the loading, so the log and copy checks must come
        // after it.
        EXPECT_EQ(Prefs::HasKey("key"), c.key.has_value());
        EXPECT_EQ(Prefs::GetInt("key", -100), c.key.value_or(-100));
        EXPECT_EQ(Prefs::GetInt("other", -100), c.other.value_or(-100));
        EXPECT_EQ(LogCount("damaged"), c.damaged ? 1 : 0);
        std::string kept;
        EXPECT_EQ(engine::ReadFile(copy, kept), c.damaged);
        if (c.damaged) {
            EXPECT_EQ(kept, c.text);  // byte for byte
            EXPECT_EQ(Prefs::DamagedCopy(), copy);
        }
        // The next save writes what was read; the file is sound again.
        Prefs::SetInt("new", 1);
        ASSERT_TRUE(Prefs::Save());
        Prefs::Reset();
        EXPECT_EQ(Prefs::GetInt("new"), 1);
        EXPECT_EQ(Prefs::GetInt("other", -100), c.other.value_or(-100));
        // The count is unchanged, so reloading the saved file reported no new damage.
        EXPECT_EQ(LogCount("damaged"), c.damaged ? 1 : 0);
        EXPECT_TRUE(Prefs::DamagedCopy().empty());
    }
}

TEST_F(PrefsTest, AnOlderDamagedCopyIsNotOverwritten) {
    const auto copy = std::filesystem::path(Prefs::FilePath()) += ".damaged";
    WriteRaw("first damage\n");
    Prefs::Reset();
    // The read makes the store load the first damaged file; without it the text would be
    // overwritten before being copied.
    ASSERT_TRUE(Prefs::HasKey("x") == false);
    WriteRaw("second damage\n");
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("x"));
    std::string first, second;
    ASSERT_TRUE(engine::ReadFile(copy, first));
    ASSERT_TRUE(engine::ReadFile(std::filesystem::path(copy) += "-2", second));
    EXPECT_EQ(first, "first damage\n");
    EXPECT_EQ(second, "second damage\n");
}

TEST_F(PrefsTest, AFolderInPlaceOfTheFileIsMovedAsideAndSavingWorks) {
    std::filesystem::create_directories(Prefs::FilePath() / "inside");
    std::ofstream(Prefs::FilePath() / "inside" / "note") << "kept";
    // Triggers the load that finds a folder at the file's path and renames it with its contents.
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(LogCount("cannot be read"), 1);
    const auto aside = std::filesystem::path(Prefs::FilePath()) += ".damaged";
    EXPECT_EQ(Prefs::DamagedCopy(), aside);
    std::string note;
    EXPECT_TRUE(engine::ReadFile(aside / "inside" / "note", note));
    EXPECT_EQ(note, "kept");
    Prefs::SetInt("a", 5);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("a"), 5);
}

TEST_F(PrefsTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    // A directory where the temporary file would go makes the write fail.
    engine::SetDataDirectory(Prefs::FilePath());  // data dir = the prefs file itself
    // The data directory now names a regular file, so the preferences path lies beneath a file and
    // nothing can be created there.
    Prefs::Reset();
    Prefs::SetInt("a", 2);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(LogCount("cannot save preferences"), 1);
    // Back to the directory that holds the first save, where the value must still be 1.
    engine::SetDataDirectory(tmp.path() / "share");
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST(DataDirectory, OverrideThenEnvironmentThenXdgThenHome) {
    engine::SetDataDirectory({});
    const char* savedData = std::getenv("DAIFUGO_DATA_DIR");
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copies the texts, because setenv may invalidate what getenv returned. The pointers serve
    // below only as a was-it-set test.
    std::string keepData = savedData ? savedData : "", keepXdg = savedXdg ? savedXdg : "",
                keepHome = savedHome ? savedHome : "";

    setenv("HOME", "/home/player", 1);
    unsetenv("DAIFUGO_DATA_DIR");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::DataDirectory(), "/home/player/.local/share/daifugo");
    // A relative XDG path is skipped and the HOME rule applies again.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(engine::DataDirectory(), "/home/player/.local/share/daifugo");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(engine::DataDirectory(), "/xdg/daifugo");
    // This variable is taken as it stands, without the "daifugo" folder added to the XDG path.
    setenv("DAIFUGO_DATA_DIR", "/tmp/game-data", 1);
    EXPECT_EQ(engine::DataDirectory(), "/tmp/game-data");
    engine::SetDataDirectory("/override");
    EXPECT_EQ(engine::DataDirectory(), "/override");
    EXPECT_EQ(Prefs::FilePath(), "/override/prefs.txt");
    engine::SetDataDirectory({});

    // A variable that was unset is removed again, not left set to an empty text.
    auto restore = [](const char* name, const char* saved, const std::string& value) {
        if (saved) {
            setenv(name, value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    restore("DAIFUGO_DATA_DIR", savedData, keepData);
    restore("XDG_DATA_HOME", savedXdg, keepXdg);
    restore("HOME", savedHome, keepHome);
}

}  // namespace
