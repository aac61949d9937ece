/*
 * Drives small UI animations: swaying transforms, pulsing colours, a spinner, tween switching over
 * object trees, and two kinds of sprite frame players. The per-frame classes add up delta time in
 * Update and derive the pose, colour or sprite name from that sum. Swaying and pulsing measure
 * from rest values that Start reads, so these must be captured before the first Update. Several
 * constructors register methods under text names, which lets other objects trigger them by message
 * without knowing the class.
 */
#include "ui/Animations.h"

#include <engine/Animation.h>
#include <engine/Random.h>
#include <engine/Time.h>
#include <engine/UITweener.h>

#include <cmath>

using engine::GameObject;
using engine::Vector3;

namespace {

// Computes the value from the rest value and never from the current one, so errors cannot pile up
// over time. With rest 10, radius 2, speed 1 and curve at half of pi, the result is 12.
float Moving(float, float rest, float radius, float speed, float curve) {
    return rest + std::sin(curve * speed) * radius;
}
// Hands the current value back, which leaves an axis without speed free for other code to move.
float Keeping(float current, float, float, float, float) {
    return current;
}

// Each child in order, its own children first, then `visit` on the child.
template <class F>
void ForDescendants(GameObject* entity, const F& visit) {
    if (!entity) return;
    // Walks over a copy of the child list, so a visit that adds or removes children cannot
    // invalidate the loop. The starting object itself is not visited.
    for (engine::Transform* child :
         std::vector<engine::Transform*>(entity->transform()->children())) {
        ForDescendants(child->gameObject(), visit);
        visit(child->gameObject());
    }
}

// Reaches the components on this one object only, not those of its children.
template <class T>
void EnableAll(GameObject* go) {
    for (T* c : go->GetComponents<T>()) c->SetEnabled(true);
}

// Touches one tween of the type and only shortens it to zero; nothing is moved here. Objects
// without such a tween pass unchanged, so callers can apply it to a whole tree.
template <class T>
void SkipTween(engine::Transform* t) {
    if (!t) return;
    if (T* tw = t->gameObject()->GetComponent<T>()) tw->duration = 0;
}

}  // namespace

// ---- AnimationSpriteChange, AnimationStatus -------------------------------------------

void AnimationSpriteChange::Apply() {
    // The cast drops the fraction: 2.9 selects entry 2, and entry 3 waits until the value reaches
    // 3.
    int index = static_cast<int>(changeNum);
    if (index == oldchangeNum) return;
    engine::UISprite* s = changeSprite.get();
    if (!s || index < 0 || index >= static_cast<int>(spritenameList.size())) return;
    s->spriteName = spritenameList[static_cast<size_t>(index)];
    // Remembered only after the sprite was really changed. An index out of range or a missing
    // sprite is thus tried again on the next call.
    oldchangeNum = index;
}

AnimationStatus::AnimationStatus() {
    // The text is what senders use, so renaming a method must leave it as it is.
    Message("AnimationStart", &AnimationStatus::AnimationStart);
    Message("AnimationEnd", &AnimationStatus::AnimationEnd);
}

// ---- BreathMove -----------------------------------------------------------------------

void BreathMove::Start() {
    posDef = transform()->localPosition();
    sclDef = transform()->localScale();
    rotDef = transform()->localEulerAngles();
    const Vector3 speeds[3] = {posMoveSpeed, sclMoveSpeed, rotMoveSpeed};
    for (int k = 0; k < 3; ++k) {
        const float axes[3] = {speeds[k].x, speeds[k].y, speeds[k].z};
        // Slots 0 to 2 serve position, 3 to 5 scale and 6 to 8 rotation; the y scale lands in 1 *
        // 3 + 1 = 4. The choice is made once, so an axis whose speed is 0 at this point stays
        // still even if a speed is set later.
        for (int a = 0; a < 3; ++a) channels_[k * 3 + a] = axes[a] != 0 ? &Moving : &Keeping;
    }
    moving_ = startTime == 0;
}

