/*
 * Stores the waking component in a file-local reference, which a later Awake overwrites and
 * GetInstance reads.
 */
#include "lib/SceneObjectSingleton.h"

#include "lib/Vell/RunStatic.h"

namespace {
Vell::RunStatic<engine::Ref<engine::Object>> instance;
}  // namespace

engine::Object* SceneObjectSingleton::GetInstance() {
    return instance->get();
}

void SceneObjectSingleton::Awake() {
    *instance = this;
}
