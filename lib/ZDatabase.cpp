/*
 * Stores typed values in the engine's Prefs under a field name, either plainly or encrypted. Types
 * that Prefs does not hold directly are turned into ints, floats or text first, and the encrypted
 * writers turn everything into text, encrypt it and store the result as a string. Vectors are
 * spread over one prefixed key per component. Plain and encrypted values share the same keys, so a
 * field must be read with the counterpart of the method that wrote it. The encrypted methods need
 * crypt_, which Awake creates.
 */
#include "lib/ZDatabase.h"

#include <engine/Prefs.h>

#include "lib/Vell/Exceptions.h"
#include "lib/Vell/NumberText.h"
#include "lib/Vell/StorageSettings.h"

using engine::Prefs;

namespace {

// Component i is stored under entry i, for writing and reading alike. Reordering the entries would
// swap the components of vectors already saved.
const char* const kPrefixes[] = {ZDatabase::PrefixV1, ZDatabase::PrefixV2, ZDatabase::PrefixV3,
                                 ZDatabase::PrefixV4};

std::string Sub(const char* prefix, const std::string& name) {
    return prefix + name;
}

}  // namespace

void ZDatabase::Awake() {
    crypt_ = std::make_unique<RijndaelCrypt>(Vell::StorageSettings::Current().databaseKey);
}

void ZDatabase::Start() {
    engine::DontDestroyOnLoad(gameObject());
}

void ZDatabase::ChangeDBKey(const Vell::Bytes& newKey) {
    // Checked before the cipher is replaced, so a refused key leaves the current one in use. A
    // change does not touch stored values: those written under the earlier key stay encrypted with
    // it.
    if (newKey.size() < 32)
        throw Vell::ArgumentException("Database key must be at least 32 bytes", "newKey");
    crypt_ = std::make_unique<RijndaelCrypt>(newKey);
}

// ---- plain writes ----

void ZDatabase::Write(const std::string& fieldName, const std::string& value) {
    Prefs::SetString(fieldName, value);
    Prefs::Save();
}

void ZDatabase::Write(const std::string& fieldName, int value) {
    Prefs::SetInt(fieldName, value);
    Prefs::Save();
}

void ZDatabase::Write(const std::string& fieldName, float value) {
    Prefs::SetFloat(fieldName, value);
    Prefs::Save();
}

void ZDatabase::Write(const std::string& fieldName, bool value) {
    // Stored as the int 1 or 0, which ReadBool compares with 1.
    Write(fieldName, value ? 1 : 0);
}

void ZDatabase::Write(const std::string& fieldName, const Vell::Bytes& value) {
    Write(fieldName, Vell::Base64Encode(value));
}

void ZDatabase::Write(const std::string& fieldName, const Vell::Guid& value) {
    Write(fieldName, value.ToString());
}

void ZDatabase::Write(const std::string& fieldName, engine::Vector2 value) {
    const float v[] = {value.x, value.y};
    // Only prefixed keys are written, none under the bare field name. The vector (1.5, -2) becomes
    // 1.5 under PrefixV1 + name and -2 under PrefixV2 + name.
    WriteFloats(fieldName, v, false);
}

void ZDatabase::Write(const std::string& fieldName, engine::Vector3 value) {
    const float v[] = {value.x, value.y, value.z};
    WriteFloats(fieldName, v, false);
}

void ZDatabase::Write(const std::string& fieldName, Vell::Vector4 value) {
    const float v[] = {value.x, value.y, value.z, value.w};
    WriteFloats(fieldName, v, false);
}

void ZDatabase::Write(const std::string& fieldName, const Vell::Texture2D& value) {
    // Encoded before the first Prefs call, so an exception here leaves the stored texture as it
    // was. The size goes under two prefixed keys and the image under the field name itself.
    std::string png = Vell::Base64Encode(value.EncodeToPNG());
    Prefs::SetInt(Sub(PrefixT2DHeight, fieldName), value.height());
    Prefs::SetInt(Sub(PrefixT2DWidth, fieldName), value.width());
    Prefs::SetString(fieldName, png);
    Prefs::Save();
}

