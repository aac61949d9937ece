#pragma once
#include <engine/Object.h>

// Sets an object's own active state when it differs (an absent object is skipped).
inline void SetActiveIf(engine::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
