/*
 * Runs small timed displays: a countdown, a time gauge, a tap counter, a colour fade and a combo
 * pop-up. The countdown and the gauge advance by frame time in Update and hold while their
 * frontObject is visible. The pop-up is a chain: TweenEffect picks a sprite and starts a scale
 * tween, whose completion calls FinishScale by name, which lets the TweenColor on it run. Handlers
 * that are called by name are registered in the constructors, so renaming one means changing its
 * string too.
 */
#include "modes/ScreenWidgets.h"

#include <engine/Time.h>
#include <engine/Tween.h>

#include <algorithm>
#include <cmath>

#include "shop/ObjectState.h"

// ---- CountDown --------------------------------------------------------------------------

CountDown::CountDown() {
    Message("Init", &CountDown::Init);
    Message("End", &CountDown::End);
    Message("CountDownStop", &CountDown::CountDownStop);
}

// Also runs from OnEnable, so each time the object is enabled the number starts again from
// numberStart.
void CountDown::Init() {
    SetActiveIf(gameObject(), true);
    numberCurrent = numberStart;
    if (numberSprite) numberSprite->spriteName = "num_" + std::to_string(numberStart);
}

void CountDown::End() {
    SetActiveIf(gameObject(), false);
}

// The back sprite's fill is the clock itself: it loses one unit per second, and each time it
// empties the number drops by one. Without a back sprite nothing is counted. From 3, the pictures
// go num_3, num_2, num_1, num_0, and the messages leave with num_0 after three full drains.
void CountDown::Update() {
    engine::UISprite* back = backSprite.get();
    if (!back) return;
    bool held = frontObject && frontObject->activeInHierarchy();
    if (!held && countDownFlag) back->fillAmount -= engine::Time::deltaTime();
    if (back->fillAmount > 0) return;
    back->fillAmount = 1;
    numberCurrent -= 1;
    if (numberSprite) numberSprite->spriteName = "num_" + std::to_string(numberCurrent);
    if (numberCurrent != 0) return;
    // The loop walks over a copy, so a receiver may change sendObjects while the messages are
    // going out.
    for (const SendObject& s : std::vector<SendObject>(sendObjects))
        if (engine::GameObject* target = s.sendObject.get())
            target->SendMessage(s.methodName, engine::Value(s.stringParam));
}

// ---- TimeGauge --------------------------------------------------------------------------

void TimeGauge::Awake() {
    // The bar's full-length scale is taken once, before Update starts shrinking it, and every
    // later length is a fraction of it.
    if (timeGaugeTemplate) timeGaugeDefScl = timeGaugeTemplate->transform()->localScale();
}

void TimeGauge::Update() {
    float dt = engine::Time::deltaTime();
    const bool held = frontObject && frontObject->activeInHierarchy();
    if (!stop && !held) restTime -= speed * dt;
    // This also trims what AddTime put on top, so restTime can exceed maxTime only until the next
    // update.
    restTime = std::clamp(restTime, 0.0f, maxTime);
    // The fade goes on even when the clock is stopped or held. At the default speed of 0.5 the
    // label is gone after two seconds, and then its text and addTime are cleared.
    if (addTimeLabelAlpha > 0) {
        addTimeLabelAlpha -= labelFadeSpeed * dt;
        if (addTimeLabel) addTimeLabel->color = engine::Color{1, 1, 1, addTimeLabelAlpha};
    } else {
        addTimeLabelAlpha = 0;
        if (addTimeLabel) addTimeLabel->text.clear();
        addTime = 0;
    }
    if (engine::GameObject* bar = timeGaugeTemplate.get()) {
        gaugeScl = bar->transform()->localScale();
        // The added 0.01 keeps the bar's scale just above zero when the time has run out.
        float target = timeGaugeDefScl.x * (restTime + 0.01f) / maxTime;
        // The bar closes a tenth of the gap per sixtieth of a second, so its speed hardly depends
        // on the frame rate. A frame of 0.04 s gives 2.4, rounded up to 3 steps, leaving 0.9 * 0.9
        // * 0.9 = 0.729 of the gap.
        int steps = static_cast<int>(std::ceil(dt * 60));
        for (int i = 0; i < steps; ++i) gaugeScl.x += (target - gaugeScl.x) * 0.1f;
        bar->transform()->SetLocalScale(gaugeScl);
    }
    // Rounded up, so 0.2 seconds still reads 1 and 0 appears only when no time is left.
    if (restTimeLabel) restTimeLabel->text = std::to_string(static_cast<int>(std::ceil(restTime)));
}

