#pragma once
// Parameter-table tweens of position, scale, rotation, widget colour and plain values.
//
//   Tween::MoveTo(card, {{"x", 0.5f}, {"y", 319}, {"islocal", true}, {"time", 0.2f},
//                        {"easeType", "linear"}, {"oncomplete", "MoveTweenEnd"},
//                        {"oncompletetarget", owner}});
//
// Keys: "x", "y", "z", "position" / "scale" / "rotation" (a Vector3), "islocal", "time"
// (default 1 s), "speed", "delay" (default 0), "easetype" (name or number; default
// easeOutExpo), "looptype" ("none", "loop", "pingPong"), "ignoretimescale", "oncomplete",
// "oncompletetarget" (default: the tweened object), "oncompleteparams", and likewise
// "onstart..." and "onupdate...". Keys are case-insensitive.
//
// A tween advances from the frame after it was created, only while its object is active in
// the hierarchy; its start values are read when its delay has passed. A new tween of the same
// kind on an object replaces a running one with other parameters (an identical one is dropped).
#include <engine/Object.h>
#include <engine/Value.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Runtime;

enum class EaseType {
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch
};

// Value between start and end at t in [0, 1] for the ease curve.
float Ease(EaseType type, float start, float end, float t);
// By name ("easeOutBack", case-insensitive) or number; unknown names give easeOutExpo.
EaseType EaseFromValue(const Value& v);
// Circular interpolation of angles in degrees, the short way round.
float Clerp(float start, float end, float t);

enum class TweenKind { Move, Scale, Rotate, Color, Value };

class Tween {
public:
    static void MoveTo(GameObject* target, const Hashtable& args);
    static void MoveTo(GameObject* target, Vector3 position, float time);
    static void MoveFrom(GameObject* target, const Hashtable& args);
    static void MoveBy(GameObject* target, const Hashtable& args);
    static void ScaleTo(GameObject* target, const Hashtable& args);
    static void ScaleTo(GameObject* target, Vector3 scale, float time);
    static void ScaleFrom(GameObject* target, const Hashtable& args);
    static void RotateTo(GameObject* target, const Hashtable& args);
    // Amounts in whole turns ("z" 1 is 360 degrees).
    static void RotateBy(GameObject* target, const Hashtable& args);
    // Colour of the widgets on the object (and its children unless "includechildren" false).
    static void ColorTo(GameObject* target, const Hashtable& args);
    // "from" / "to" (numbers, vectors or colours); "onupdate" receives each value.
    static void ValueTo(GameObject* target, const Hashtable& args);

    // Tweens on the object, delayed ones included, until their completion has run.
    static int Count(GameObject* target);
    static bool IsRunning(GameObject* target) { return Count(target) > 0; }
    static void Stop(GameObject* target);
    static void Stop(GameObject* target, TweenKind kind);
    static void StopAll();
};

class TweenSystem {
public:
    explicit TweenSystem(Runtime& rt);
    ~TweenSystem();
    struct Item;
    void Add(GameObject* target, TweenKind kind, int method, const Hashtable& args);
    void Step();
    void StopAll(GameObject* target);
    void Stop(GameObject* target, TweenKind kind);
    void Clear();
    int Count(GameObject* target) const;

private:
    void Start(Item& t);
    void Apply(Item& t, float percent);
    Runtime& rt_;
    std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace engine
