#pragma once
// Older-generation single-instance base for a component that lives with its scene: a copy that
// wakes while another is registered removes only itself (its scene object stays).
#include <engine/Object.h>

#include "lib/Vell/RunStatic.h"
#include "lib/Vellora/Components/Singleton/InstanceLookup.h"

namespace Vellora::Components::Singleton {

template <class T>
class ComponentSingleton : public engine::Component {
public:
    // The registered component, else the first T of the loaded scenes (logging
    // "<T>は存在しません。" when there is none).
    static T* Instance() { return LookUpInstance(instance); }

    void Awake() override { CheckExistInstance(); }

protected:
    // True when this component is the instance; otherwise destroys this component only.
    bool CheckExistInstance() {
        if (Instance() == static_cast<T*>(this)) return true;
        engine::Object::Destroy(this);
        return false;
    }

    static inline Vell::RunStatic<engine::Ref<T>> instance;
};

}  // namespace Vellora::Components::Singleton
