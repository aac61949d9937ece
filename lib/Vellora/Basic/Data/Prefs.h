#pragma once
// An array of texts kept as one entry of the engine's preferences, joined by a separator that
// is stored beside it under "Separator_" + key.
#include <any>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Vellora::Basic::Data {

class Prefs {
public:
    // Joins the elements that are texts (others are skipped; a leading empty text is lost),
    // stores the text and the separator, saves the preferences and answers the joined text.
    // A missing key or no elements log their line and answer "" without storing.
    template <class T>
    static std::string Save(const std::string& key, const std::string& separator,
                            const std::vector<T>& parameter) {
        std::vector<const std::string*> texts;
        for (const T& e : parameter) texts.push_back(TextOf(e));
        return SaveTexts(key, separator, texts, parameter.empty());
    }
    // The parts of the stored text: the texts themselves when T is a text type, else
    // `defaultValue` once per part. None when the key is missing or nothing is stored.
    template <class T>
    static std::optional<std::vector<T>> Load(const std::string& key, T defaultValue) {
        std::optional<std::vector<std::string>> parts =
            LoadParts(key, std::is_same_v<T, std::string>);
        if (!parts) return std::nullopt;
        std::vector<T> out;
        for (auto& p : *parts) {
            if constexpr (std::is_same_v<T, std::string>)
                out.push_back(std::move(p));
            else
                out.push_back(defaultValue);
        }
        return out;
    }

private:
    static const std::string* TextOf(const std::string& s) { return &s; }
    static const std::string* TextOf(const std::optional<std::string>& s) {
        return s ? &*s : nullptr;
    }
    static const std::string* TextOf(const std::any& a) { return std::any_cast<std::string>(&a); }
    template <class T>
    static const std::string* TextOf(const T&) {
        return nullptr;
    }

    static std::string SaveTexts(const std::string& key, const std::string& separator,
                                 const std::vector<const std::string*>& texts, bool none);
    static std::optional<std::vector<std::string>> LoadParts(const std::string& key, bool textType);
};

}  // namespace Vellora::Basic::Data
