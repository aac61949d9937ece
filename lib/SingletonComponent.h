#pragma once
// A stand-alone single-instance lookup: `Instance` answers the registered component, else the
// first T of the loaded scenes, reporting at error level when there is none. Derived classes
// decide for themselves what a duplicate does.
#include <engine/Object.h>

#include "lib/Debug.h"
#include "lib/Vell/InstanceLookup.h"
#include "lib/Vell/RunStatic.h"
#include "lib/Vell/TypeName.h"

template <class T>
class SingletonComponent : public engine::Component {
public:
    static T* Instance() {
        return Vell::LookUpInstance(instance,
                                    [] { Debug::LogError(Vell::FullName<T>() + "is nothing"); });
    }

protected:
    static inline Vell::RunStatic<engine::Ref<T>> instance;
};
