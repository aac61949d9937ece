#pragma once
// A DontDestroySingleton that talks to the game plugin's Java class of the same simple name
// (com.vellora.gameplugin.<T>). The class handle is opened once per run when it succeeds; a
// missing class is looked for again on every call.
#include <memory>
#include <optional>
#include <string>

#include "lib/Debug.h"
#include "lib/Vell/JavaBridge.h"
#include "lib/Vell/RunStatic.h"
#include "lib/Vell/TypeName.h"
#include "lib/Vellora/Components/Singleton/DontDestroySingleton.h"

namespace Vellora::Components::Singleton {

template <class T>
class DontDestroyAndroidSingleton : public DontDestroySingleton<T> {
protected:
    // The plugin class com.vellora.gameplugin.<simple name of T>, opened on first use.
    std::shared_ptr<Vell::JavaClass> GetPlugin() {
        if (*plugin) return *plugin;
        const std::string name = "com.vellora.gameplugin." + Vell::SimpleName<T>();
        auto found = Open(name);
        if (found) *plugin = found;
        return found;
    }

    // The Java class of an explicit fully qualified name.
    std::shared_ptr<Vell::JavaClass> GetPlugin(const std::string& name) {
        if (*plugin && className->has_value() && **className == name) return *plugin;
        auto found = Open(name);
        if (found) {
            *plugin = found;
            *className = name;
        }
        return found;
    }

    // Calls a static method without result; true when the call returned.
    bool CallStaticAction(const std::string& methodName, const Vell::JavaArgs& args) {
        auto cls = GetPlugin();
        if (!cls) return false;
        if (cls->CallStatic(methodName, args)) return true;
        Debug::Log("GetPlugin().CallStatic(methodName, args)の実行に失敗しました。");
        return false;
    }

    // Calls a static method with a result of type R; `defaultReturn` when there is no class or
    // the call fails.
    template <class R>
    R CallStaticFunc(const std::string& methodName, R defaultReturn, const Vell::JavaArgs& args) {
        auto cls = GetPlugin();
        if (!cls) return defaultReturn;
        if (auto result = cls->CallStatic(methodName, args))
            if (auto value = Vell::JavaResultAs<R>(*result)) return *value;
        Debug::Log("GetPlugin().CallStatic<T>(methodName, args)の実行に失敗しました。");
        return defaultReturn;
    }

    static inline Vell::RunStatic<std::shared_ptr<Vell::JavaClass>> plugin;
    // The class name last opened through GetPlugin(name); none until then.
    static inline Vell::RunStatic<std::optional<std::string>> className;

private:
    static std::shared_ptr<Vell::JavaClass> Open(const std::string& name) {
        auto found = Vell::JavaBridge::Current().FindClass(name);
        if (!found) Debug::Log(name + "は存在しません。");
        return found;
    }
};

}  // namespace Vellora::Components::Singleton
