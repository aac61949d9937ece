#pragma once
// What the record readers (JSON answers, XML objects) ask of a field's type: is it a list, is
// it an optional value.
#include <optional>
#include <type_traits>
#include <vector>

namespace Vell {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace Vell