// Writes N components and saves once at the end. N can be at most 4, the number of prefixes.
template <size_t N>
void ZDatabase::WriteFloats(const std::string& fieldName, const float (&v)[N], bool encrypted) {
    std::string texts[N];
    // The components are encrypted in a pass of their own, before anything is stored. If
    // encryption throws at the third one, the old vector is still complete instead of half
    // replaced.
    if (encrypted)
        for (size_t i = 0; i < N; ++i) texts[i] = crypt_->EncryptToString(Vell::FormatFloat(v[i]));
    for (size_t i = 0; i < N; ++i) {
        if (encrypted)
            Prefs::SetString(Sub(kPrefixes[i], fieldName), texts[i]);
        else
            Prefs::SetFloat(Sub(kPrefixes[i], fieldName), v[i]);
    }
    Prefs::Save();
}

// ---- encrypted writes ----

void ZDatabase::WriteEnc(const std::string& fieldName, const std::string& value) {
    // The encrypted text takes the plain string path, which also saves it. It replaces whatever
    // string the field held before, plain or encrypted.
    Write(fieldName, crypt_->EncryptToString(value));
}

void ZDatabase::WriteEnc(const std::string& fieldName, int value) {
    // Numbers are encrypted as text: 42 becomes "42", which ReadEncInt decrypts and parses again.
    WriteEnc(fieldName, std::string(Vell::Trim(Vell::FormatInt(value))));
}

void ZDatabase::WriteEnc(const std::string& fieldName, float value) {
    WriteEnc(fieldName, std::string(Vell::Trim(Vell::FormatFloat(value))));
}

void ZDatabase::WriteEnc(const std::string& fieldName, bool value) {
    // Picks the int overload, so the encrypted text is that of 1 or 0.
    WriteEnc(fieldName, value ? 1 : 0);
}

void ZDatabase::WriteEnc(const std::string& fieldName, const Vell::Bytes& value) {
    // The bytes become Base64 text before encryption, so ReadEncBytes has to decrypt first and
    // decode second.
    WriteEnc(fieldName, Vell::Base64Encode(value));
}

void ZDatabase::WriteEnc(const std::string& fieldName, const Vell::Guid& value) {
    WriteEnc(fieldName, value.ToString());
}

void ZDatabase::WriteEnc(const std::string& fieldName, engine::Vector2 value) {
    const float v[] = {value.x, value.y};
    WriteFloats(fieldName, v, true);
}

void ZDatabase::WriteEnc(const std::string& fieldName, engine::Vector3 value) {
    const float v[] = {value.x, value.y, value.z};
    WriteFloats(fieldName, v, true);
}

void ZDatabase::WriteEnc(const std::string& fieldName, Vell::Vector4 value) {
    const float v[] = {value.x, value.y, value.z, value.w};
    WriteFloats(fieldName, v, true);
}

// ---- plain reads ----

std::string ZDatabase::ReadString(const std::string& fieldName) const {
    return Prefs::HasKey(fieldName) ? Prefs::GetString(fieldName) : std::string();
}

int ZDatabase::ReadInt(const std::string& fieldName, int defaultValue) const {
    // The default stands for a missing key; a stored 0 is returned as 0.
    return Prefs::HasKey(fieldName) ? Prefs::GetInt(fieldName, defaultValue) : defaultValue;
}

float ZDatabase::ReadFloat(const std::string& fieldName, float defaultValue) const {
    return Prefs::HasKey(fieldName) ? Prefs::GetFloat(fieldName, defaultValue) : defaultValue;
}

bool ZDatabase::ReadBool(const std::string& fieldName, bool defaultValue) const {
    // Only a stored 1 is true; another number, such as 2, reads as false and not as the default.
    return Prefs::HasKey(fieldName) ? Prefs::GetInt(fieldName) == 1 : defaultValue;
}

std::optional<Vell::Bytes> ZDatabase::ReadBytes(const std::string& fieldName) const {
    // No value means that the key is missing, which keeps an absent field apart from stored data.
    if (!Prefs::HasKey(fieldName)) return std::nullopt;
    return Vell::Base64Decode(Prefs::GetString(fieldName));
}

std::optional<Vell::Guid> ZDatabase::ReadGuid(const std::string& fieldName) const {
    if (!Prefs::HasKey(fieldName)) return std::nullopt;
    return Vell::Guid::Parse(Prefs::GetString(fieldName));
}

template <size_t N>
bool ZDatabase::ReadFloats(const std::string& fieldName, float (&v)[N], bool encrypted) const {
    // Every key is checked before v is touched, so a partly stored vector counts as missing. A
    // stored Vector3 can be read as a Vector2, giving its first two components; the other way
    // round fails unless a third key exists.
    for (size_t i = 0; i < N; ++i)
        if (!Prefs::HasKey(Sub(kPrefixes[i], fieldName))) return false;
    for (size_t i = 0; i < N; ++i) {
        std::string key = Sub(kPrefixes[i], fieldName);
        v[i] = encrypted ? Vell::ParseFloat(Decrypt(key)) : Prefs::GetFloat(key);
    }
    return true;
}

