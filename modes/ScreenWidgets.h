#pragma once
// Small display components that a scene can carry: a numbered countdown that sends its
// messages at zero, a draining time gauge with an add-time label, a face that shows a further
// picture on every third tap, a combo pop-up, and a boss gauge that only holds two sprites.
// They work through their own frames, taps and tween completions; scenes wire the rest.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

class CountDown : public engine::Component {
public:
    struct SendObject {
        engine::Ref<engine::GameObject> sendObject;
        std::string methodName;
        std::string stringParam;
    };

    engine::Ref<engine::UISprite> backSprite;    // its fill shows the running second
    engine::Ref<engine::UISprite> numberSprite;  // "num_" and the number
    int numberStart = 0;
    int numberCurrent = 0;
    bool countDownFlag = true;
    engine::Ref<engine::GameObject> frontObject;  // while shown, the count holds
    std::vector<SendObject> sendObjects;

    CountDown();
    void Init();
    void End();
    void CountDownStop() { countDownFlag = false; }

    void OnEnable() override { Init(); }
    void Update() override;
};

class TimeGauge : public engine::Component {
public:
    float maxTime = 100;
    float restTime = 0;
    float speed = 0.01f;
    bool stop = false;
    engine::Ref<engine::GameObject> frontObject;        // while shown, the clock holds
    engine::Ref<engine::GameObject> timeGaugeTemplate;  // the bar, scaled along x
    engine::Vector3 timeGaugeDefScl{};
    engine::Vector3 gaugeScl{};
    engine::Ref<engine::GameObject> timeLogoTemplate, bgTemplate;
    engine::Ref<engine::UILabel> restTimeLabel;
    engine::Ref<engine::UILabel> addTimeLabel;  // optional
    float addTimeLabelAlpha = 0;
    float labelFadeSpeed = 0.5f;
    float addTime = 0;
    bool addTimeFlag = false;

    void Init() { restTime = maxTime; }
    // Adds time of at least one second when the gauge accepts it.
    void AddTime(float time, bool continueFlag);

    void Awake() override;
    void OnEnable() override { Init(); }
    void Update() override;
};

class TimerFace : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> faceList;
    int count = 0;
    TimerFace();
    void OnClick();
};

// A colour tween of the widgets on its object, played from its start while enabled.
class TweenColor : public engine::Component {
public:
    engine::Color from = engine::Color::white();
    engine::Color to = engine::Color::white();
    float duration = 1;
    float elapsed = 0;
    void ResetToBeginning();
    void Update() override;
};

class Effect : public engine::Component {
public:
    struct EffectLevel {
        int combo = 0;
        std::string spriteName;
    };
    static constexpr float TIME = 0.3f;

    std::vector<EffectLevel> effectLevel;  // rising combo order
    engine::Ref<engine::UISprite> sprite;
    engine::Ref<TweenColor> color;  // optional

    Effect();
    // Pops up the sprite of the level that `combo` has reached.
    void TweenEffect(int combo);
    void FinishScale();

private:
    void TweenEffectMessage(const engine::Value& combo);
};

class BossGauge : public engine::Component {
public:
    engine::Ref<engine::UISprite> face;
    engine::Ref<engine::UISprite> gauge;
};
