#pragma once
// Small components that make sprites, labels and objects move, pulse, spin or flip through
// sprite frames, and that start or skip the toolkit tweens of a whole branch. Every timer
// runs on the scaled frame time, so they all run faster while the game speed is raised.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <functional>
#include <string>
#include <vector>

// Shows entry number `changeNum` (truncated) of a sprite-name list; an animation clip drives
// `changeNum`.
class AnimationSpriteChange : public engine::Component {
public:
    engine::Ref<engine::UISprite> changeSprite;
    std::vector<std::string> spritenameList;
    float changeNum = 0;
    int oldchangeNum = 0;
    void LateUpdate() override { Apply(); }
    void Apply();
};

// A flag that animation events in clips set and clear.
class AnimationStatus : public engine::Component {
public:
    bool animationEnd = false;
    AnimationStatus();
    void AnimationStart() { animationEnd = false; }
    void AnimationEnd() { animationEnd = true; }
};

// Sways the local position, scale and rotation around their resting values:
// value = rest + sin(curve x speed) x radius per moving axis (speed not 0); the other axes
// are left to other code. The phase `curve` runs from -pi to pi and over again.
class BreathMove : public engine::Component {
public:
    using Channel = float (*)(float current, float rest, float radius, float speed, float curve);

    float startTime = 0;
    engine::Vector3 posMoveRadius{}, posMoveSpeed{};
    engine::Vector3 sclMoveRadius{}, sclMoveSpeed{};
    engine::Vector3 rotMoveRadius{}, rotMoveSpeed{};
    engine::Vector3 posDef{}, sclDef{}, rotDef{};
    float curve = 0;
    float timer = 0;

    void Start() override;
    void Update() override;

private:
    void Delay();
    void Motion();
    engine::Vector3 Move(engine::Vector3 current, engine::Vector3 rest, engine::Vector3 radius,
                         engine::Vector3 speed, const Channel* channels) const;
    bool moving_ = false;
    Channel channels_[9] = {};  // position x y z, scale x y z, rotation x y z
};

// Pulses the colour of a sprite and a label between its own colour and `aimColor`, `speed`
// cycles per second.
class BreathMoveColor : public engine::Component {
public:
    engine::Color aimColor = engine::Color::white();
    engine::Ref<engine::UISprite> uiSpriteTarget;
    engine::Ref<engine::UILabel> uiLabelTarget;
    std::function<void(engine::Color)> updateSprite;
    float animationCurve = 0;
    engine::Color defaultColor = engine::Color::white();
    float speed = 1;

    void Start() override;
    void Update() override;
};

// Spins the object clockwise, one turn a second, while started.
class ProgressBar : public engine::Component {
public:
    static constexpr float SPEED = -1.0f;
    bool start = false;
    ProgressBar();
    void Start() override { start = true; }
    void Update() override;
    void Stop() { start = false; }
    void Finish() { start = false; }
    void ReStart() { start = true; }
    void InitStart() { start = true; }
};

// Starts or skips the toolkit tweens and particles of its object or of a whole branch.
class TweenManager : public engine::Component {
public:
    TweenManager();
    void OnActiveAll();
    void OnActivePosition();
    void OnActiveScale();
    void OnActiveLabel();
    void OnActiveParticleAllPlay() { OnActiveParticleAllPlayRoop(gameObject()); }
    static void OnActiveParticleAllPlayRoop(engine::GameObject* entity);
    void OnActiveTweenAll() { OnActiveTweenAllRoop(gameObject()); }
    static void OnActiveTweenAllRoop(engine::GameObject* entity);
    static void TweenSkipAll(engine::GameObject* entity) { TweenSkipAllRoop(entity); }
    static void TweenSkipAllRoop(engine::GameObject* entity);
    static void PositionSkip(engine::Transform* t);
    static void ScaleSkip(engine::Transform* t);
};

namespace Vell {

// Flips a sprite through numbered frames ("walk" 1, 2, 3 ...), pattern by pattern.
class WidgetSpriteAnimation : public engine::Component {
public:
    struct Pattern {
        std::string patternName;
        std::string spriteName;    // prefix of the frame names
        int animationCount = 0;    // frames
        float animationSpeed = 0;  // seconds a frame
        bool roop = false;
        engine::Ref<engine::GameObject> finishEntity;
        std::string finishSendMessage;
        std::function<void()> finish;
        void FinishSendMessage() const;
    };

    std::string animationName;
    std::string initAnimation;
    bool play = false;
    bool order = false;
    bool roop = false;
    std::vector<Pattern> patternList;
    engine::Ref<engine::UISprite> sprite;
    engine::Ref<engine::GameObject> finishEntity;
    std::string finishSendMessage;
    std::function<void()> finish;
    int animationCount = 0;
    float animationSpeed = 0;
    bool stop = false;
    bool pause = false;
    int orderCount = 0;

    WidgetSpriteAnimation();
    const Pattern* currentPattern() const {
        return current_ < 0 ? nullptr : &patternList[current_];
    }
    int ChangeAnimation(const std::string& patternName);
    void ChangeAnimation(int index);
    void Play();
    void Pause() { pause = true; }
    void Stop();
    void SetRandomAnimationSpeed();

    void Start() override;
    void Update() override;

private:
    void ShowFrame();
    int current_ = -1;
};

// Shows a list of sprite names one after another, each for its own time.
class WidgetSpriteSimpleAnimation : public engine::Component {
public:
    struct Status {
        float time = 0;
        std::string spriteName;
        float _time = 0;
        bool set = true;  // an unset entry is skipped
        void Init() { _time = 0; }
        // Adds the frame time and answers whether the entry's time has been reached.
        bool TimeLimit(float dt) {
            _time += dt;
            return _time >= time;
        }
    };

    bool play = true;
    bool roop = false;
    bool makePixelPerfect = false;
    engine::Ref<engine::UISprite> sprite;
    std::vector<Status> statusList;
    int currentIndex = 0;

    void Start() override { Init(); }
    void OnEnable() override { Init(); }
    void Init();
    void Reset();
    void Update() override;

private:
    bool stopped_ = false;
};

}  // namespace Vell
