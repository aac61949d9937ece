#pragma once
// The bridge to the Java classes of the phone build. Game code opens a class by its fully
// qualified name and calls its static methods, or creates an object of a class and calls its
// instance methods. By default the bridge reaches the engine's simulated device (an empty one
// finds no class at all; the desktop program installs the simulated phone there). Another
// implementation can be installed on the running runtime and lasts as long as that runtime.
#include <engine/Device.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Vell {

// One value passed to or returned by a Java method: Java null (or no result), String, int,
// boolean, float, String[] or int[].
using JavaValue = engine::DeviceValue;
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

// An object of a Java class.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    virtual const std::string& className() const = 0;
    // Calls an instance method; as JavaClass::CallStatic.
    virtual std::optional<JavaValue> Call(const std::string& method, const JavaArgs& args) = 0;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // Opens the class of this fully qualified name; null when there is no such class.
    virtual std::shared_ptr<JavaClass> FindClass(const std::string& name) = 0;
    // Creates an object of the class with no constructor arguments; null when the class is
    // missing or its constructor fails.
    virtual std::shared_ptr<JavaObject> NewObject(const std::string& name) { return nullptr; }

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
