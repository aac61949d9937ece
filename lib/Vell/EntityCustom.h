#pragma once
// Creating, copying and taking down scene objects.
#include <engine/Object.h>

#include <string>

namespace Vell {

struct EntityCustom {
    // A new object made from the template stored under `path`, at the scene root and named like
    // the template; null (with a log line) when nothing is stored there or the asset is not a
    // scene-object template.
    static engine::GameObject* CreateFromResources(const std::string& path);

    // Plain destruction at the end of the frame.
    static void Destroy(engine::GameObject* entity);
    // Takes the object out of sight at once (inactive, renamed "__DestroyEntity", detached
    // keeping its world placement, zero local scale and position) and destroys it after `time`
    // seconds. An absent object is ignored.
    static void Destroy(engine::GameObject* entity, float time);

    // A copy named like the source, under the source's parent (or under `parent` when given),
    // with the source's local scale and local position. Null for an absent source.
    static engine::GameObject* Clone(engine::GameObject* entity);
    static engine::GameObject* Clone(engine::GameObject* entity, engine::GameObject* parent);
    static engine::GameObject* Clone(engine::GameObject* entity, engine::Transform* parent);
};

}  // namespace Vell