void BreathMove::Update() {
    if (moving_) {
        Motion();
    } else {
        Delay();
    }
}

void BreathMove::Delay() {
    timer += engine::Time::deltaTime();
    if (timer >= startTime) moving_ = true;  // the motion starts with the next frame
}

// Takes three neighbouring channels beginning at ch, one for each axis, which is why Motion passes
// offsets of 0, 3 and 6.
Vector3 BreathMove::Move(Vector3 current, Vector3 rest, Vector3 radius, Vector3 speed,
                         const Channel* ch) const {
    return {ch[0](current.x, rest.x, radius.x, speed.x, curve),
            ch[1](current.y, rest.y, radius.y, speed.y, curve),
            ch[2](current.z, rest.z, radius.z, speed.z, curve)};
}

void BreathMove::Motion() {
    // One clock serves all nine axes and runs from -pi to pi, about 6.28 s a round. A whole-number
    // speed gives a sine of 0 at both ends, so the jump back does not show.
    if (curve < engine::kPi) {
        curve += engine::Time::deltaTime();
    } else {
        curve = -engine::kPi;
    }
    engine::Transform* t = transform();
    t->SetLocalPosition(Move(t->localPosition(), posDef, posMoveRadius, posMoveSpeed, channels_));
    t->SetLocalScale(Move(t->localScale(), sclDef, sclMoveRadius, sclMoveSpeed, channels_ + 3));
    t->SetLocalEulerAngles(
        Move(t->localEulerAngles(), rotDef, rotMoveRadius, rotMoveSpeed, channels_ + 6));
}

// ---- BreathMoveColor ------------------------------------------------------------------

void BreathMoveColor::Start() {
    if (engine::UISprite* s = uiSpriteTarget.get()) defaultColor = s->color;
    // With both targets set, the label's colour replaces the sprite's as the base, and Update then
    // paints both alike.
    if (engine::UILabel* l = uiLabelTarget.get()) defaultColor = l->color;
}

void BreathMoveColor::Update() {
    // Fifty full turns. Subtracting them leaves the cosine unchanged while keeping the angle small
    // enough for float precision.
    constexpr float kWrap = 100 * engine::kPi;
    animationCurve += speed * engine::Time::deltaTime() * 2 * engine::kPi;
    if (animationCurve > kWrap) animationCurve -= kWrap;
    float c = std::cos(animationCurve) * 0.5f;
    // The two weights always add up to 1. Angle 0 gives the default colour and pi the aim colour;
    // at half of pi, a red of 1 aiming at 0.2 shows 0.6.
    float a = 0.5f + c, b = 0.5f - c;
    engine::Color col{defaultColor.r * a + aimColor.r * b, defaultColor.g * a + aimColor.g * b,
                      defaultColor.b * a + aimColor.b * b, defaultColor.a * a + aimColor.a * b};
    if (engine::UISprite* s = uiSpriteTarget.get()) s->color = col;
    if (engine::UILabel* l = uiLabelTarget.get()) l->color = col;
}

// ---- ProgressBar ----------------------------------------------------------------------

ProgressBar::ProgressBar() {
    Message("Stop", &ProgressBar::Stop);
    Message("Finish", &ProgressBar::Finish);
    Message("ReStart", &ProgressBar::ReStart);
    Message("InitStart", &ProgressBar::InitStart);
}

void ProgressBar::Update() {
    if (!start) return;
    float z = transform()->eulerAngles().z;
    // SPEED counts turns per second: at 0.5, a frame of 1/64 s adds 2.8125 degrees. Writing zeros
    // also discards any x or y rotation.
    transform()->SetEulerAngles({0, 0, z + 360.0f * SPEED * engine::Time::deltaTime()});
}

// ---- TweenManager ---------------------------------------------------------------------

