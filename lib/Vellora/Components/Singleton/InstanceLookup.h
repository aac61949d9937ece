#pragma once
// The lookup of the older single-instance bases: the registered component, else the first T of
// the loaded scenes, logging "<T>は存在しません。" when there is none.
#include <engine/Object.h>

#include "lib/Debug.h"
#include "lib/Vell/InstanceLookup.h"
#include "lib/Vell/RunStatic.h"
#include "lib/Vell/TypeName.h"

namespace Vellora::Components::Singleton {

template <class T>
T* LookUpInstance(Vell::RunStatic<engine::Ref<T>>& slot) {
    return Vell::LookUpInstance(slot,
                                [] { Debug::Log(Vell::SimpleName<T>() + "は存在しません。"); });
}

}  // namespace Vellora::Components::Singleton
