// The encrypting key-value store: its cipher byte for byte, every kind of value through the
// preferences, the encrypted reads of foreign entries and the exact error texts.
#include <engine/Prefs.h>

#include "LibTestSupport.h"
#include "lib/Vell/Exceptions.h"
#include "lib/Vell/StorageSettings.h"
#include "lib/ZDatabase.h"

namespace {

using engine::Prefs;
using Vell::Bytes;

// Exercises a store that puts typed values into the preferences, plain or encrypted. An encrypted
// write turns the value into bytes, encrypts them and stores the result as base64 text, and the
// matching read undoes this in reverse. Many tests bypass the store on one side, either inspecting
// the raw entry or planting one, so that both halves are checked on their own. The store is a
// single object created on first use, so the test that changes the database key setting does so
// before asking for it.
class ZDatabaseTest : public libtest::LibTest {
protected:
    // Fetched anew on each call instead of being kept in the fixture, so a test can still change
    // settings before the store exists.
    ZDatabase& db() { return *ZDatabase::instance(); }
};

// Gives the message of the expected exception type, so type and text are checked in one
// comparison. Another type passes through and fails the test, and the marker returned when nothing
// is thrown matches no expected message.
template <class E, class F>
std::string ErrorOf(F f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "(no error)";
}

// Ciphertexts made by `openssl enc -aes-256-cbc` with the key and IV of the default database
// key: the UTF-16LE bytes of its first 16 and first 8 characters.
TEST_F(ZDatabaseTest, DefaultKeyEncryptsAsTheStoredEntriesExpect) {
    struct Case {
        const char* plain;
        const char* base64;
    } cases[] = {
        {"hello", "ycL/sTYxneySwHk8o9qCpQ=="},
        {"12345678", "R/XDQN8fTyub1Y5yrMCIPYcrFnQIxq7cDKaYb1eAP0Q="},
        {"ゲーム", "C9oWAA6oQySG3j/ff2M9ag=="},
        {"42", "mI11HhdZY5qjZcUcBrzBkQ=="},
        {"1", "KlLWk84fx3jcHnq5hwblgA=="},
    };
    // Fixed ciphertexts tie the format to entries already stored; a round trip would still pass if
    // both directions changed together.
    for (const auto& c : cases) {
        EXPECT_EQ(db().crypt().EncryptToString(std::string(c.plain)), c.base64) << c.plain;
        EXPECT_EQ(db().crypt().DecryptToString(std::string(c.base64)), c.plain);
    }
    // A number is encrypted as its decimal text, so 42 equals the table entry for "42", and true
    // equals the one for "1".
    db().WriteEnc("n", 42);
    EXPECT_EQ(Prefs::GetString("n"), "mI11HhdZY5qjZcUcBrzBkQ==");
    db().WriteEnc("b", true);
    EXPECT_EQ(Prefs::GetString("b"), "KlLWk84fx3jcHnq5hwblgA==");
}

TEST_F(ZDatabaseTest, CipherSizesAndDeterminism) {
    const auto& c = db().crypt();
    // Padding always adds at least one byte: 0 to 15 bytes fill one block of 16, while exactly 16
    // need a second block and give 32.
    for (size_t n : {0u, 1u, 15u}) EXPECT_EQ(c.EncryptToBytes(Bytes(n, 7)).size(), 16u) << n;
    EXPECT_EQ(c.EncryptToBytes(Bytes(16, 7)).size(), 32u);
    std::string eight = c.EncryptToString(std::string("abcdefgh"));
    // Eight characters are 16 bytes in UTF-16, a full block, so padding makes 32 bytes and base64
    // makes 44 characters.
    EXPECT_EQ(eight.size(), 44u);
    // Key and IV are fixed, so equal texts give equal ciphertexts. The comparisons with stored
    // entries in this file depend on that.
    EXPECT_EQ(eight, c.EncryptToString(std::string("abcdefgh")));
    // The cipher itself accepts empty input; the refusal tested further down belongs to the store.
    EXPECT_EQ(c.DecryptToBytes(c.EncryptToBytes(Bytes{})), Bytes{});
}

TEST_F(ZDatabaseTest, KeyMaterialRules) {
    // Two limits with separate messages: 15 bytes fail the first, while 20 pass it and fail the
    // second.
    EXPECT_EQ(ErrorOf<Vell::ArgumentException>([] { RijndaelCrypt c(Bytes(15, 1)); }),
              "Password must be at least 16 bytes long");
    EXPECT_EQ(ErrorOf<Vell::ArgumentException>([] { RijndaelCrypt c(Bytes(20, 1)); }),
              "Password must be at least 32 byte in length");
    EXPECT_TRUE(Logged("Password must be at least 32 byte in length"));
    // For a text key the limit counts characters, not bytes.
    EXPECT_EQ(ErrorOf<Vell::ArgumentException>([] { RijndaelCrypt c(std::string("short")); }),
              "Password must be at least 16 char long");
    RijndaelCrypt sixteen(std::string("0123456789abcdef"));
    // Sixteen characters become 32 bytes in UTF-16, which is just the size the byte form asks for.
    EXPECT_EQ(sixteen.Password().size(), 32u);
    // The IV is the first half of the key; a failed write keeps the old material.
    Bytes before = sixteen.Password();
    EXPECT_THROW(sixteen.SetPassword(Bytes(31, 9)), Vell::ArgumentException);
    EXPECT_EQ(sixteen.Password(), before);
    // The store has a message of its own for a short key, different from the cipher's.
    EXPECT_EQ(ErrorOf<Vell::ArgumentException>([&] { db().ChangeDBKey(Bytes(31, 1)); }),
              "Database key must be at least 32 bytes");
}

TEST_F(ZDatabaseTest, EmptyInputsAreRefusedAndStoreNothing) {
    EXPECT_EQ(ErrorOf<Vell::ArgumentNullException>([&] { db().WriteEnc("t", ""); }),
              "Plaintext is null");
    EXPECT_EQ(ErrorOf<Vell::ArgumentNullException>([&] { db().WriteEnc("t", Bytes{}); }),
              "Plaintext is null");
    // Checked after both refusals, so neither may have left an entry behind.
    EXPECT_FALSE(Prefs::HasKey("t"));
    // A plain write accepts the empty text and creates the entry. The encrypted read then finds a
    // key with nothing to decrypt and throws, whereas a missing key would give the default.
    db().Write("t", "");
    EXPECT_TRUE(Prefs::HasKey("t"));
    EXPECT_EQ(ErrorOf<Vell::ArgumentNullException>([&] { db().ReadEncString("t"); }),
              "Encrypted data is null");
    db().Write("t", "not base64!");
    EXPECT_THROW(db().ReadEncString("t"), Vell::FormatException);
    // Valid base64 for one whole block of 16 bytes, so decoding and length pass and the padding
    // check is what fails.
    db().Write("t", "AAAAAAAAAAAAAAAAAAAAAA==");
    EXPECT_THROW(db().ReadEncString("t"), Vell::CryptographicException);
    // Decodes to three bytes, which is not a multiple of the block size.
    db().Write("t", "AAAA");
    EXPECT_THROW(db().ReadEncString("t"), Vell::CryptographicException);
    db().WriteEnc("t", "secret");
    // A plain read of an encrypted entry gives the stored ciphertext and does not try to decrypt
    // it.
    EXPECT_EQ(db().ReadString("t"), db().crypt().EncryptToString(std::string("secret")));
}

TEST_F(ZDatabaseTest, MissingKeysGiveTheDefaults) {
    // A missing key never throws: the caller gets the default passed in, or an empty, zero or null
    // result where none can be passed.
    EXPECT_EQ(db().ReadString("x"), "");
    EXPECT_EQ(db().ReadInt("x", 5), 5);
    EXPECT_EQ(db().ReadFloat("x", 1.5f), 1.5f);
    EXPECT_TRUE(db().ReadBool("x", true));
    EXPECT_FALSE(db().ReadBytes("x"));
    EXPECT_FALSE(db().ReadGuid("x"));
    EXPECT_EQ(db().ReadVector3("x"), engine::Vector3());
    EXPECT_EQ(db().ReadTexture2D("x"), nullptr);
    EXPECT_EQ(db().ReadEncString("x"), "");
    EXPECT_EQ(db().ReadEncInt("x", -3), -3);
    EXPECT_EQ(db().ReadEncFloat("x", 2.5f), 2.5f);
    EXPECT_FALSE(db().ReadEncBool("x", false));
    EXPECT_FALSE(db().ReadEncBytes("x"));
    EXPECT_FALSE(db().ReadEncGuid("x"));
    EXPECT_EQ(db().ReadEncVector4("x"), Vell::Vector4());
    // A vector with only some of its entries reads as zero.
    Prefs::SetFloat("V1_v", 3);
    EXPECT_EQ(db().ReadVector2("v"), engine::Vector2());
    // This entry decrypts properly, but it is one component of two, so the vector still counts as
    // missing.
    Prefs::SetString("V1_v", db().crypt().EncryptToString(std::string("3")));
    EXPECT_EQ(db().ReadEncVector2("v"), engine::Vector2());
}

TEST_F(ZDatabaseTest, BooleansAreOneOrNotOne) {
    // A stored 2 is false even with true as the default, because the default applies to missing
    // keys alone.
    Prefs::SetInt("b", 2);
    EXPECT_FALSE(db().ReadBool("b", true));
    Prefs::SetInt("b", 1);
    EXPECT_TRUE(db().ReadBool("b"));
    Prefs::SetString("e", db().crypt().EncryptToString(std::string("1")));
    EXPECT_TRUE(db().ReadEncBool("e"));
    // The encrypted form follows the same rule on the decrypted text.
    Prefs::SetString("e", db().crypt().EncryptToString(std::string("2")));
    EXPECT_FALSE(db().ReadEncBool("e", true));
}

TEST_F(ZDatabaseTest, NumbersAsTextUseThePointAndReadTheComma) {
    // 1.25 is exact in binary, so the expected text does not depend on rounding.
    db().WriteEnc("f", 1.25f);
    EXPECT_EQ(db().crypt().DecryptToString(Prefs::GetString("f")), "1.25");
    // A comma as decimal mark and blanks around the number are accepted on reading, although
    // writing uses the point.
    Prefs::SetString("f", db().crypt().EncryptToString(std::string(" 2,5 ")));
    EXPECT_EQ(db().ReadEncFloat("f"), 2.5f);
    Prefs::SetString("f", db().crypt().EncryptToString(std::string("zwei")));
    // Text that is not a number is an error and does not fall back to the default.
    EXPECT_THROW(db().ReadEncFloat("f"), Vell::FormatException);
    EXPECT_THROW(db().ReadEncInt("f"), Vell::FormatException);
}

TEST_F(ZDatabaseTest, AnotherKeyDoesNotReadOldEntries) {
    db().WriteEnc("s", "before");
    Bytes key(32);
    // Gives 1, 8, 15 and so on up to 31 * 7 + 1 = 218, so the values fit a byte without wrapping.
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 7 + 1);
    db().ChangeDBKey(key);
    // Changing the key does not convert existing entries. Key and text are fixed, so the padding
    // failure is repeatable.
    EXPECT_THROW(db().ReadEncString("s"), Vell::CryptographicException);
    db().WriteEnc("s", "after");
    EXPECT_EQ(db().ReadEncString("s"), "after");
}

