#pragma once
// The base of the bridges to the Android plugin classes: one scene component per Java class
// (a single instance, Vell::Singleton), holding a Java object of the class and the class
// itself, both made on first use. The static calls act on the registered instance and never
// raise: without an instance, a Java side or a working method they answer the type's default
// (the empty text for texts, 0, false).
#include <memory>
#include <optional>
#include <string>

#include "lib/Vell/JavaBridge.h"
#include "lib/Vell/Singleton.h"

namespace Vell::Android {

template <class T>
class AndroidBase : public Vell::Singleton<T> {
public:
    static constexpr const char* Split = "_";

    // The fully qualified Java class of the bridge.
    virtual std::string ClassName() const = 0;

    std::shared_ptr<JavaObject> ajo;
    std::shared_ptr<JavaClass> ajc;

protected:
    static std::shared_ptr<JavaObject> AJO() {
        T* self = Vell::Singleton<T>::instance->get();
        return self ? self->ajo : nullptr;
    }
    static std::shared_ptr<JavaClass> AJC() {
        T* self = Vell::Singleton<T>::instance->get();
        return self ? self->ajc : nullptr;
    }

    static bool ExistJavaObject() {
        T* self = Vell::Singleton<T>::Instance();
        if (!self) return false;
        if (!self->ajo) self->ajo = JavaBridge::Current().NewObject(self->ClassName());
        return self->ajo != nullptr;
    }
    static bool ExistJavaClass() {
        T* self = Vell::Singleton<T>::Instance();
        if (!self) return false;
        if (!self->ajc) self->ajc = JavaBridge::Current().FindClass(self->ClassName());
        return self->ajc != nullptr;
    }
    static bool Skip() { return false; }

    static void Call(const std::string& methodName, const JavaArgs& args) {
        if (ExistJavaObject()) AJO()->Call(methodName, args);
    }
    template <class U>
    static U Call(const std::string& methodName, const JavaArgs& args) {
        if (!ExistJavaObject()) return U{};
        return Read<U>(AJO()->Call(methodName, args));
    }
    static void CallStatic(const std::string& methodName, const JavaArgs& args) {
        if (ExistJavaClass()) AJC()->CallStatic(methodName, args);
    }
    template <class U>
    static U CallStatic(const std::string& methodName, const JavaArgs& args) {
        if (!ExistJavaClass()) return U{};
        return Read<U>(AJC()->CallStatic(methodName, args));
    }

    // Whether a call went through: for callers that must know (the notification list).
    static bool CallStaticChecked(const std::string& methodName, const JavaArgs& args) {
        return ExistJavaClass() && AJC()->CallStatic(methodName, args).has_value();
    }

private:
    template <class U>
    static U Read(const std::optional<JavaValue>& result) {
        if (!result) return U{};
        if (auto v = JavaResultAs<U>(*result)) return *v;
        return U{};
    }
};

}  // namespace Vell::Android
