#pragma once
// A typed key-value store over the engine's preferences: texts, integers, floats, booleans,
// byte arrays, GUIDs, vectors of 2 to 4 floats and texture images under a field name. Every
// kind but the texture can also be written and read encrypted (RijndaelCrypt under the
// database key; see Vell::StorageSettings). Nothing marks an entry as encrypted or gives its
// kind: the read must match the write.
//
// Entries: a field name is the key. Vectors keep one entry per component under "V1_" to "V4_"
// + name; a texture keeps its PNG as Base64 under the name and its size under "T2DH_" and
// "T2DW_" + name. Numbers written as text use "." (reading accepts "." or ",").
//
// Errors are raised, never caught here: a write that fails sets no entry and saves nothing.
// A missing key is never an error; the reads then give their defaults.
#include <engine/Math.h>

#include <memory>
#include <optional>
#include <string>

#include "lib/AutoSingleton.h"
#include "lib/RijndaelCrypt.h"
#include "lib/Vell/Guid.h"
#include "lib/Vell/Texture2D.h"
#include "lib/Vell/Vector4.h"

class ZDatabase : public AutoSingleton<ZDatabase> {
public:
    static constexpr const char* PrefixV1 = "V1_";
    static constexpr const char* PrefixV2 = "V2_";
    static constexpr const char* PrefixV3 = "V3_";
    static constexpr const char* PrefixV4 = "V4_";
    static constexpr const char* PrefixT2DHeight = "T2DH_";
    static constexpr const char* PrefixT2DWidth = "T2DW_";

    // Makes the cipher from the database key (the setting's first 16 characters).
    void Awake() override;
    // The store's object survives scene loads.
    void Start() override;

    // Replaces the cipher: key = the first 32 bytes, IV = the first 16. Fewer than 32 bytes
    // raise "Database key must be at least 32 bytes" and keep the cipher.
    void ChangeDBKey(const Vell::Bytes& newKey);
    const RijndaelCrypt& crypt() const { return *crypt_; }

    void Write(const std::string& fieldName, const std::string& value);
    void Write(const std::string& fieldName, const char* value) {
        Write(fieldName, std::string(value));
    }
    void Write(const std::string& fieldName, int value);
    void Write(const std::string& fieldName, float value);
    void Write(const std::string& fieldName, bool value);
    void Write(const std::string& fieldName, const Vell::Bytes& value);
    void Write(const std::string& fieldName, const Vell::Guid& value);
    void Write(const std::string& fieldName, engine::Vector2 value);
    void Write(const std::string& fieldName, engine::Vector3 value);
    void Write(const std::string& fieldName, Vell::Vector4 value);
    void Write(const std::string& fieldName, const Vell::Texture2D& value);

    void WriteEnc(const std::string& fieldName, const std::string& value);
    void WriteEnc(const std::string& fieldName, const char* value) {
        WriteEnc(fieldName, std::string(value));
    }
    void WriteEnc(const std::string& fieldName, int value);
    void WriteEnc(const std::string& fieldName, float value);
    void WriteEnc(const std::string& fieldName, bool value);
    void WriteEnc(const std::string& fieldName, const Vell::Bytes& value);
    void WriteEnc(const std::string& fieldName, const Vell::Guid& value);
    void WriteEnc(const std::string& fieldName, engine::Vector2 value);
    void WriteEnc(const std::string& fieldName, engine::Vector3 value);
    void WriteEnc(const std::string& fieldName, Vell::Vector4 value);

    std::string ReadString(const std::string& fieldName) const;
    int ReadInt(const std::string& fieldName, int defaultValue = 0) const;
    float ReadFloat(const std::string& fieldName, float defaultValue = 0) const;
    bool ReadBool(const std::string& fieldName, bool defaultValue = false) const;
    std::optional<Vell::Bytes> ReadBytes(const std::string& fieldName) const;
    std::optional<Vell::Guid> ReadGuid(const std::string& fieldName) const;
    engine::Vector2 ReadVector2(const std::string& fieldName) const;
    engine::Vector3 ReadVector3(const std::string& fieldName) const;
    Vell::Vector4 ReadVector4(const std::string& fieldName) const;
    // None when the entry is missing or its image does not decode.
    Vell::TexturePtr ReadTexture2D(const std::string& fieldName) const;

    std::string ReadEncString(const std::string& fieldName) const;
    int ReadEncInt(const std::string& fieldName, int defaultValue = 0) const;
    float ReadEncFloat(const std::string& fieldName, float defaultValue = 0) const;
    bool ReadEncBool(const std::string& fieldName, bool defaultValue = false) const;
    std::optional<Vell::Bytes> ReadEncBytes(const std::string& fieldName) const;
    std::optional<Vell::Guid> ReadEncGuid(const std::string& fieldName) const;
    engine::Vector2 ReadEncVector2(const std::string& fieldName) const;
    engine::Vector3 ReadEncVector3(const std::string& fieldName) const;
    Vell::Vector4 ReadEncVector4(const std::string& fieldName) const;

private:
    template <size_t N>
    void WriteFloats(const std::string& fieldName, const float (&v)[N], bool encrypted);
    template <size_t N>
    bool ReadFloats(const std::string& fieldName, float (&v)[N], bool encrypted) const;
    std::string Decrypt(const std::string& key) const;

    std::unique_ptr<RijndaelCrypt> crypt_;
};