// `continueFlag` gets time in even while addTimeFlag is off, but amounts under one second are
// refused either way. The label drops the fraction, so 2.7 adds 2.7 seconds and shows "+2".
void TimeGauge::AddTime(float time, bool continueFlag) {
    if (time < 1 || (!addTimeFlag && !continueFlag)) return;
    addTime = time;
    restTime += time;
    if (addTimeLabel) addTimeLabel->text = "+" + std::to_string(static_cast<int>(addTime));
    addTimeLabelAlpha = 1;
}

// ---- TimerFace --------------------------------------------------------------------------

TimerFace::TimerFace() {
    Message("OnClick", &TimerFace::OnClick);
}

void TimerFace::OnClick() {
    count += 1;
    if (count % 3 != 0) return;
    // The third tap gives index 0, the sixth index 1. Taps beyond the last face are still counted
    // but show nothing.
    size_t index = static_cast<size_t>(count / 3 - 1);
    if (index < faceList.size() && faceList[index]) SetActiveIf(faceList[index].get(), true);
}

// ---- TweenColor -------------------------------------------------------------------------

void TweenColor::ResetToBeginning() {
    elapsed = 0;
    for (auto* w : gameObject()->GetComponents<engine::UIWidget>()) w->color = from;
}

// After `duration` the end colour is written again on every update, so the widgets can't be
// recoloured from elsewhere while this is enabled. A duration of 0 jumps straight to `to`.
void TweenColor::Update() {
    elapsed += engine::Time::deltaTime();
    float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
    for (auto* w : gameObject()->GetComponents<engine::UIWidget>())
        w->color = engine::Color::Lerp(from, to, t);
}

// ---- Effect -----------------------------------------------------------------------------

Effect::Effect() {
    Message("TweenEffect", &Effect::TweenEffectMessage);
    Message("FinishScale", &Effect::FinishScale);
}

void Effect::TweenEffectMessage(const engine::Value& combo) {
    TweenEffect(static_cast<int>(combo.AsInt()));
}

// Does nothing for a combo below the first threshold or without a sprite. A new call during a
// running pop-up starts the growth again from almost nothing.
void Effect::TweenEffect(int combo) {
    if (effectLevel.empty() || combo < effectLevel[0].combo || !sprite) return;
    // A combo at or beyond the last threshold shows the level before the last.
    const EffectLevel* chosen = nullptr;
    int count = static_cast<int>(effectLevel.size());
    for (int i = 0; i < count - 1; ++i) {
        const EffectLevel& lo = effectLevel[static_cast<size_t>(i)];
        const EffectLevel& hi = effectLevel[static_cast<size_t>(i + 1)];
        // With thresholds 5, 10 and 20, a combo of 7 takes the first level, and 12 takes the
        // second, as does 25 through the second condition.
        if ((lo.combo <= combo && combo < hi.combo) || (i == count - 2 && combo >= hi.combo)) {
            chosen = &lo;
            break;
        }
    }
    if (!chosen) return;
    // The colour fade is rewound and held here so that it does not run while the sprite is still
    // growing; FinishScale releases it.
    if (TweenColor* c = color.get()) {
        c->ResetToBeginning();
        c->SetEnabled(false);
    }
    sprite->spriteName = chosen->spriteName;
    // Has to follow the rewind, which writes the whole start colour, alpha included, to the
    // widgets on the fade's object.
    sprite->SetAlpha(1);
    gameObject()->transform()->SetLocalScale({0.0001f, 0.0001f, 0.0001f});
    engine::Tween::ScaleTo(gameObject(), engine::Hashtable{{"x", 1},
                                                           {"y", 1},
                                                           {"z", 1},
                                                           {"time", TIME},
                                                           {"islocal", true},
                                                           {"oncomplete", "FinishScale"}});
}

void Effect::FinishScale() {
    if (TweenColor* c = color.get()) c->SetEnabled(true);
}
