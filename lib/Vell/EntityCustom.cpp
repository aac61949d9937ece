/*
 * Makes scene objects from stored templates, copies them and takes them down. The Clone overloads
 * all end in the one taking a Transform, which does the work.
 */
#include "lib/Vell/EntityCustom.h"

#include <engine/Log.h>
#include <engine/Resources.h>

#include "lib/Debug.h"

namespace Vell {

engine::GameObject* EntityCustom::CreateFromResources(const std::string& path) {
    auto resource = engine::Resources::Load(path);
    if (!resource) {
        Debug::Log("Templateが存在しないか、Pathが間違っています。\nPath : " + path);
        return nullptr;
    }
    engine::GameObject* entity = resource->Instantiate();
    if (!entity) {
        Debug::Log("指定されたTemplateはEntityではありません。");
        return nullptr;
    }
    entity->SetName(resource->name());
    return entity;
}

void EntityCustom::Destroy(engine::GameObject* entity) {
    engine::Object::Destroy(entity);
}

void EntityCustom::Destroy(engine::GameObject* entity, float time) {
    if (!entity || entity->IsDestroyed()) return;
    entity->SetActive(false);
    entity->SetName("__DestroyEntity");
    engine::Transform* t = entity->transform();
    t->SetParent(nullptr, true);
    // Zeroed after the detach, because keeping the world placement rewrites the local values and
    // would undo an earlier reset.
    t->SetLocalScale(engine::Vector3::zero());
    t->SetLocalPosition(engine::Vector3::zero());
    // In the editor the object goes at once and `time` has no effect.
    if (engine::Application::isEditor())
        engine::Object::DestroyImmediate(entity);
    else
        engine::Object::Destroy(entity, time);
}

engine::GameObject* EntityCustom::Clone(engine::GameObject* entity) {
    // The cast selects the Transform overload; a bare nullptr would fit both pointer types and be
    // ambiguous.
    return Clone(entity, static_cast<engine::Transform*>(nullptr));
}

engine::GameObject* EntityCustom::Clone(engine::GameObject* entity, engine::GameObject* parent) {
    return Clone(entity, parent ? parent->transform() : nullptr);
}

engine::GameObject* EntityCustom::Clone(engine::GameObject* entity, engine::Transform* parent) {
    if (!entity || entity->IsDestroyed()) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(entity);
    copy->SetName(entity->name());
    engine::Transform* source = entity->transform();
    copy->transform()->SetParent(parent ? parent : source->parent(), true);
    // Set after parenting, for the same reason as in Destroy: the copy must end with the source's
    // local values, even under a different parent.
    copy->transform()->SetLocalScale(source->localScale());
    copy->transform()->SetLocalPosition(source->localPosition());
    return copy;
}

}  // namespace Vell
