/*
 * Builds tables from flat lists in which keys and values alternate. The Hashtable overloads share
 * one template; of the dictionary ones, the one returning a new table calls the one that fills the
 * caller's. A null or empty list gives none silently, an odd count gives none with an error line.
 */
#include "lib/Vell/CollectionsCustom.h"

namespace Vell {

namespace {

template <class T>
std::optional<Hashtable> PairsToHashtable(const std::vector<T>* pairs) {
    if (CollectionsCustom::IsNullOrEmpty(pairs)) return std::nullopt;
    if (pairs->size() % 2 != 0) {
        Debug::LogError("Hash requires an even number of arguments!");
        return std::nullopt;
    }
    Hashtable table(pairs->size() / 2);  // a sizing hint
    for (size_t i = 0; i + 1 < pairs->size(); i += 2)
        table[engine::Value((*pairs)[i])] = engine::Value((*pairs)[i + 1]);
    return table;
}

}  // namespace

std::optional<Hashtable> CollectionsCustom::CollectionToHashtable(
    const std::vector<engine::Value>* obj) {
    return PairsToHashtable(obj);
}

std::optional<Hashtable> CollectionsCustom::CollectionToHashtable(
    const std::vector<std::string>* text) {
    return PairsToHashtable(text);
}

std::optional<std::map<std::string, std::string>> CollectionsCustom::CollectionToDictionary(
    const std::vector<std::string>* text) {
    std::optional<std::map<std::string, std::string>> table;
    if (!CollectionToDictionary(table, text)) return std::nullopt;
    return table;
}

// Entries already in the table stay unless a key comes again. An absent table is created before
// the count is checked, so an odd list leaves it empty but present. The returned pointer leads
// into the caller's table and lives no longer than it.
std::map<std::string, std::string>* CollectionsCustom::CollectionToDictionary(
    std::optional<std::map<std::string, std::string>>& table,
    const std::vector<std::string>* text) {
    if (IsNullOrEmpty(text)) return nullptr;
    if (!table) table.emplace();
    if (text->size() % 2 != 0) {
        Debug::LogError("Hash requires an even number of arguments!");
        return nullptr;
    }
    // A repeated key keeps its last value: a, 1, b, 2, a, 3 ends as a = 3 and b = 2.
    for (size_t i = 0; i + 1 < text->size(); i += 2) (*table)[(*text)[i]] = (*text)[i + 1];
    return &*table;
}

}  // namespace Vell
