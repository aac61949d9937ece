#pragma once
// Camera helpers: the 9:16 design size and the letterbox of AdjustAspect as static calls.
#include <engine/Camera.h>
#include <engine/Object.h>

namespace Vell {

struct CameraCustom {
    struct Aspect {
        static constexpr float Width = 9;
        static constexpr float Height = 16;
        // The design size in local units.
        static constexpr float LoacalWidth() { return 450; }
        static constexpr float LoacalHeight() { return 800; }

        static void AdjustAspect(engine::Camera* camera, float width, float height);
        static void AdjustAspect(engine::Camera* camera);
        static void AdjustAspect(engine::GameObject* camera);
        static void AdjustAspect(engine::GameObject* camera, float width, float height);
    };
};

}  // namespace Vell
