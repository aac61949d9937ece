#pragma once
// Object persistence: an object is written as JSON (nlohmann's to_json / from_json for its
// type) inside an envelope that names its type, Base64-encoded, encrypted by Security with the
// default pass phrase and kept in a file-backed key-value store; Commit writes that store's
// file ("Serialize.json" in the data directory, replaced atomically).
//
// Loading reads only the type asked for: an envelope of another type raises
// InvalidCastException before any of its value is read. Decryption, Base64 and reading
// failures are raised, never caught here.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "lib/Debug.h"
#include "lib/Vell/Exceptions.h"
#include "lib/Vell/TypeName.h"
#include "lib/Vellora/Basic/Security.h"

namespace Vellora::Basic::Data {

// The stored text could not be read as an object of the type asked for.
class SerializationException : public Vell::Exception {
public:
    using Vell::Exception::Exception;
};

// The file-backed store: text entries by key, read from its file on first use in a run. A file
// that does not read is kept aside as "<file>.damaged" (reported in the log) and the store
// starts empty.
class SerializeStore {
public:
    static std::filesystem::path FilePath();
    static bool Has(const std::string& key);
    static std::string Get(const std::string& key);
    static void Set(const std::string& key, const std::string& value);
    // Writes every entry to the file; false (and a log line) when it failed.
    static bool Write();
};

class Serialize {
public:
    // No object: logs "serializableObjectが設定されていません。" and stores nothing.
    template <class T>
    static void Save(const std::string& key, const T* serializableObject) {
        if (!serializableObject) {
            Debug::Log("serializableObjectが設定されていません。");
            return;
        }
        SerializeStore::Set(
            key, Security::EncryptString(Vell::Base64Encode(ToBytes(*serializableObject))));
    }
    template <class T>
    static void Save(const std::string& key, const T& serializableObject) {
        Save(key, &serializableObject);
    }
    // None when the store has no entry under `key`.
    template <class T>
    static std::optional<T> Load(const std::string& key) {
        if (!SerializeStore::Has(key)) return std::nullopt;
        return FromBytes<T>(Vell::Base64Decode(Security::DecryptString(SerializeStore::Get(key))));
    }
    static bool Commit() { return SerializeStore::Write(); }

    // The serialised bytes of an object, and the object of serialised bytes.
    template <class T>
    static Vell::Bytes ToBytes(const T& object) {
        nlohmann::json envelope = {{"type", Vell::FullName<T>()}, {"value", object}};
        return Vell::ToBytes(
            envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    template <class T>
    static T FromBytes(const Vell::Bytes& bytes) {
        nlohmann::json envelope = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (envelope.is_discarded() || !envelope.is_object())
            throw SerializationException("The stored object could not be read.");
        auto type = envelope.find("type");
        auto value = envelope.find("value");
        if (type == envelope.end() || !type->is_string() || value == envelope.end())
            throw SerializationException("The stored object could not be read.");
        if (type->get_ref<const std::string&>() != Vell::FullName<T>())
            throw Vell::InvalidCastException("Unable to cast object of type '" +
                                             type->get_ref<const std::string&>() + "' to type '" +
                                             Vell::FullName<T>() + "'.");
        try {
            return value->get<T>();
        } catch (const nlohmann::json::exception&) {
            throw SerializationException("The stored object could not be read as " +
                                         Vell::FullName<T>() + ".");
        }
    }
};

}  // namespace Vellora::Basic::Data
