#pragma once
// The touch effects of the stage map: the map camera that one finger drags and two fingers
// pinch-zoom (the desktop pinches with Ctrl + wheel or the + and - keys), kept inside the map
// background and still while a dialog panel is open; and the trail of particles that follows
// the finger on the map.
#include <engine/Animation.h>
#include <engine/Camera.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/UITweener.h>
#include <engine/Widgets.h>

#include <vector>

#include "ui/MessageWindow.h"

class TouchMove : public engine::Component {
public:
    static constexpr float FirstSize = 1.0f;
    static constexpr float InitSize = 1.3f;
    static constexpr float MinSize = 1.0f;
    static constexpr float MinSizeMinus = -0.35f;
    static constexpr float Ineritia = 0.2f;
    static constexpr float DisplaySizeX = 480;
    static constexpr float DisplaySizeY = 800;
    static constexpr float PinchRate = 0.0075f;  // size per pixel of finger-distance change

    engine::Ref<engine::Camera> camera;
    // The map background: its local scale is the map's size in layout units, its local
    // position the map's centre.
    engine::Ref<engine::GameObject> background;
    engine::Vector3 defaultScale{};
    float MaxSize = 1;
    std::vector<engine::Ref<MessageWindow>> messageWindowList;
    bool pinchFlag = false;
    int pinchStopFrame = 0;
    float distance = 0;
    engine::Vector3 touchPos{}, catchPos{};
    engine::Vector3 pos{};
    bool prevMessageFlag = false;

    void Start() override;
    void Update() override;
    // A check a scene can bind to a touch: writes "タッチ！" to the debug log.
    void Test();

private:
    void Pinch(float change);
    void CheckView();
};

class TouchParticle : public engine::Component {
public:
    static constexpr int ParticleMax = 20;

    engine::Ref<engine::Camera> touchCamera;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::ParticleSystem> particleBase;
    std::vector<engine::Ref<engine::ParticleSystem>> particleList;
    engine::Ref<engine::GameObject> move;
    engine::Ref<engine::GameObject> activeFalse;
    engine::Ref<engine::UISprite> sprite;
    engine::Ref<engine::TweenScale> tweenScale;
    engine::Vector3 touchPos{};
    bool touchFlag = false, touchDownFlag = false;
    float timer = 0;
    float particleChangeTime = 0;
    int index = 0;

    TouchParticle();
    void Start() override;
    void Update() override;
    void EndTween();
};
