// The text cipher, the serialiser, the store facade, the list preferences and the SQLite
// manager.
#include <engine/Prefs.h>

#include <fstream>

#include "LibTestSupport.h"
#include "lib/Vell/Exceptions.h"
#include "lib/Vell/SQLite/SingleDatabaseSQLiteManager.h"
#include "lib/Vell/StorageSettings.h"
#include "lib/Vellora/Basic/Data/Prefs.h"
#include "lib/Vellora/Basic/Data/Serialize.h"
#include "lib/Vellora/Basic/Data/ZDatabase.h"
#include "lib/Vellora/Basic/Security.h"

namespace storagetest {

// Drives the storage classes inside a test runtime and checks what they write, read back, log and
// throw. Values enter through a save call and leave through the matching load, while several tests
// look underneath at raw preference entries, the serialiser's own store or the SQLite handle. Save
// calls that refuse their input are judged by a log line and an absent entry, and unreadable data
// by the type of exception. The SQLite tests build a small database first, then let the manager
// open its own working copy.
struct Record {
    std::string name;
    int score = 0;
    std::vector<float> marks;
    bool operator==(const Record&) const = default;
};
// The macro writes to_json and from_json into this namespace, where argument-dependent lookup
// finds them. The listed member names become the JSON keys, and reading throws if one of them is
// absent.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, name, score, marks)

struct Other {
    // Record has a score too, so the JSON of a Record would parse as an Other. A refusal therefore
    // has to come from the stored type name, not from the shape of the value.
    int score = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Other, score)

struct Derived : Record {};

}  // namespace storagetest

