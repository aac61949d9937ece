#pragma once
// Keeps one camera letterboxed to a width:height design: when it wakes and again every frame,
// so it follows changes of the screen size and orientation.
#include "lib/Vellora/Basic/SceneHelpers.h"

namespace Vellora::Components::Camera {

class Aspect : public engine::Component {
public:
    engine::Ref<engine::Camera> target;
    float width = 9;
    float height = 16;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply() { Vellora::Basic::Camera::Aspect::AdjustAspect(target.get(), width, height); }
};

}  // namespace Vellora::Components::Camera