TweenManager::TweenManager() {
    Message("OnActiveAll", &TweenManager::OnActiveAll);
    Message("OnActivePosition", &TweenManager::OnActivePosition);
    Message("OnActiveScale", &TweenManager::OnActiveScale);
    Message("OnActiveLabel", &TweenManager::OnActiveLabel);
    Message("OnActiveParticleAllPlay", &TweenManager::OnActiveParticleAllPlay);
    Message("OnActiveTweenAll", &TweenManager::OnActiveTweenAll);
}

void TweenManager::OnActivePosition() {
    EnableAll<engine::TweenPosition>(gameObject());
}
void TweenManager::OnActiveScale() {
    EnableAll<engine::TweenScale>(gameObject());
}
void TweenManager::OnActiveLabel() {
    EnableAll<engine::UILabel>(gameObject());
}

void TweenManager::OnActiveAll() {
    OnActivePosition();
    OnActiveScale();
    OnActiveLabel();
    OnActiveParticleAllPlay();
}

void TweenManager::OnActiveParticleAllPlayRoop(GameObject* entity) {
    ForDescendants(entity, [](GameObject* go) {
        if (auto* p = go->GetComponent<engine::ParticleSystem>()) p->Play();
    });
}

// Children come before their parents, so a nested manager switches its tweens on ahead of the one
// above it.
void TweenManager::OnActiveTweenAllRoop(GameObject* entity) {
    ForDescendants(entity, [](GameObject* go) {
        if (auto* m = go->GetComponent<TweenManager>()) m->OnActiveAll();
    });
}

void TweenManager::TweenSkipAllRoop(GameObject* entity) {
    ForDescendants(entity, [](GameObject* go) {
        PositionSkip(go->transform());
        ScaleSkip(go->transform());
    });
}

void TweenManager::PositionSkip(engine::Transform* t) {
    SkipTween<engine::TweenPosition>(t);
}
void TweenManager::ScaleSkip(engine::Transform* t) {
    SkipTween<engine::TweenScale>(t);
}

// ---- WidgetSpriteAnimation ------------------------------------------------------------

