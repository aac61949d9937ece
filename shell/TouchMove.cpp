/*
 * Moves the map camera and plays the touch trail. TouchMove turns touches into a drag or a zoom on
 * each update and then runs CheckView, which eases the zoom back and pushes the camera inside the
 * map, so a new way of moving the camera should also end there. TouchParticle works separately:
 * Start builds a ring of emitters from one base, and Update places them one after another under a
 * held finger. The two classes share no state, only the helpers at the top.
 */
#include "shell/TouchMove.h"

#include <engine/Input.h>
#include <engine/Runtime.h>
#include <engine/Time.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "lib/Debug.h"
#include "shell/ShellParse.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using engine::Input;
using engine::Vector3;

namespace {

// Calls SetActive only on a real change, since the callers run on each update.
void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// Screen pixels to layout units: the layout screen is 800 units high.
float LayoutPerPixel() {
    // A screen 1600 pixels high gives 0.5 units per pixel. A height of 0 falls back to 1, which
    // avoids a division by zero.
    const int h = engine::Screen::height();
    return h > 0 ? TouchMove::DisplaySizeY / static_cast<float>(h) : 1.0f;
}

}  // namespace

// ---- the map camera ------------------------------------------------------------------------

void TouchMove::Test() {
    Debug::Log("タッチ！");
}

void TouchMove::Start() {
    if (GameObject* bg = background.get()) defaultScale = bg->transform()->localScale();
    // The largest zoom at which the view still fits the map on both axes. A 960 by 2000 background
    // gives min(2, 2.5) = 2, so the width decides.
    MaxSize = std::min(defaultScale.x / DisplaySizeX, defaultScale.y / DisplaySizeY);
    messageWindowList.clear();
    // Collected once, so a window created later does not hold the map still unless it is added to
    // the list.
    for (MessageWindow* w : engine::Runtime::Current().FindObjectsOfType<MessageWindow>(true))
        messageWindowList.emplace_back(w);
    SaveData::Data* d = shellparse::Record();
    // A record with stage stars opens at the wider 1.3 view; a missing record or one without stars
    // opens at 1.0.
    if (engine::Camera* c = camera.get())
        c->orthographicSize = d && !d->stageStars.empty() ? InitSize : FirstSize;
}

// The camera test here also covers Pinch and CheckView, which use the camera without testing it.
// Keep it ahead of any call to them.
void TouchMove::Update() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    bool dialog = false;
    for (auto& w : messageWindowList)
        if (MessageWindow* m = w.get(); m && m->GetWindowActiveInHierarchy()) dialog = true;
    if (dialog) {
        // Remembers that touches were ignored, so the next one starts afresh. CheckView still
        // runs, so an unfinished zoom return goes on behind the dialog.
        prevMessageFlag = true;
        CheckView();
        return;
    }
    touchPos = {};
    const int count = Input::touchCount();
    if (count == 0) {
        pinchFlag = false;
    } else {
        const engine::Touch first = Input::GetTouch(0);
        touchPos = first.position;
        if (first.phase == engine::TouchPhase::Began) catchPos = touchPos;
        // The first touch after a dialog rebases the drag, because the finger may have moved while
        // the map was held and the map would jump by that distance. It also makes the next two
        // pinch frames record the distance without zooming.
        if (prevMessageFlag) {
            prevMessageFlag = false;
            pinchStopFrame = 2;
            catchPos = touchPos;
        }
        if (count >= 2) {
            const engine::Touch second = Input::GetTouch(1);
            const float d = (first.position - second.position).magnitude();
            if (first.phase == engine::TouchPhase::Began ||
                second.phase == engine::TouchPhase::Began) {
                // A new finger only sets the reference distance, and the following frame sets it
                // again. Zooming therefore starts on the third frame, measured between two settled
                // positions.
                pinchStopFrame = 1;
                distance = d;
                pinchFlag = true;
            } else if (pinchStopFrame >= 1) {
                --pinchStopFrame;
                distance = d;
                pinchFlag = true;
            } else if (!pinchFlag) {
                distance = d;
                pinchFlag = true;
            } else {
                // Spreading the fingers makes this negative and so shrinks the view, which zooms
                // in. From 200 to 240 pixels the change is -40, and at 0.0075 per pixel the size
                // drops by 0.3, for instance from 1.3 to 1.0.
                const float change = distance - d;
                distance = d;
                if (change != 0) Pinch(change);
            }
        } else {
            // The drag restarts under the remaining finger after a pinch.
            if (pinchFlag) catchPos = touchPos;
            pinchFlag = false;
            const float size = cam->orthographicSize != 0 ? cam->orthographicSize : 1.0f;
            // The camera moves against the finger, so the map seems to stick to it. At size 1.3 on
            // a 1600-pixel-high screen, 100 pixels to the right move the camera 100 * 1.3 * 0.5 =
            // 65 units left.
            pos = cam->transform()->localPosition() -
                  (touchPos - catchPos) * (size * LayoutPerPixel());
            cam->transform()->SetLocalPosition(pos);
            // Makes the next frame measure only its own movement; otherwise the whole drag would
            // be added again each time.
            catchPos = touchPos;
        }
    }
    // The desktop's pinch: a spread is a closing with the opposite sign.
    if (const float spread = Input::pinchDelta(); spread != 0 && count < 2) Pinch(-spread);
    CheckView();
}

