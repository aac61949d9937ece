#pragma once
// Per-axis setters and adders of a transform's world position, local position, local scale and
// world and local Euler angles (degrees). Each operation first stores the vector it applies in
// `vector3`, then assigns it; a one-axis operation reads the quantity in the same space and
// writes the other two axes back as read. The transform must be present.
#include <engine/Math.h>
#include <engine/Object.h>

namespace Vell {

struct TransformCustom {
    using T = engine::Transform;

    // The vector the last operation applied.
    static engine::Vector3& vector3;

    static void SetPosition(T* t, float x, float y, float z);
    static void SetPositionX(T* t, float x);
    static void SetPositionY(T* t, float y);
    static void SetPositionZ(T* t, float z);
    static void AddPosition(T* t, float x, float y, float z);
    static void AddPositionX(T* t, float x);
    static void AddPositionY(T* t, float y);
    static void AddPositionZ(T* t, float z);

    static void SetLocalPosition(T* t, float x, float y, float z);
    static void SetLocalPositionX(T* t, float x);
    static void SetLocalPositionY(T* t, float y);
    static void SetLocalPositionZ(T* t, float z);
    static void AddLocalPosition(T* t, float x, float y, float z);
    static void AddLocalPositionX(T* t, float x);
    static void AddLocalPositionY(T* t, float y);
    static void AddLocalPositionZ(T* t, float z);

    static void SetLocalScale(T* t, float x, float y, float z);
    static void SetLocalScaleX(T* t, float x);
    static void SetLocalScaleY(T* t, float y);
    static void SetLocalScaleZ(T* t, float z);
    static void AddLocalScale(T* t, float x, float y, float z);
    static void AddLocalScaleX(T* t, float x);
    static void AddLocalScaleY(T* t, float y);
    static void AddLocalScaleZ(T* t, float z);

    static void SetEulerAngles(T* t, float x, float y, float z);
    static void SetEulerAnglesX(T* t, float x);
    static void SetEulerAnglesY(T* t, float y);
    static void SetEulerAnglesZ(T* t, float z);
    static void AddEulerAngles(T* t, float x, float y, float z);
    static void AddEulerAnglesX(T* t, float x);
    static void AddEulerAnglesY(T* t, float y);
    static void AddEulerAnglesZ(T* t, float z);

    static void SetLocalEulerAngles(T* t, float x, float y, float z);
    static void SetLocalEulerAnglesX(T* t, float x);
    static void SetLocalEulerAnglesY(T* t, float y);
    static void SetLocalEulerAnglesZ(T* t, float z);
    static void AddLocalEulerAngles(T* t, float x, float y, float z);
    static void AddLocalEulerAnglesX(T* t, float x);
    static void AddLocalEulerAnglesY(T* t, float y);
    static void AddLocalEulerAnglesZ(T* t, float z);
};

}  // namespace Vell
