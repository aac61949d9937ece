#pragma once
// A static facade over the encrypting key-value store (::ZDatabase): typed loads, and one Save
// that picks the store's plain write by the value's run-time type (bool, bytes, float, int,
// text, texture, vectors of 2 to 4 floats) and writes a value of exactly type T as JSON text.
// A value of another type (a derived record saved as its base) stores nothing.
#include <any>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "lib/Debug.h"
#include "lib/ZDatabase.h"

namespace Vellora::Basic::Data {

class ZDatabase {
public:
    static bool LoadBool(const std::string& key, bool defaultValue) {
        return Store().ReadBool(key, defaultValue);
    }
    static std::optional<Vell::Bytes> LoadBytes(const std::string& key) {
        return Store().ReadBytes(key);
    }
    static float LoadFloat(const std::string& key, float defaultValue) {
        return Store().ReadFloat(key, defaultValue);
    }
    static int LoadInt(const std::string& key, int defaultValue) {
        return Store().ReadInt(key, defaultValue);
    }
    static std::string LoadString(const std::string& key) { return Store().ReadString(key); }
    static Vell::TexturePtr LoadEngineTexture2D(const std::string& key) {
        return Store().ReadTexture2D(key);
    }
    static engine::Vector2 LoadVector2(const std::string& key) { return Store().ReadVector2(key); }
    static engine::Vector3 LoadVector3(const std::string& key) { return Store().ReadVector3(key); }
    static Vell::Vector4 LoadVector4(const std::string& key) { return Store().ReadVector4(key); }

    // A missing or empty key logs "keyが設定されていません。" and stores nothing; no data logs
    // "dataが設定されていません。".
    template <class T>
    static void Save(const std::string& key, const std::any& data) {
        if (key.empty()) {
            Debug::Log("keyが設定されていません。");
            return;
        }
        if (!data.has_value()) {
            Debug::Log("dataが設定されていません。");
            return;
        }
        std::string shown;
        if (SaveTyped(key, data, shown)) {
            Debug::Log("Key : " + key + "\nSave : " + shown);
            return;
        }
        if constexpr (std::is_constructible_v<nlohmann::json, const T&>) {
            if (data.type() != typeid(T)) return;
            try {
                std::string json =
                    nlohmann::json(std::any_cast<const T&>(data))
                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                if (json.empty()) {
                    Debug::Log("jsonの生成に失敗しました。");
                    return;
                }
                Store().Write(key, json);
                Debug::Log("Key : " + key + "\nSave : " + json);
            } catch (const std::exception&) {
                Debug::Log("dataの保存に失敗しました。");
            }
        }
    }

    // The key's text entry read as JSON into a T; `defaultValue` when it is empty, and (after
    // "読み込みに失敗しました。") when it does not read.
    template <class T>
    static T Load(const std::string& key, T defaultValue) {
        std::string text = Store().ReadString(key);
        if (text.empty()) return defaultValue;
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const std::exception&) {
            Debug::Log("読み込みに失敗しました。");
            return defaultValue;
        }
    }

private:
    static ::ZDatabase& Store() { return *::ZDatabase::instance(); }
    // Writes a value of one of the store's own kinds; false for any other type.
    static bool SaveTyped(const std::string& key, const std::any& data, std::string& shown);
};

}  // namespace Vellora::Basic::Data
