#pragma once
// Collection helpers. "Absent" is a null pointer (or an empty optional for a list that may be
// absent); a null element is a null pointer or an empty optional. Caller errors have defined
// answers: a negative index is outside; a repeated key in a flat pair list keeps the later
// value.
#include <engine/Value.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "lib/Debug.h"

namespace Vell {

// An untyped hash table: keys and values of any kind a message argument has.
struct ValueHash {
    size_t operator()(const engine::Value& v) const {
        return std::hash<std::string>()(v.AsText()) ^ (v.storage().index() * 0x9e3779b9u);
    }
};
using Hashtable = std::unordered_map<engine::Value, engine::Value, ValueHash>;

class CollectionsCustom {
public:
    template <class E>
    static bool IsNull(const E& e) {
        if constexpr (std::is_pointer_v<E>)
            return e == nullptr;
        else if constexpr (requires { e == nullptr; })
            return e == nullptr;
        else if constexpr (requires { e.has_value(); })
            return !e.has_value();
        else
            return false;
    }

    template <class C>
    static bool IsNullOrEmpty(const C* collection) {
        return !collection || collection->empty();
    }
    // The array or list is absent, `index` lies outside it, or the element there is null.
    template <class T>
    static bool IsNullOrExist(const std::vector<T>* collection, int index) {
        return !collection || index < 0 || static_cast<size_t>(index) >= collection->size() ||
               IsNull((*collection)[static_cast<size_t>(index)]);
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* collection, int index) {
        return IsNullOrExist(collection, index);
    }
    // The table is absent, lacks the key, or maps it to null.
    template <class K, class V>
    static bool IsNullOrEmpty(const std::map<K, V>* collection, const K& index) {
        if (!collection) return true;
        auto it = collection->find(index);
        return it == collection->end() || IsNull(it->second);
    }

    template <class T>
    static const std::vector<T>* ToCollection(const std::vector<T>* type) {
        return type;
    }
    // A copy, nulls included; none for an absent or empty array.
    template <class T>
    static std::optional<std::vector<T>> ToList(const std::vector<T>* type) {
        if (IsNullOrEmpty(type)) return std::nullopt;
        return *type;
    }
    // Appends the non-null elements; an absent list is made only when there is something to add.
    template <class T>
    static std::optional<std::vector<T>>& AddCollection(std::optional<std::vector<T>>& list,
                                                        const std::vector<T>* collection) {
        if (IsNullOrEmpty(collection)) return list;
        if (!list) list.emplace();
        for (const T& e : *collection)
            if (!IsNull(e)) list->push_back(e);
        return list;
    }
    // Removes the null elements in place; none for an absent or empty list.
    template <class T>
    static std::vector<T>* RemoveAtNull(std::vector<T>* list) {
        if (IsNullOrEmpty(list)) return nullptr;
        for (size_t i = list->size(); i-- > 0;)
            if (IsNull((*list)[i])) list->erase(list->begin() + static_cast<long>(i));
        return list;
    }

    // An untyped table of the flat pairs key, value, key, value ...; none for an absent or
    // empty array, and (after "Hash requires an even number of arguments!") for an odd one.
    static std::optional<Hashtable> CollectionToHashtable(const std::vector<engine::Value>* obj);
    static std::optional<Hashtable> CollectionToHashtable(const std::vector<std::string>* text);
    // A table of the flat pairs key, value, key, value ...; none for an absent or empty array,
    // and (after "Hash requires an even number of arguments!") for an odd one.
    static std::optional<std::map<std::string, std::string>> CollectionToDictionary(
        const std::vector<std::string>* text);
    // Adds the pairs to `table`, creating it when absent (also when the pairs are odd), and
    // answers it; none for an absent, empty or odd array.
    static std::map<std::string, std::string>* CollectionToDictionary(
        std::optional<std::map<std::string, std::string>>& table,
        const std::vector<std::string>* text);
};

}  // namespace Vell
