/*
 * Moves a factor between 0 and 1 on each Update and hands it to OnUpdate, where the position and
 * scale tweens use it to interpolate between from and to. Play sets the direction but keeps the
 * current factor, so a tween reversed halfway continues from there.
 */
#include <engine/Time.h>
#include <engine/UITweener.h>

namespace engine {

UITweener::UITweener() {
    Message("PlayForward", &UITweener::PlayForward);
    Message("PlayReverse", &UITweener::PlayReverse);
}

void UITweener::Play(bool forward) {
    forward_ = forward;
    waited_ = 0;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    factor_ = forward_ ? 0.0f : 1.0f;
    waited_ = 0;
    OnUpdate(factor_);
}

void UITweener::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (waited_ < delay) {
        waited_ += dt;
        return;
    }
    // A duration of zero or less covers the whole range in one step.
    float step = duration > 0 ? dt / duration : 1.0f;
    factor_ += forward_ ? step : -step;
    bool arrived = forward_ ? factor_ >= 1 : factor_ <= 0;
    if (arrived) {
        switch (style) {
            case Style::Once:
                factor_ = forward_ ? 1.0f : 0.0f;
                OnUpdate(factor_);
                SetEnabled(false);
                return;
            case Style::Loop:
                factor_ = forward_ ? factor_ - 1 : factor_ + 1;
                break;
            case Style::PingPong:
                // Reflects the overshoot off the end: 1.1 going forward becomes 0.9, -0.1 going
                // back becomes 0.1.
                factor_ = forward_ ? 2 - factor_ : -factor_;
                forward_ = !forward_;
                break;
        }
    }
    OnUpdate(factor_);
}

void TweenPosition::OnUpdate(float f) {
    transform()->SetLocalPosition(Vector3::Lerp(from, to, f));
}

void TweenScale::OnUpdate(float f) {
    transform()->SetLocalScale(Vector3::Lerp(from, to, f));
}

}  // namespace engine