TEST_F(ZDatabaseTest, TheDatabaseKeyIsASetting) {
    // Set before the store is first asked for, because the store takes its key when it is created.
    Vell::StorageSettings::Current().databaseKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    ZDatabase* store = ZDatabase::instance();
    // The setting has 26 characters, but the first 16 alone make the key, so a cipher built from A
    // to P must match.
    RijndaelCrypt expected(std::string("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(store->crypt().Password(), expected.Password());
    // The key must not show up in the log.
    EXPECT_FALSE(Logged("ABCDEFGHIJKLMNOP"));
}

TEST_F(ZDatabaseTest, AShortKeyInTheEnvironmentIsRefused) {
    setenv("DAIFUGO_DB_KEY", "short-secret", 1);
    // Settings take the environment in when a runtime starts, so the old runtime is dropped and a
    // new one built after the variable changes.
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    EXPECT_EQ(Vell::StorageSettings::Current().databaseKey,
              Vell::StorageSettings::Defaults().databaseKey);
    EXPECT_TRUE(
        Logged("DAIFUGO_DB_KEY has fewer than 16 characters; the default database key is used"));
    // The warning names the variable but must not repeat its value.
    EXPECT_FALSE(Logged("short-secret"));
    setenv("DAIFUGO_DB_KEY", "0123456789abcdefXYZ", 1);
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    // Long enough at 19 characters, and kept whole in the setting although the cipher uses just
    // the first 16.
    EXPECT_EQ(Vell::StorageSettings::Current().databaseKey, "0123456789abcdefXYZ");
    // The environment belongs to the whole process, so later tests would inherit the value. The
    // checks above do not stop the test on failure, so this line is still reached.
    unsetenv("DAIFUGO_DB_KEY");
}

TEST_F(ZDatabaseTest, FirstUseCreatesTheStoreObjectThatSurvivesSceneLoads) {
    ZDatabase* store = ZDatabase::instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->gameObject()->name(), "Temp Instance of ZDatabase");
    EXPECT_EQ(ZDatabase::instance(), store);
    EXPECT_FALSE(Logged("Awaking: Temp Instance of ZDatabase"));
    Frames(2);
    // An empty scene, registered so that there is something to load.
    engine::SceneManager::Register("ZDatabaseTestNext", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("ZDatabaseTestNext"));
    // Frames are run so that the load takes effect before the pointer is compared.
    Frames(2);
    EXPECT_EQ(ZDatabase::instance(), store);
}

struct Values {
    std::string text = "日本語 text";
    int integer = -123456;
    // 0.1 has no exact binary form, so it comes back equal only if the text written for it carries
    // enough digits.
    float number = 0.1f;
    bool flag = true;
    // Contains a zero byte, which would cut the data short if it were handled as a C string, and
    // 255 for the upper end.
    Bytes bytes{0, 1, 2, 250, 255};
    Vell::Guid guid = Vell::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    engine::Vector2 v2{1.5f, -2};
    engine::Vector3 v3{1, 2, 3.25f};
    Vell::Vector4 v4{-1, 0.5f, 1e6f, 7};
};

// The generic lambda picks the overload from the type of the value. Both branches are compiled for
// each kind, so Write and WriteEnc must both accept all the types listed below.
void WriteAll(ZDatabase& db, const Values& v, bool enc) {
    auto put = [&](const std::string& k, const auto& value) {
        if (enc)
            db.WriteEnc(k, value);
        else
            db.Write(k, value);
    };
    put("text", v.text);
    put("int", v.integer);
    put("float", v.number);
    put("bool", v.flag);
    put("bytes", v.bytes);
    put("guid", v.guid);
    put("v2", v.v2);
    put("v3", v.v3);
    put("v4", v.v4);
}

TEST_F(ZDatabaseTest, EveryKindSurvivesANewProcess) {
    Values v;
    Vell::Texture2D tex(3, 2);
    for (size_t i = 0; i < tex.pixels().size(); ++i) tex.pixels()[i] = static_cast<uint8_t>(i * 11);
    ASSERT_EQ(InNewProcess([&] {
                  ZDatabase& store = *ZDatabase::instance();
                  WriteAll(store, v, false);
                  // Encrypted entries get keys of their own beside the plain ones, and the text
                  // differs by "!", so a mix-up of the two would show.
                  store.WriteEnc("etext", v.text + "!");
                  store.WriteEnc("eint", v.integer);
                  store.WriteEnc("efloat", v.number);
                  store.WriteEnc("ebool", v.flag);
                  store.WriteEnc("ebytes", v.bytes);
                  store.WriteEnc("eguid", v.guid);
                  store.WriteEnc("ev2", v.v2);
                  store.WriteEnc("ev3", v.v3);
                  store.WriteEnc("ev4", v.v4);
                  store.Write("tex", tex);
              }),
              0);
    // Drops what this process holds, so the reads below come from the file the other process
    // wrote.
    Prefs::Reset();
    ZDatabase& s = db();
    EXPECT_EQ(s.ReadString("text"), v.text);
    EXPECT_EQ(s.ReadInt("int"), v.integer);
    EXPECT_EQ(s.ReadFloat("float"), v.number);
    EXPECT_EQ(s.ReadBool("bool"), v.flag);
    EXPECT_EQ(s.ReadBytes("bytes"), v.bytes);
    EXPECT_EQ(s.ReadGuid("guid"), v.guid);
    EXPECT_EQ(s.ReadVector2("v2"), v.v2);
    EXPECT_EQ(s.ReadVector3("v3"), v.v3);
    EXPECT_EQ(s.ReadVector4("v4"), v.v4);
    EXPECT_EQ(s.ReadEncString("etext"), v.text + "!");
    EXPECT_EQ(s.ReadEncInt("eint"), v.integer);
    EXPECT_EQ(s.ReadEncFloat("efloat"), v.number);
    EXPECT_EQ(s.ReadEncBool("ebool"), v.flag);
    EXPECT_EQ(s.ReadEncBytes("ebytes"), v.bytes);
    EXPECT_EQ(s.ReadEncGuid("eguid"), v.guid);
    EXPECT_EQ(s.ReadEncVector2("ev2"), v.v2);
    EXPECT_EQ(s.ReadEncVector3("ev3"), v.v3);
    EXPECT_EQ(s.ReadEncVector4("ev4"), v.v4);
    // Width and height are separate integer entries beside the pixel data.
    EXPECT_EQ(Prefs::GetInt("T2DW_tex"), 3);
    EXPECT_EQ(Prefs::GetInt("T2DH_tex"), 2);
    auto back = s.ReadTexture2D("tex");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->pixels(), tex.pixels());
    // The stored size still says 3 by 2, but the data now holds three bytes. A mismatch gives
    // null, not an exception.
    Prefs::SetString("tex", "AAAA");
    EXPECT_EQ(s.ReadTexture2D("tex"), nullptr);
}

TEST_F(ZDatabaseTest, GuidTextForms) {
    Vell::Guid g = Vell::Guid::Parse("{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    // Braces and capitals are accepted on reading, but the written form is lower case without
    // braces.
    EXPECT_EQ(g.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(Vell::Guid::Parse("0f8fad5bd9cb469fa16570867728950e"), g);
    // The last group has 11 digits instead of 12. The next line has the right length but an
    // underscore where a hyphen belongs.
    EXPECT_THROW(Vell::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950"), Vell::FormatException);
    EXPECT_THROW(Vell::Guid::Parse("0f8fad5b_d9cb-469f-a165-70867728950e"), Vell::FormatException);
    db().Write("g", "no guid");
    // A present but malformed entry throws, whereas a missing one gives an empty optional.
    EXPECT_THROW(db().ReadGuid("g"), Vell::FormatException);
}

}  // namespace
