/*
 * Sets or adds to a transform's position, scale or angles through one shared path. A macro
 * generates the public operations; each passes a quantity, a getter and setter pair, to one of
 * four helpers. Every helper except SetAll reads the current vector first, and all of them end in
 * Apply, which records the full vector in the shared vector3 and then assigns it. The next
 * operation on any transform overwrites that record.
 */
#include "lib/Vell/TransformCustom.h"

#include <engine/RunStatic.h>

namespace Vell {

namespace {
engine::RunStatic<engine::Vector3> theVector3;
}  // namespace

// Bound once, during static initialisation; theVector3 is defined above it in the same file, so it
// is constructed before this dereference.
engine::Vector3& TransformCustom::vector3 = *theVector3;

namespace {

using engine::Transform;
using engine::Vector3;

// One transform quantity: how to read it and how to assign it.
struct Quantity {
    // Getter and setter must work in the same space, or a one-axis change would write world values
    // back as local ones.
    Vector3 (Transform::*get)() const;
    void (Transform::*set)(Vector3);
};

constexpr Quantity kPosition{&Transform::position, &Transform::SetPosition};
constexpr Quantity kLocalPosition{&Transform::localPosition, &Transform::SetLocalPosition};
constexpr Quantity kLocalScale{&Transform::localScale, &Transform::SetLocalScale};
constexpr Quantity kEulerAngles{&Transform::eulerAngles, &Transform::SetEulerAngles};
constexpr Quantity kLocalEulerAngles{&Transform::localEulerAngles, &Transform::SetLocalEulerAngles};

// Unscoped, so the macro below can pass X, Y and Z bare.
enum Axis { X, Y, Z };

void Apply(Transform* t, const Quantity& q, Vector3 v) {
    TransformCustom::vector3 = v;
    (t->*q.set)(v);
}

void SetAll(Transform* t, const Quantity& q, float x, float y, float z) {
    Apply(t, q, {x, y, z});
}

void SetAxis(Transform* t, const Quantity& q, Axis axis, float value) {
    // The getter returns a copy, so the transform keeps its value until Apply: (1, 2, 3) with Y
    // and 5 is assigned as (1, 5, 3).
    Vector3 v = (t->*q.get)();
    (axis == X ? v.x : axis == Y ? v.y : v.z) = value;
    Apply(t, q, v);
}

void AddAll(Transform* t, const Quantity& q, float x, float y, float z) {
    // Adds component by component: (1, 2, 3) plus (0, 5, -1) is assigned as (1, 7, 2).
    Apply(t, q, (t->*q.get)() + Vector3{x, y, z});
}

void AddAxis(Transform* t, const Quantity& q, Axis axis, float value) {
    Vector3 v = (t->*q.get)();
    (axis == X ? v.x : axis == Y ? v.y : v.z) += value;
    Apply(t, q, v);
}

}  // namespace

// The eight operations of one quantity.
#define VELL_TRANSFORM_OPERATIONS(Name, quantity)                      \
    void TransformCustom::Set##Name(T* t, float x, float y, float z) { \
        SetAll(t, quantity, x, y, z);                                  \
    }                                                                  \
    void TransformCustom::Set##Name##X(T* t, float x) {                \
        SetAxis(t, quantity, X, x);                                    \
    }                                                                  \
    void TransformCustom::Set##Name##Y(T* t, float y) {                \
        SetAxis(t, quantity, Y, y);                                    \
    }                                                                  \
    void TransformCustom::Set##Name##Z(T* t, float z) {                \
        SetAxis(t, quantity, Z, z);                                    \
    }                                                                  \
    void TransformCustom::Add##Name(T* t, float x, float y, float z) { \
        AddAll(t, quantity, x, y, z);                                  \
    }                                                                  \
    void TransformCustom::Add##Name##X(T* t, float x) {                \
        AddAxis(t, quantity, X, x);                                    \
    }                                                                  \
    void TransformCustom::Add##Name##Y(T* t, float y) {                \
        AddAxis(t, quantity, Y, y);                                    \
    }                                                                  \
    void TransformCustom::Add##Name##Z(T* t, float z) {                \
        AddAxis(t, quantity, Z, z);                                    \
    }

// A further quantity needs its constant above, a line here and eight matching declarations in the
// header.
VELL_TRANSFORM_OPERATIONS(Position, kPosition)
VELL_TRANSFORM_OPERATIONS(LocalPosition, kLocalPosition)
VELL_TRANSFORM_OPERATIONS(LocalScale, kLocalScale)
VELL_TRANSFORM_OPERATIONS(EulerAngles, kEulerAngles)
VELL_TRANSFORM_OPERATIONS(LocalEulerAngles, kLocalEulerAngles)

#undef VELL_TRANSFORM_OPERATIONS

}  // namespace Vell
