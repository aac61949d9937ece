/*
 * Demangles a type's runtime name, then shortens or re-punctuates it for messages.
 */
#include "lib/Vell/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Vell {

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
    std::string name = QualifiedTypeName(type);
    // Template arguments go first, since their own "::" would mislead rfind: "A::B<C::D>" becomes
    // "A::B", then "B".
    name = name.substr(0, name.find('<'));
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string FullTypeName(const std::type_info& type) {
    const std::string name = QualifiedTypeName(type);
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace Vell
