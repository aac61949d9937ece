#pragma once
// Letterboxing: fits a width:height design (9:16 unless told otherwise) into the current screen
// by setting a camera's viewport to the largest centred rectangle of that aspect.
//
// The component applies its aspect to `target` (by default the camera on its own object) when it
// is enabled. It does not follow later changes of the screen size until it is enabled again.
#include <engine/Camera.h>
#include <engine/Math.h>
#include <engine/Object.h>

namespace Vell {

// The centred viewport of a width:height design on a screen of the given size in pixels,
// computed in single precision.
engine::Rect LetterboxViewport(float width, float height, float screenWidth, float screenHeight);

class AdjustAspect : public engine::Component {
public:
    static constexpr float Width = 9;
    static constexpr float Height = 16;

    engine::Ref<engine::Camera> target;
    float width = Width;
    float height = Height;

    void OnEnable() override;

    // Sets the camera's viewport to the letterbox of width:height on the current screen. An
    // absent camera logs "cameraが設定されていません。" and changes nothing.
    static void Adjust(engine::Camera* camera, float width, float height);
    static void Adjust(engine::Camera* camera);
    // The same for the camera on a scene object; an object without a camera logs
    // "entityにCameraのComponentが付いていません。".
    static void Adjust(engine::GameObject* camera);
    static void Adjust(engine::GameObject* camera, float width, float height);
};

}  // namespace Vell
