#pragma once
// The widget toolkit's tween components: a tween attached to an object that plays while the
// component is enabled, forward from `from` to `to` or in reverse, over `duration` seconds of
// scaled time, and disables itself when it arrives. A duration of 0 arrives on the next step.
#include <engine/Math.h>
#include <engine/Object.h>

namespace engine {

class UITweener : public Component {
public:
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = false;
    enum class Style { Once, Loop, PingPong } style = Style::Once;

    // Plays towards `to` (forward) or towards `from` (reverse) from where it stands.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Jumps to the start of the current direction.
    void ResetToBeginning();
    float tweenFactor() const { return factor_; }
    int direction() const { return forward_ ? 1 : -1; }

    UITweener();
    void Update() override;

protected:
    virtual void OnUpdate(float factor) = 0;

private:
    float factor_ = 0;
    float waited_ = 0;
    bool forward_ = true;
};

// Local position of the object.
class TweenPosition : public UITweener {
public:
    Vector3 from{}, to{};

protected:
    void OnUpdate(float f) override;
};

// Local scale of the object.
class TweenScale : public UITweener {
public:
    Vector3 from{1, 1, 1}, to{1, 1, 1};

protected:
    void OnUpdate(float f) override;
};

}  // namespace engine
