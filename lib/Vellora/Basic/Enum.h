#pragma once
// Forgiving enumeration parsing over the members listed in Vell::EnumInfo<E>.
#include "lib/Vell/Ext.h"

namespace Vellora::Basic {

struct Enum {
    // The member whose name (exact case) or number is `value`; else the first member in
    // unsigned value order.
    template <class E>
    static std::optional<E> Parse(const std::string& value) {
        const auto& members = Vell::EnumInfo<E>::Members();
        if (members.empty()) return std::nullopt;
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        for (const auto& m : members)
            if (value == m.name) return m.value;
        if (auto n = Vell::TryParseInt(value))
            for (const auto& m : members)
                if (static_cast<long long>(m.value) == *n) return m.value;
        return std::min_element(members.begin(), members.end(),
                                [](const auto& a, const auto& b) {
                                    return static_cast<U>(a.value) < static_cast<U>(b.value);
                                })
            ->value;
    }
    // `defaultValue` only for an enumeration without members.
    template <class E>
    static E Parse(const std::string& value, E defaultValue) {
        return Parse<E>(value).value_or(defaultValue);
    }
};

}  // namespace Vellora::Basic
