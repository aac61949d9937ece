#pragma once
// Single-instance component bases of the newer library generation.
//
// Singleton<T>: at most one live T is registered; `Instance` answers it, finding one in the
// loaded scenes when none is registered. A second T that wakes while one is registered disables
// itself and takes its scene object down at the end of the frame.
// SingletonDontDestroy<T>: the same, and the registered object survives scene loads, so it lives
// for the whole run; the copies later scenes bring along remove themselves when they wake.
//
// The registration is kept as a reference that reads as empty once its component is destroyed
// (a scene change, for example); it is cleared by every new runtime.
#include <engine/Object.h>
#include <engine/Runtime.h>

#include "lib/Debug.h"
#include "lib/Vell/InstanceLookup.h"
#include "lib/Vell/RunStatic.h"
#include "lib/Vell/TypeName.h"

namespace Vell {

template <class T>
class Singleton : public engine::Component {
public:
    // The registered component; when there is none, the first T of the loaded scenes becomes
    // registered (logging "<T> is not exist." when there is none there either).
    static T* Instance() {
        return LookUpInstance(instance, [] { Debug::Log(SimpleName<T>() + " is not exist."); });
    }
    // Whether a component is registered; never looks anything up.
    static bool Exist() { return static_cast<bool>(*instance); }

    void Awake() override { SingletonAwake(); }

protected:
    // The wake step. True when this component is a duplicate and has taken itself down; false
    // when it is (now) the registered instance. A derived class with a wake step of its own
    // calls this first and acts on the answer.
    bool SingletonAwake() {
        T* registered = instance->get();
        if (registered && registered != Self()) {
            SetEnabled(false);
            engine::Object::Destroy(gameObject());
            return true;
        }
        *instance = Self();
        return false;
    }

    static inline RunStatic<engine::Ref<T>> instance;

private:
    T* Self() { return static_cast<T*>(this); }
};

template <class T>
class SingletonDontDestroy : public Singleton<T> {
public:
    void Awake() override { SingletonAwake(); }

protected:
    // The wake step of Singleton<T>; the registered instance's object then survives scene loads.
    bool SingletonAwake() {
        if (Singleton<T>::SingletonAwake()) return true;
        engine::DontDestroyOnLoad(this->gameObject());
        return false;
    }
};

}  // namespace Vell