// The lower limit is 1.0 - 0.35 = 0.65, so a pinch can go below MinSize for a moment and CheckView
// then springs it back. The std::max keeps the upper limit from falling under the lower one on a
// small map, which std::clamp does not allow.
void TouchMove::Pinch(float change) {
    engine::Camera* cam = camera.get();
    cam->orthographicSize =
        std::clamp(cam->orthographicSize + change * PinchRate, MinSize + MinSizeMinus,
                   std::max(MaxSize, MinSize + MinSizeMinus));
}

void TouchMove::CheckView() {
    engine::Camera* cam = camera.get();
    if (!pinchFlag && cam->orthographicSize < MinSize) {
        // Covers a fifth of the remaining way per frame once the pinch is over: 0.65 goes to 0.72,
        // then to 0.776. The steps would shrink without arriving, so a tiny one snaps to MinSize.
        const float step = (MinSize - cam->orthographicSize) * Ineritia;
        cam->orthographicSize = step < 0.00001f ? MinSize : cam->orthographicSize + step;
    }
    const float s = cam->orthographicSize != 0 ? cam->orthographicSize : 1.0f;
    Vector3 centre{};
    if (GameObject* bg = background.get()) centre = bg->transform()->localPosition();
    pos = cam->transform()->localPosition();
    // Half the room the map leaves around the view, which is how far the camera may stray from the
    // centre. A map 960 wide at size 1.3 shows 624, so bx is 168. It turns negative when the view
    // is wider than the map.
    const float bx = (defaultScale.x - DisplaySizeX * s) / 2;
    const float by = (defaultScale.y - DisplaySizeY * s) / 2;
    // Lower bound first, then the upper one (a view wider than the map ends on the upper).
    if (pos.x < centre.x - bx) pos.x = centre.x - bx;
    if (pos.x > centre.x + bx) pos.x = centre.x + bx;
    if (pos.y < centre.y - by) pos.y = centre.y - by;
    if (pos.y > centre.y + by) pos.y = centre.y + by;
    cam->transform()->SetLocalPosition(pos);
}

// ---- the touch trail -----------------------------------------------------------------------

TouchParticle::TouchParticle() {
    Message("EndTween", &TouchParticle::EndTween);
}

// Without a base emitter the list stays empty, and Update then draws no trail.
void TouchParticle::Start() {
    particleList.clear();
    engine::ParticleSystem* base = particleBase.get();
    if (!base) return;
    GameObject* b = base->gameObject();
    Show(b, true);
    b->SetName("Particle_0");
    particleList.emplace_back(base);
    // One full round of the 20 emitters lasts about one duration, so an emitter has had time to
    // play out before its turn returns. A 1-second effect gives a step of 0.05 seconds.
    particleChangeTime = base->duration / static_cast<float>(ParticleMax);
    engine::Transform* parent = b->transform()->parent();
    // Starts at 1 because the base itself is entry 0, making ParticleMax emitters in total.
    for (int i = 1; i < ParticleMax; ++i) {
        GameObject* copy = GameObject::Instantiate(b, parent);
        copy->SetName("Particle_" + std::to_string(i));
        copy->transform()->SetLocalPosition(b->transform()->localPosition());
        copy->transform()->SetLocalScale(b->transform()->localScale());
        copy->transform()->SetLocalEulerAngles(b->transform()->localEulerAngles());
        particleList.emplace_back(copy->GetComponent<engine::ParticleSystem>());
    }
}

void TouchParticle::Update() {
    if (ShellLink::CurrentSceneName() != "StageSelect000") return;
    touchFlag = touchDownFlag = false;
    const int count = Input::touchCount();
    if (count >= 1) {
        const engine::Touch t = Input::GetTouch(0);
        touchFlag = true;
        touchPos = t.position;
        // Only a single fresh finger counts as a press, so a second finger put down for a pinch
        // does not restart the effect.
        touchDownFlag = count == 1 && t.phase == engine::TouchPhase::Began;
    }
    if (touchFlag) {
        if (engine::Camera* c = touchCamera.get()) touchPos = c->ScreenToWorldPoint(touchPos);
    } else {
        // After release the effect's object stays active until the main emitter and the trail have
        // all stopped; hiding it at once would cut them off.
        bool playing = particle && particle->isPlaying();
        for (auto& p : particleList)
            if (p && p->isPlaying()) playing = true;
        Show(activeFalse.get(), playing);
    }
    // The object is moved before it is shown and the tween is rewound, so a quick second tap
    // starts the effect from its beginning at the new place. The sprite stays visible until
    // EndTween sets its alpha to 0.
    if (touchDownFlag) {
        if (GameObject* m = move.get()) m->transform()->SetPosition(touchPos);
        Show(activeFalse.get(), true);
        if (engine::UISprite* s = sprite.get()) s->SetAlpha(0.75f);
        if (engine::TweenScale* t = tweenScale.get()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
        if (engine::ParticleSystem* p = particle.get()) {
            p->Clear();
            p->Play();
        }
    }
    engine::ParticleSystem* main = particle.get();
    // The trail waits until the main effect is half played, so a short tap leaves none. With a
    // duration of 1 second the finger must be held for half a second.
    if (touchFlag && main && main->time() >= main->duration / 2 && !particleList.empty()) {
        timer += engine::Time::deltaTime();
        if (timer >= particleChangeTime) {
            timer = 0;
            if (engine::ParticleSystem* p = particleList[static_cast<size_t>(index)].get()) {
                p->transform()->SetPosition(touchPos);
                p->Clear();
                p->Play();
            }
            // Wraps round, so after entry 19 the oldest emitter, entry 0, is used again.
            index = (index + 1) % static_cast<int>(particleList.size());
        }
    }
}

void TouchParticle::EndTween() {
    if (engine::UISprite* s = sprite.get()) s->SetAlpha(0);
}