engine::Vector2 ZDatabase::ReadVector2(const std::string& fieldName) const {
    float v[2] = {};
    // A missing component gives a default vector, which the caller cannot tell from a stored one
    // of the same value.
    return ReadFloats(fieldName, v, false) ? engine::Vector2{v[0], v[1]} : engine::Vector2{};
}

engine::Vector3 ZDatabase::ReadVector3(const std::string& fieldName) const {
    float v[3] = {};
    return ReadFloats(fieldName, v, false) ? engine::Vector3{v[0], v[1], v[2]} : engine::Vector3{};
}

Vell::Vector4 ZDatabase::ReadVector4(const std::string& fieldName) const {
    float v[4] = {};
    return ReadFloats(fieldName, v, false) ? Vell::Vector4{v[0], v[1], v[2], v[3]}
                                           : Vell::Vector4{};
}

Vell::TexturePtr ZDatabase::ReadTexture2D(const std::string& fieldName) const {
    // Only the image key is checked; the two size keys are read without a test. A null result
    // means either a missing field or an image that could not be loaded.
    if (!Prefs::HasKey(fieldName)) return nullptr;
    auto texture =
        std::make_shared<Vell::Texture2D>(Prefs::GetInt(Sub(PrefixT2DWidth, fieldName)),
                                          Prefs::GetInt(Sub(PrefixT2DHeight, fieldName)));
    if (!texture->LoadImage(Vell::Base64Decode(Prefs::GetString(fieldName)))) return nullptr;
    return texture;
}

// ---- encrypted reads ----

std::string ZDatabase::Decrypt(const std::string& key) const {
    // Does not test whether the key exists; the callers check HasKey first.
    return crypt_->DecryptToString(Prefs::GetString(key));
}

std::string ZDatabase::ReadEncString(const std::string& fieldName) const {
    return Prefs::HasKey(fieldName) ? Decrypt(fieldName) : std::string();
}

int ZDatabase::ReadEncInt(const std::string& fieldName, int defaultValue) const {
    // The default covers only a missing key. A stored text goes through decryption and parsing
    // whatever it holds, so it must have been written by WriteEnc under the present database key.
    return Prefs::HasKey(fieldName) ? Vell::ParseInt(Decrypt(fieldName)) : defaultValue;
}

float ZDatabase::ReadEncFloat(const std::string& fieldName, float defaultValue) const {
    return Prefs::HasKey(fieldName) ? Vell::ParseFloat(Decrypt(fieldName)) : defaultValue;
}

bool ZDatabase::ReadEncBool(const std::string& fieldName, bool defaultValue) const {
    // Parsed as an int to match WriteEnc, which stores a bool as 1 or 0.
    return Prefs::HasKey(fieldName) ? Vell::ParseInt(Decrypt(fieldName)) == 1 : defaultValue;
}

std::optional<Vell::Bytes> ZDatabase::ReadEncBytes(const std::string& fieldName) const {
    if (!Prefs::HasKey(fieldName)) return std::nullopt;
    return Vell::Base64Decode(Decrypt(fieldName));
}

std::optional<Vell::Guid> ZDatabase::ReadEncGuid(const std::string& fieldName) const {
    if (!Prefs::HasKey(fieldName)) return std::nullopt;
    return Vell::Guid::Parse(Decrypt(fieldName));
}

engine::Vector2 ZDatabase::ReadEncVector2(const std::string& fieldName) const {
    float v[2] = {};
    return ReadFloats(fieldName, v, true) ? engine::Vector2{v[0], v[1]} : engine::Vector2{};
}

engine::Vector3 ZDatabase::ReadEncVector3(const std::string& fieldName) const {
    float v[3] = {};
    return ReadFloats(fieldName, v, true) ? engine::Vector3{v[0], v[1], v[2]} : engine::Vector3{};
}

Vell::Vector4 ZDatabase::ReadEncVector4(const std::string& fieldName) const {
    float v[4] = {};
    // Each of the four components is decrypted and parsed on its own, after the check that their
    // keys are present.
    return ReadFloats(fieldName, v, true) ? Vell::Vector4{v[0], v[1], v[2], v[3]} : Vell::Vector4{};
}
