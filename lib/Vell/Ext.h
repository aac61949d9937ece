#pragma once
// Text labels of enumeration members, and raising an error on a condition. An enumeration takes
// part by specialising Vell::EnumInfo<E> with its members (value, name and, when it has one,
// a label), in declaration order.
#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "lib/Vell/Exceptions.h"
#include "lib/Vell/NumberText.h"

namespace Vell {

template <class E>
struct EnumMember {
    E value;
    const char* name;
    const char* label = nullptr;
};

template <class E>
struct EnumInfo;  // static const std::vector<EnumMember<E>>& Members();

struct Ext {
    // `value`, unless `predicate(value)` holds: then `exception` is raised.
    template <class T, class P, class X>
    static const T& ThrowIf(const T& value, P predicate, const X& exception) {
        if (predicate(value)) throw exception;
        return value;
    }
    // The label of the member named like `value`; ArgumentException "属性が設定されていません。"
    // when it has none or `value` names no member.
    template <class E>
    static std::string ToLabel(E value) {
        const EnumMember<E>* found = nullptr;
        for (const auto& m : EnumInfo<E>::Members())
            if (m.value == value) {
                found = &m;
                break;
            }
        ThrowIf(
            found, [](const EnumMember<E>* m) { return !m || !m->label; },
            ArgumentException("属性が設定されていません。"));
        return found->label;
    }
};

}  // namespace Vell