namespace Vell {

void WidgetSpriteAnimation::Pattern::FinishSendMessage() const {
    if (GameObject* go = finishEntity.get()) go->SendMessage(finishSendMessage);
}

WidgetSpriteAnimation::WidgetSpriteAnimation() {
    Message("Play", &WidgetSpriteAnimation::Play);
    Message("Pause", &WidgetSpriteAnimation::Pause);
    Message("Stop", &WidgetSpriteAnimation::Stop);
    Message("SetRandomAnimationSpeed", &WidgetSpriteAnimation::SetRandomAnimationSpeed);
}

// Frames count from 0 but sprite names from 1, without padding: "walk" at count 0 shows "walk1".
void WidgetSpriteAnimation::ShowFrame() {
    engine::UISprite* s = sprite.get();
    const Pattern* p = currentPattern();
    if (s && p) s->spriteName = p->spriteName + std::to_string(animationCount + 1);
}

// An invalid index leaves the running pattern untouched. A valid one shows its first frame at
// once, without changing whether the animation plays.
void WidgetSpriteAnimation::ChangeAnimation(int index) {
    if (index < 0 || index >= static_cast<int>(patternList.size())) return;
    animationCount = 0;
    animationSpeed = 0;
    current_ = index;
    ShowFrame();
}

int WidgetSpriteAnimation::ChangeAnimation(const std::string& patternName) {
    for (size_t i = 0; i < patternList.size(); ++i)
        if (patternList[i].patternName == patternName) {
            ChangeAnimation(static_cast<int>(i));
            return static_cast<int>(i);
        }
    // An unknown name also answers 0, the same as a match on the first pattern, and changes
    // nothing.
    return 0;
}

// Does not rewind: after a pause the animation goes on where it was, after Stop it begins at the
// first frame because Stop cleared the counters.
void WidgetSpriteAnimation::Play() {
    stop = false;
    pause = false;
    play = true;
}

void WidgetSpriteAnimation::Stop() {
    stop = true;
    animationCount = 0;
    animationSpeed = 0;
}

// The member holds the time spent on the current frame, while the pattern's field of the same name
// is the length of a frame. A random head start keeps identical animations from running in step.
void WidgetSpriteAnimation::SetRandomAnimationSpeed() {
    if (const Pattern* p = currentPattern())
        animationSpeed = engine::Random::Range(0.0f, p->animationSpeed);
}

void WidgetSpriteAnimation::Start() {
    // An ordered run continues from the initial pattern, not from the start of the list.
    orderCount = ChangeAnimation(initAnimation);
}

void WidgetSpriteAnimation::Update() {
    if (!play || pause || stop || current_ < 0) return;
    const Pattern& p = patternList[static_cast<size_t>(current_)];
    animationSpeed += engine::Time::deltaTime();
    // Advances at most one frame per update and drops the surplus time. A length of 0.1 s at 64
    // updates a second is passed on the 7th, at about 0.109 s.
    if (animationSpeed >= p.animationSpeed) {
        ++animationCount;
        animationSpeed = 0;
    }
    if (animationCount >= p.animationCount) {
        const int last = static_cast<int>(patternList.size()) - 1;
        // A pattern that repeats itself takes precedence, so an ordered run never moves on from
        // it.
        if (p.roop) {
            animationCount = 0;
        } else if (order && orderCount < last) {
            ++orderCount;
            // Sent before the switch, so a pattern chosen by the receiver is replaced by the next
            // line.
            p.FinishSendMessage();
            ChangeAnimation(orderCount);
        } else if (order && roop) {
            // Starting over sends no finish message for the last pattern.
            orderCount = 0;
            ChangeAnimation(0);
        } else {
            // A finished pattern holds its last frame.
            animationCount = p.animationCount > 0 ? p.animationCount - 1 : 0;
            if (order) {
                // Cleared before the callbacks, so that one of them can call Play and have it
                // last.
                play = false;
                if (finish) finish();
                if (GameObject* go = finishEntity.get())
                    if (!finishSendMessage.empty()) go->SendMessage(finishSendMessage);
            }
        }
    }
    ShowFrame();
}

// ---- WidgetSpriteSimpleAnimation ------------------------------------------------------

void WidgetSpriteSimpleAnimation::Init() {
    stopped_ = false;
    currentIndex = -1;
    for (size_t i = 0; i < statusList.size(); ++i)
        if (statusList[i].set) {
            currentIndex = static_cast<int>(i);
            break;
        }
    // With no entry marked as set, the index stays -1 and Update does nothing.
    if (currentIndex < 0) return;
    statusList[static_cast<size_t>(currentIndex)].Init();
    Reset();
}

void WidgetSpriteSimpleAnimation::Reset() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(statusList.size())) return;
    Status& cur = statusList[static_cast<size_t>(currentIndex)];
    cur._time = 0;
    if (engine::UISprite* s = sprite.get()) {
        s->spriteName.clear();
        s->spriteName = cur.spriteName;
    }
}

void WidgetSpriteSimpleAnimation::Update() {
    const int n = static_cast<int>(statusList.size());
    if (!play || stopped_ || !sprite || currentIndex < 0 || currentIndex >= n) return;
    if (!statusList[static_cast<size_t>(currentIndex)].TimeLimit(engine::Time::deltaTime())) return;
    int next = currentIndex + 1;
    // The bound ends the search when no entry is set any more. A looping list may come round to
    // the current entry, whose time then starts again.
    for (int seen = 0; seen <= n; ++seen, ++next) {
        if (next >= n) {
            // Stops for good only if unset entries follow the current one, as with entry 1 of 3
            // when entry 2 is unset; Init lifts this. On the last entry the check simply repeats
            // each time the limit is reported.
            if (!roop) {
                // Nothing further to show: the animation rests on its frame.
                if (currentIndex < n - 1) stopped_ = true;
                return;
            }
            next = 0;
        }
        if (statusList[static_cast<size_t>(next)].set) {
            currentIndex = next;
            Reset();
            return;
        }
    }
}

}  // namespace Vell
