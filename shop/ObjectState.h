#pragma once
// Shows or hides a scene object only when its own active state differs (a missing object is
// skipped), so that no needless enable or disable steps run.
#include <engine/Object.h>

inline void SetActiveIf(engine::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
