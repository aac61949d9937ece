#pragma once
// Allows one scene object carrying a UniqueEntity in the whole app: while the registered one
// exists, any other object with a UniqueEntity is taken down in the frame it wakes.
#include "lib/Vell/Singleton.h"

namespace Vell {

class UniqueEntity : public Singleton<UniqueEntity> {
public:
    void Awake() override;
};

}  // namespace Vell