namespace {

using namespace storagetest;
using Vellora::Basic::Security;
using Vellora::Basic::Data::Serialize;
namespace facade = Vellora::Basic::Data;

class StorageFacadeTest : public libtest::LibTest {
protected:
    StorageFacadeTest() { rt->developmentBuild = true; }
};

// Made by python3's hashlib.pbkdf2_hmac("sha1", pass phrase, salt, 1000, 48) and
// `openssl enc -aes-256-cbc -K <bytes 0-31> -iv <bytes 32-47>`.
TEST_F(StorageFacadeTest, TextCipherMatchesTheKnownVectors) {
    struct Case {
        const char* plain;
        const char* base64;
    } cases[] = {
        {"hello", "IWD676hCveQyFpssCElETA=="},
        {"", "9B+/kUupM9ZhgxGPCy674w=="},
        {"ゲーム", "sfkiswuFqRMybPMWFV0VGw=="},
    };
    // Both directions are held against fixed text, so a mistake made alike in encryption and
    // decryption still shows, which a round trip alone would hide.
    for (const auto& c : cases) {
        EXPECT_EQ(Security::EncryptString(c.plain), c.base64) << c.plain;
        EXPECT_EQ(Security::DecryptString(c.base64), c.plain);
    }
    // An empty text still fills one padding block: 16 bytes take six base64 groups of four
    // characters, so 24.
    EXPECT_EQ(Security::EncryptString("").size(), 24u);
    for (std::string t : {"a", "0123456789abcdef", "長い日本語のテキストです"})
        EXPECT_EQ(Security::DecryptString(Security::EncryptString(t, "other"), "other"), t);
    // Another pass phrase derives another key and IV, and the wrong result is noticed by its
    // padding. Text and pass phrases are fixed, so the outcome is the same on every run.
    EXPECT_THROW(Security::DecryptString(Security::EncryptString("hello"), "another pass"),
                 Vell::CryptographicException);
    // The percent sign is outside the base64 alphabet, so this fails while decoding, before any
    // decryption, and with a different exception type.
    EXPECT_THROW(Security::DecryptString("%%%"), Vell::FormatException);
}

TEST_F(StorageFacadeTest, SaltAndIterationsAreSettingsWithTheOldDefaults) {
    auto d = Vell::StorageSettings::Defaults();
    EXPECT_EQ(d.iterations, 1000);
    EXPECT_EQ(d.salt, "mixaの値は6ビット未満");
    Vell::StorageSettings::Current().iterations = 2;
    // Two rounds instead of 1000 derive another key, so the ciphertext known for the defaults must
    // not appear.
    EXPECT_NE(Security::EncryptString("hello"), "IWD676hCveQyFpssCElETA==");
}

TEST_F(StorageFacadeTest, SerialisedObjectsSurviveANewProcess) {
    Record r{"名前", 42, {0.5f, -1}};
    // The saves run in another process, so what is loaded below cannot come from this process's
    // memory.
    ASSERT_EQ(InNewProcess([&] {
                  Serialize::Save("rec", r);
                  Serialize::Save("num", 7);
                  // A refused commit becomes an exception instead of passing unnoticed, because
                  // the loads below need the data on disk.
                  if (!Serialize::Commit()) throw std::runtime_error("commit");
              }),
              0);
    EXPECT_EQ(Serialize::Load<Record>("rec"), r);
    EXPECT_EQ(Serialize::Load<int>("num"), 7);
    // An absent key is an empty optional, unlike an entry of the wrong type or shape, which
    // throws.
    EXPECT_EQ(Serialize::Load<Record>("missing"), std::nullopt);
}

TEST_F(StorageFacadeTest, SerialiserReadsOnlyTheTypeAskedFor) {
    Serialize::Save("rec", Record{"a", 1, {}});
    EXPECT_THROW(Serialize::Load<Other>("rec"), Vell::InvalidCastException);
    // A forged entry: the right type name over a value of another shape.
    std::string forged = R"({"type":"storagetest.Record","value":{"name":3}})";
    // The layers are built in the order the reader undoes them: JSON, base64, encryption. The
    // entry thus passes decryption and the type check and fails where name holds 3 instead of a
    // string.
    facade::SerializeStore::Set("forged",
                                Security::EncryptString(Vell::Base64Encode(Vell::ToBytes(forged))));
    EXPECT_THROW(Serialize::Load<Record>("forged"), facade::SerializationException);
    // Stored without encryption, so the read already stops at the outermost layer.
    facade::SerializeStore::Set("junk", "not base64");
    EXPECT_THROW(Serialize::Load<Record>("junk"), Vell::FormatException);
    const Record* none = nullptr;
    Serialize::Save("none", none);
    EXPECT_TRUE(Logged("serializableObjectが設定されていません。"));
    EXPECT_FALSE(facade::SerializeStore::Has("none"));
}

TEST_F(StorageFacadeTest, DamagedSerialiserFileIsKeptAside) {
    std::filesystem::create_directories(facade::SerializeStore::FilePath().parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the store looks at it.
    std::ofstream(facade::SerializeStore::FilePath()) << "{broken";
    // The lookup makes the store read its file. Unparsable text counts as an empty store, and the
    // file is then found under its name plus ".damaged".
    EXPECT_FALSE(facade::SerializeStore::Has("x"));
    auto aside = facade::SerializeStore::FilePath();
    aside += ".damaged";
    EXPECT_TRUE(std::filesystem::exists(aside));
}

TEST_F(StorageFacadeTest, FacadeSavesByRunTimeType) {
    // The template argument names the class to accept as an object; the content of the std::any
    // decides how the value is stored. An int under Save<Record> is therefore an integer entry.
    facade::ZDatabase::Save<Record>("i", std::any(5));
    EXPECT_EQ(facade::ZDatabase::LoadInt("i", 0), 5);
    EXPECT_TRUE(Logged("Key : i\nSave : 5"));
    facade::ZDatabase::Save<Record>("b", std::any(true));
    EXPECT_TRUE(facade::ZDatabase::LoadBool("b", false));
    facade::ZDatabase::Save<Record>("v", std::any(engine::Vector2{1, 2}));
    EXPECT_EQ(facade::ZDatabase::LoadVector2("v"), (engine::Vector2{1, 2}));
    Record r{"x", 3, {1}};
    facade::ZDatabase::Save<Record>("r", std::any(r));
    EXPECT_EQ(facade::ZDatabase::Load<Record>("r", Record{}), r);
    // Integers are not text entries: Load<T> gives the default.
    EXPECT_EQ(facade::ZDatabase::Load<int>("i", -1), -1);
    // Malformed text planted directly in the preferences. The load logs the failure and hands back
    // the caller's default instead of throwing.
    engine::Prefs::SetString("bad", "{nope");
    const Record fallback{"d", 0, {}};
    EXPECT_EQ(facade::ZDatabase::Load<Record>("bad", fallback), fallback);
    EXPECT_TRUE(Logged("読み込みに失敗しました。"));
}

TEST_F(StorageFacadeTest, FacadeStoresNothingWithoutKeyDataOrExactType) {
    facade::ZDatabase::Save<Record>("", std::any(5));
    EXPECT_TRUE(Logged("keyが設定されていません。"));
    EXPECT_FALSE(engine::Prefs::HasKey(""));
    facade::ZDatabase::Save<Record>("k", std::any());
    EXPECT_TRUE(Logged("dataが設定されていません。"));
    // Counted after the two refusals above, so the comparison at the end covers the last save
    // alone.
    size_t lines = rt->log().entries().size();
    // A std::any matches its exact type only, so a Derived is not taken for a Record although it
    // inherits from it. Nothing is stored and, unlike the refusals above, nothing is logged.
    facade::ZDatabase::Save<Record>("k", std::any(Derived{}));
    EXPECT_FALSE(engine::Prefs::HasKey("k"));
    EXPECT_EQ(rt->log().entries().size(), lines);
}

TEST_F(StorageFacadeTest, ListPreferences) {
    using P = facade::Prefs;
    // An empty item in the middle keeps its place as "a,,c", but a leading one leaves no trace:
    // {"", "b"} is stored as "b" and reads back as one item. With an empty separator "a" and "b"
    // become "ab", which comes back whole.
    struct Case {
        std::vector<std::string> in;
        std::string sep, stored;
        std::vector<std::string> back;
    } cases[] = {
        {{"a", "b", "c"}, ",", "a,b,c", {"a", "b", "c"}},
        {{"a", "", "c"}, ",", "a,,c", {"a", "", "c"}},
        {{"", "b"}, ",", "b", {"b"}},
        {{"a", "b"}, "", "ab", {"ab"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(P::Save("list", c.sep, c.in), c.stored);
        EXPECT_EQ(engine::Prefs::GetString("list"), c.stored);
        // The separator has an entry of its own beside the list, which is why Load is not given
        // one.
        EXPECT_EQ(engine::Prefs::GetString("Separator_list"), c.sep);
        EXPECT_EQ(P::Load<std::string>("list", ""), c.back);
    }
    P::Save("list", ",", std::vector<std::string>{"a", "b", "c"});
    // Items that do not fit the requested type are replaced by the default one by one, so three
    // texts give three nines and the length is kept.
    EXPECT_EQ(P::Load<int>("list", 9), (std::vector<int>{9, 9, 9}));
    // A list of integers yields no text and leaves no entry, so the load that follows finds
    // nothing.
    EXPECT_EQ(P::Save("nums", ",", std::vector<int>{1, 2}), "");
    EXPECT_EQ(P::Load<std::string>("nums", ""), std::nullopt);
    EXPECT_TRUE(Logged("保存データがありません。"));
    EXPECT_EQ(P::Save("", ",", std::vector<std::string>{"a"}), "");
    EXPECT_EQ(P::Save("e", ",", std::vector<std::string>{}), "");
    EXPECT_TRUE(Logged("parameterが設定されていません。"));
    std::vector<std::any> mixed{std::string("x"), 5, std::string("y")};
    // The integer is passed over together with its separator, giving "x-y" and not "x--y".
    EXPECT_EQ(P::Save("m", "-", mixed), "x-y");
}

TEST_F(StorageFacadeTest, SQLiteManagerOpensAWorkingCopyOnce) {
    testsupport::TempDir shipped;
    sqlite3* seed = nullptr;
    ASSERT_EQ(sqlite3_open((shipped.path() / "Shipped.db").c_str(), &seed), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(seed, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // Closed before the manager opens anything, so the shipped file is complete when it is copied.
    sqlite3_close(seed);

    auto* m = Vell::SQLite::SingleDatabaseSQLiteManager::Instance();
    EXPECT_EQ(m->gameObject()->name(), "SingleDatabaseSQLiteManager");
    EXPECT_EQ(Vell::SQLite::SingleDatabaseSQLiteManager::Instance(), m);
    // No database file is set yet: this is logged, not thrown, and leaves the connection null.
    m->Open("x");
    EXPECT_TRUE(Logged("データベースが設定されていません。"));
    EXPECT_EQ(m->Connection(), nullptr);
    m->databaseFile = "Shipped";
    m->shippedFolder = shipped.path();
    m->Open("Shipped");
    ASSERT_NE(m->Connection(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(m->WorkingPath()));
    ASSERT_EQ(sqlite3_exec(m->Connection(), "INSERT INTO t VALUES(2);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The seeded row has id 1, so an id of 2 shows that the working copy carried the shipped
    // content.
    EXPECT_EQ(m->LastInsertRowId(), 2);
    // The message matters as well as the type, hence the explicit catch. The line after the call
    // is reached only if nothing was thrown.
    try {
        m->Open("Shipped");
        ADD_FAILURE();
    } catch (const Vell::Exception& e) {
        EXPECT_STREQ(e.what(), "Error database already open!");
    }
    m->Close();
    try {
        (void)m->LastInsertRowId();
        ADD_FAILURE();
    } catch (const Vell::Exception& e) {
        EXPECT_STREQ(e.what(), "Error database not ready!");
    }
}

// Debian's SQLite has no key calls: keying changes nothing, raises nothing, keeps the
// connection and the file a plain SQLite file, and says so once a run.
TEST_F(StorageFacadeTest, SQLiteManagerKeyCallsWithoutEncryptionChangeNothing) {
    testsupport::TempDir shipped;
    sqlite3* seed = nullptr;
    ASSERT_EQ(sqlite3_open((shipped.path() / "Keyed.db").c_str(), &seed), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(seed, "CREATE TABLE t(x); INSERT INTO t VALUES(7);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(seed);
    auto* m = Vell::SQLite::SingleDatabaseSQLiteManager::Instance();
    m->databaseFile = "Keyed";
    m->shippedFolder = shipped.path();
    EXPECT_NO_THROW(m->Key("00"));  // before any connection too
    m->Open("Keyed");
    ASSERT_NE(m->Connection(), nullptr);
    EXPECT_NO_THROW(m->Key("0123456789abcdef"));
    EXPECT_NO_THROW(m->Rekey("fedcba9876543210"));
    EXPECT_NO_THROW(m->Rekey(""));
    ASSERT_NE(m->Connection(), nullptr);
    ASSERT_EQ(sqlite3_exec(m->Connection(), "INSERT INTO t VALUES(8);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    m->Close();
    // Four key calls were made, one of them before the connection existed, yet the notice appears
    // once.
    EXPECT_EQ(rt->log().Count("SQLite without encryption: the database key is not applied"), 1);

    // Another program reads the working copy without any key.
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open(m->WorkingPath().c_str(), &plain), SQLITE_OK);
    int sum = 0;
    ASSERT_EQ(sqlite3_exec(
                  plain, "SELECT SUM(x) FROM t",
                  [](void* out, int, char** v, char**) {
                      *static_cast<int*>(out) = std::atoi(v[0]);
                      // A non-zero return would make sqlite3_exec abort with an error.
                      return 0;
                  },
                  &sum, nullptr),
              SQLITE_OK);
    sqlite3_close(plain);
    // 7 from the shipped file plus 8 added through the manager.
    EXPECT_EQ(sum, 15);
}

TEST_F(StorageFacadeTest, SQLiteManagerReportsAFailedOpen) {
    testsupport::TempDir shipped;
    std::ofstream(shipped.path() / "Broken.db") << "x";
    auto* m = Vell::SQLite::SingleDatabaseSQLiteManager::Instance();
    m->databaseFile = "Broken";
    m->shippedFolder = shipped.path();
    std::filesystem::create_directories(m->WorkingPath());  // a directory where the file goes
    try {
        m->Open("Broken");
        ADD_FAILURE();
    } catch (const Vell::IOException& e) {
        EXPECT_STREQ(e.what(), "Error with opening database Broken !");
    }
    // sqlite3_open can hand back a handle even when it fails, so null here shows that the manager
    // did not keep it.
    EXPECT_EQ(m->Connection(), nullptr);
}

}  // namespace
