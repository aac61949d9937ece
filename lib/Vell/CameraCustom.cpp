/*
 * Forwards each call unchanged to the matching Adjust overload. The Vell:: prefix is needed
 * because inside Aspect the plain name AdjustAspect means these methods, not the class.
 */
#include "lib/Vell/CameraCustom.h"

#include "lib/Vell/AdjustAspect.h"

namespace Vell {

void CameraCustom::Aspect::AdjustAspect(engine::Camera* camera, float width, float height) {
    Vell::AdjustAspect::Adjust(camera, width, height);
}
void CameraCustom::Aspect::AdjustAspect(engine::Camera* camera) {
    Vell::AdjustAspect::Adjust(camera);
}
void CameraCustom::Aspect::AdjustAspect(engine::GameObject* camera) {
    Vell::AdjustAspect::Adjust(camera);
}
void CameraCustom::Aspect::AdjustAspect(engine::GameObject* camera, float width, float height) {
    Vell::AdjustAspect::Adjust(camera, width, height);
}

}  // namespace Vell
