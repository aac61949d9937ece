#pragma once
// The lookup shared by the single-instance bases: answer the registered component, else register
// the first T found in the loaded scenes (active objects only), reporting when there is none.
#include <engine/Object.h>
#include <engine/Runtime.h>

#include "lib/Vell/RunStatic.h"

namespace Vell {

template <class T, class OnMissing>
T* LookUpInstance(RunStatic<engine::Ref<T>>& slot, OnMissing onMissing) {
    if (T* registered = slot->get()) return registered;
    auto* rt = engine::Runtime::CurrentOrNull();
    *slot = rt ? rt->FindObjectOfType<T>() : nullptr;
    if (!*slot) onMissing();
    return slot->get();
}

}  // namespace Vell
