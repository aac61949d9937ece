/*
 * Computes the viewport that keeps a design's aspect on the current screen and assigns it to a
 * camera. The Adjust overloads end in the one taking a camera and two sizes; those given a scene
 * object look up its camera first, and OnEnable passes the component's own fields.
 */
#include "lib/Vell/AdjustAspect.h"

#include <engine/Input.h>

#include "lib/Debug.h"

namespace Vell {

engine::Rect LetterboxViewport(float width, float height, float screenWidth, float screenHeight) {
    const float w = width, h = height, W = screenWidth, H = screenHeight;
    // Both ratios are short side over long side, so they compare shapes whatever the orientation.
    // A 9:16 design on 1080x2400 has d = 0.5625 and s = 0.45, giving sy = 0.8 and the viewport (0,
    // 0.1, 1, 0.8). On 1200x1600 s is 0.75, giving sx = 0.75 and (0.125, 0, 0.75, 1).
    const float d = w > h ? h / w : w / h;
    const float s = W > H ? H / W : W / H;
    float sx = 1, sy = 1;
    if (d > s) {
        // The screen is more elongated than the design.
        if (W > H)
            sx = H / h * w / W;
        else
            sy = W / w * h / H;
    } else {
        if (w > h)
            sy = W / w * h / H;
        else
            sx = H / h * w / W;
    }
    return {(1 - sx) * 0.5f, (1 - sy) * 0.5f, sx, sy};
}

void AdjustAspect::OnEnable() {
    // A camera assigned beforehand is kept. If none is found either, Adjust gets null and logs it.
    if (!target) target = GetComponent<engine::Camera>();
    Adjust(target.get(), width, height);
}

void AdjustAspect::Adjust(engine::Camera* camera, float width, float height) {
    if (!camera) {
        Debug::Log("cameraが設定されていません。");
        return;
    }
    camera->rect = LetterboxViewport(width, height, static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height()));
}

void AdjustAspect::Adjust(engine::Camera* camera) {
    Adjust(camera, Width, Height);
}

void AdjustAspect::Adjust(engine::GameObject* camera) {
    Adjust(camera, Width, Height);
}

void AdjustAspect::Adjust(engine::GameObject* camera, float width, float height) {
    if (!camera) {
        Debug::Log("cameraが設定されていません。");
        return;
    }
    auto* cam = camera->GetComponent<engine::Camera>();
    if (!cam) {
        Debug::Log("entityにCameraのComponentが付いていません。");
        return;
    }
    Adjust(cam, width, height);
}

}  // namespace Vell
