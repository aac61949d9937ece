/*
 * Destroys a waking UniqueEntity and its object when the registered instance sits on a different
 * object.
 */
#include "lib/Vell/UniqueEntity.h"

#include "lib/Vell/EntityCustom.h"

namespace Vell {

void UniqueEntity::Awake() {
    if (!SingletonAwake()) return;
    UniqueEntity* registered = instance->get();
    if (registered && registered->gameObject() != gameObject()) {
        engine::Object::Destroy(this);
        EntityCustom::Destroy(gameObject());
    }
}

}  // namespace Vell
