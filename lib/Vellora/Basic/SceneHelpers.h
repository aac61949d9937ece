#pragma once
// The older generation's scene-object helpers: collecting components of a base type, creating,
// cloning and taking down objects, one-axis setters of the local position and scale, and the
// letterbox viewport. They share the newer library's implementations.
#include <engine/Camera.h>
#include <engine/Object.h>

#include <optional>
#include <string>
#include <vector>

#include "lib/Debug.h"
#include "lib/Vell/AdjustAspect.h"
#include "lib/Vell/EntityCustom.h"
#include "lib/Vell/TransformCustom.h"

namespace Vellora::Basic {

struct Cast {
    // Every component of type Base on the objects, objects in order; none when nothing was
    // found, and (after "Entityが設定されていません。") for no objects.
    template <class Base>
    static std::optional<std::vector<Base*>> GetUpCastList(
        const std::vector<engine::GameObject*>& entity) {
        if (entity.empty()) {
            Debug::Log("Entityが設定されていません。");
            return std::nullopt;
        }
        std::vector<Base*> out;
        for (auto* go : entity)
            if (go)
                for (Base* c : go->GetComponents<Base>()) out.push_back(c);
        if (out.empty()) return std::nullopt;
        return out;
    }
};

struct Entity {
    static engine::GameObject* CreateFromResources(const std::string& path) {
        return Vell::EntityCustom::CreateFromResources(path);
    }
    static engine::GameObject* Clone(engine::GameObject* e) { return Vell::EntityCustom::Clone(e); }
    static engine::GameObject* Clone(engine::GameObject* e, engine::GameObject* parent) {
        return Vell::EntityCustom::Clone(e, parent);
    }
    // Replaces every present entry by its clone (the list changes), then collects the Base
    // components of the clones.
    template <class Base>
    static std::optional<std::vector<Base*>> GetCloneBaseList(
        std::vector<engine::GameObject*>& entityList, engine::GameObject* parent) {
        if (entityList.empty()) {
            Debug::Log("entityListが未設定です。");
            return std::nullopt;
        }
        for (auto*& e : entityList)
            if (e) e = Clone(e, parent);
        return Cast::GetUpCastList<Base>(entityList);
    }
    static void Destroy(engine::GameObject* e) { Destroy(e, 0); }
    static void Destroy(engine::GameObject* e, float time) { Vell::EntityCustom::Destroy(e, time); }
};

struct Transform {
    using T = engine::Transform;
    using C = Vell::TransformCustom;
    static void SetPosition(T* t, float x, float y, float z) { C::SetLocalPosition(t, x, y, z); }
    static void SetPositionX(T* t, float x) { C::SetLocalPositionX(t, x); }
    static void SetPositionY(T* t, float y) { C::SetLocalPositionY(t, y); }
    static void SetPositionZ(T* t, float z) { C::SetLocalPositionZ(t, z); }
    static void SetPositionZero(T* t) { C::SetLocalPosition(t, 0, 0, 0); }
    static void SetScaleX(T* t, float x) { C::SetLocalScaleX(t, x); }
    static void SetScaleY(T* t, float y) { C::SetLocalScaleY(t, y); }
    static void SetScaleZ(T* t, float z) { C::SetLocalScaleZ(t, z); }
    static void ScaleZero(T* t) { C::SetLocalScale(t, 0, 0, 0); }
};

struct Camera {
    struct Aspect {
        static constexpr float Width = 9.0f;
        static constexpr float Height = 16.0f;
        static void AdjustAspect(engine::Camera* c, float w, float h) {
            Vell::AdjustAspect::Adjust(c, w, h);
        }
        static void AdjustAspect(engine::Camera* c) { AdjustAspect(c, Width, Height); }
        static void AdjustAspect(engine::GameObject* e, float w, float h) {
            Vell::AdjustAspect::Adjust(e, w, h);
        }
        static void AdjustAspect(engine::GameObject* e) { AdjustAspect(e, Width, Height); }
    };
};

}  // namespace Vellora::Basic
