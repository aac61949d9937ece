#pragma once
// The bridge to the Java classes of the phone build. Game code opens a class by its fully
// qualified name and calls its static methods; a build without a Java side (desktop, headless)
// finds no class at all. A device implementation is installed on the running runtime and lasts
// as long as that runtime (each test starts with the default, which finds nothing).
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Vell {

// One value passed to or returned by a Java method: Java null (or no result), String, int,
// boolean or float.
using JavaValue = std::variant<std::monostate, std::string, int, bool, float>;
using JavaArgs = std::vector<JavaValue>;

// An opened Java class.
class JavaClass {
public:
    virtual ~JavaClass() = default;
    virtual const std::string& name() const = 0;
    // Calls a static method. No value when the call failed (the method is missing or threw);
    // a method without result returns std::monostate.
    virtual std::optional<JavaValue> CallStatic(const std::string& method,
                                                const JavaArgs& args) = 0;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // Opens the class of this fully qualified name; null when there is no such class.
    virtual std::shared_ptr<JavaClass> FindClass(const std::string& name) = 0;

    // The bridge of the running runtime: the installed one, else one that finds no class.
    static JavaBridge& Current();
    // Installs a bridge on the running runtime; null puts the default back.
    static void Install(std::shared_ptr<JavaBridge> bridge);
};

// A Java result read as R: the value when it holds an R, Java null as the empty text for texts;
// no value when the result is of another type.
template <class R>
std::optional<R> JavaResultAs(const JavaValue& v) {
    if (const R* r = std::get_if<R>(&v)) return *r;
    if constexpr (std::is_same_v<R, std::string>)
        if (std::holds_alternative<std::monostate>(v)) return std::string();
    return std::nullopt;
}

}  // namespace Vell
