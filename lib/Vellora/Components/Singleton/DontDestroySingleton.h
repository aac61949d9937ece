#pragma once
// Older-generation single-instance base: the registered instance survives scene loads; a copy
// that wakes while another is registered destroys its scene object and itself.
#include <engine/Object.h>
#include <engine/Runtime.h>

#include "lib/Vell/RunStatic.h"
#include "lib/Vellora/Components/Singleton/InstanceLookup.h"

namespace Vellora::Components::Singleton {

template <class T>
class DontDestroySingleton : public engine::Component {
public:
    // The registered component, else the first T of the loaded scenes (logging
    // "<T>は存在しません。" when there is none).
    static T* Instance() { return LookUpInstance(instance); }

    void Awake() override {
        if (CheckExistInstance()) engine::DontDestroyOnLoad(gameObject());
    }

protected:
    // True when this component is the instance; otherwise destroys this component and its
    // scene object (at the end of the frame) and answers false.
    bool CheckExistInstance() {
        if (Instance() == static_cast<T*>(this)) return true;
        engine::Object::Destroy(gameObject());
        engine::Object::Destroy(this);
        return false;
    }

    static inline Vell::RunStatic<engine::Ref<T>> instance;
};

}  // namespace Vellora::Components::Singleton
