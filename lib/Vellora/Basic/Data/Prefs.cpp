/*
 * Joins texts into one preferences entry and splits them again. SaveTexts stores the separator
 * beside the text, and LoadParts depends on that second entry to find the parts.
 */
#include "lib/Vellora/Basic/Data/Prefs.h"

#include <engine/Prefs.h>

#include "lib/Debug.h"

namespace Vellora::Basic::Data {

std::string Prefs::SaveTexts(const std::string& key, const std::string& separator,
                             const std::vector<const std::string*>& texts, bool none) {
    if (key.empty()) {
        Debug::Log("keyが設定されていません。");
        return {};
    }
    if (none) {
        Debug::Log("parameterが設定されていません。");
        return {};
    }
    if (separator.empty()) Debug::Log("separatorが設定されていません。");
    std::string joined;
    for (const std::string* t : texts) {
        // A null pointer marks an element that is not a text; it adds no separator either.
        if (!t) continue;
        // Only the start is special: with ",", the texts "a", "" and "b" give "a,,b".
        if (joined.empty())
            joined = *t;
        else
            joined += separator + *t;
    }
    engine::Prefs::SetString("Separator_" + key, separator);
    engine::Prefs::SetString(key, joined);
    engine::Prefs::Save();
    return joined;
}

std::optional<std::vector<std::string>> Prefs::LoadParts(const std::string& key, bool textType) {
    if (key.empty()) {
        Debug::Log("keyが設定されていません。");
        return std::nullopt;
    }
    std::string text = engine::Prefs::GetString(key);
    if (text.empty()) {
        Debug::Log("保存データがありません。");
        return std::nullopt;
    }
    std::string separator = engine::Prefs::GetString("Separator_" + key);
    if (separator.empty()) {
        // Without a separator the number of parts is unknown, so only a text type gets an answer,
        // the whole text as one part.
        if (!textType) return std::nullopt;
        return std::vector<std::string>{text};
    }
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            // The rest after the last separator is always a part, even when empty: "a," gives "a"
            // and "".
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        // The separator is not empty here, so start moves forward and the loop ends.
        start = at + separator.size();
    }
}

}  // namespace Vellora::Basic::Data
