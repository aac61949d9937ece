#pragma once
// Names of C++ types in the form the library's messages print them: the simple name
// ("UniqueEntity") and the full name with "." between the namespaces ("Vell.UniqueEntity").
#include <string>
#include <typeinfo>

namespace Vell {

// "Vell::UniqueEntity" for the type, demangled.
std::string QualifiedTypeName(const std::type_info& type);
// The last segment of a qualified name, without template arguments.
std::string SimpleTypeName(const std::type_info& type);
// The qualified name with "." in place of "::".
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string SimpleName() {
    return SimpleTypeName(typeid(T));
}
template <class T>
std::string FullName() {
    return FullTypeName(typeid(T));
}

}  // namespace Vell
