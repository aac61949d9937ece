/*
 * Animates game objects over time: position, scale, rotation, widget colour, or a bare value sent
 * by message. The static Tween functions pass an argument table to the current Runtime's
 * TweenSystem, where Add queues an item. Step, meant to run once a frame, lets the delay pass,
 * calls Start to fix the two end points, and then calls Apply with the progress, which Ease bends
 * into a curve. Stopping only marks items as done; they leave the list at the end of Step, so
 * message handlers may add or stop tweens while it runs.
 */
#include <engine/Runtime.h>
#include <engine/Tween.h>
#include <engine/Widgets.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace engine {

// ---- ease curves (start + change * curve(t)) ----

static float Bounce(float s, float end, float t) {
    // From here on end is the change, not the final value. Four parabolas follow one another, and
    // the constant added to each makes it reach 1 at its edges. At t = 0.5 the second applies: t
    // becomes about -0.045, and the result is 0.765625 of the change.
    end -= s;
    if (t < 1 / 2.75f) return end * (7.5625f * t * t) + s;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return end * (7.5625f * t * t + .75f) + s;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return end * (7.5625f * t * t + .9375f) + s;
    }
    t -= 2.625f / 2.75f;
    return end * (7.5625f * t * t + .984375f) + s;
}

// Mode 0 swings at the start, 1 at the end and 2 at both. The result passes beyond s and end on
// the way, but the early returns give the exact end points.
static float Elastic(float s, float end, float t, int mode) {
    end -= s;
    const float d = 1, p = mode == 2 ? d * 0.3f * 1.5f : d * 0.3f;
    if (t <= 0) return s;
    if (mode != 2 && t >= 1) return s + end;
    float a = 0, sh;
    if (a == 0 || a < std::fabs(end)) {
        a = end;
        // A quarter of a period makes the sine -1 where the shifted t is 0. That lands mode 0
        // exactly on its end, and makes the two halves of mode 2 meet at half the change.
        sh = p / 4;
    } else {
        sh = p / (2 * kPi) * std::asin(end / a);
    }
    if (mode == 0) {  // in
        t -= 1;
        return -(a * std::pow(2.0f, 10 * t) * std::sin((t * d - sh) * (2 * kPi) / p)) + s;
    }
    if (mode == 1)  // out
        return a * std::pow(2.0f, -10 * t) * std::sin((t * d - sh) * (2 * kPi) / p) + end + s;
    t *= 2;  // in-out
    if (t >= 2) return s + end;
    if (t < 1) {
        t -= 1;
        return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t * d - sh) * (2 * kPi) / p)) + s;
    }
    t -= 1;
    return a * std::pow(2.0f, -10 * t) * std::sin((t * d - sh) * (2 * kPi) / p) * 0.5f + end + s;
}

// Goes the short way round between two angles. From 350 to 10 the difference is -340, so at t = 1
// the result is 350 + 20 = 370, not 10; from 10 to 350 it is -10. The result is not brought back
// into 0 to 360.
float Clerp(float start, float end, float t) {
    const float max = 360, half = 180;
    if ((end - start) < -half) return start + (max - start + end) * t;
    if ((end - start) > half) return start - (max - end + start) * t;
    return start + (end - start) * t;
}

// Gives the value between s and e at progress t, which runs from 0 to 1. The out curves are the in
// curves turned round, and the in-out curves double t and use one formula for each half. Back,
// elastic, spring and punch can leave the range between s and e.
float Ease(EaseType type, float s, float e, float t) {
    float c = e - s;
    switch (type) {
        case EaseType::linear:
            return s + c * t;
        case EaseType::easeInQuad:
            return c * t * t + s;
        case EaseType::easeOutQuad:
            return -c * t * (t - 2) + s;
        case EaseType::easeInOutQuad:
            // At t = 0.75 the doubled t is 1.5, so the second half applies with t = 0.5, and the
            // result is s + 0.875 * c.
            t *= 2;
            if (t < 1) return c / 2 * t * t + s;
            t -= 1;
            return -c / 2 * (t * (t - 2) - 1) + s;
        case EaseType::easeInCubic:
            return c * t * t * t + s;
        case EaseType::easeOutCubic:
            t -= 1;
            return c * (t * t * t + 1) + s;
        case EaseType::easeInOutCubic:
            t *= 2;
            if (t < 1) return c / 2 * t * t * t + s;
            t -= 2;
            return c / 2 * (t * t * t + 2) + s;
        case EaseType::easeInQuart:
            return c * t * t * t * t + s;
        case EaseType::easeOutQuart:
            t -= 1;
            return -c * (t * t * t * t - 1) + s;
        case EaseType::easeInOutQuart:
            t *= 2;
            if (t < 1) return c / 2 * t * t * t * t + s;
            t -= 2;
            return -c / 2 * (t * t * t * t - 2) + s;
        case EaseType::easeInQuint:
            return c * t * t * t * t * t + s;
        case EaseType::easeOutQuint:
            t -= 1;
            return c * (t * t * t * t * t + 1) + s;
        case EaseType::easeInOutQuint:
            t *= 2;
            if (t < 1) return c / 2 * t * t * t * t * t + s;
            t -= 2;
            return c / 2 * (t * t * t * t * t + 2) + s;
        case EaseType::easeInSine:
            return -c * std::cos(t * (kPi / 2)) + c + s;
        case EaseType::easeOutSine:
            return c * std::sin(t * (kPi / 2)) + s;
        case EaseType::easeInOutSine:
            return -c / 2 * (std::cos(kPi * t) - 1) + s;
        case EaseType::easeInExpo:
            return c * std::pow(2.0f, 10 * (t - 1)) + s;
        case EaseType::easeOutExpo:
            return c * (-std::pow(2.0f, -10 * t) + 1) + s;
        case EaseType::easeInOutExpo:
            t *= 2;
            if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + s;
            t -= 1;
            return c / 2 * (-std::pow(2.0f, -10 * t) + 2) + s;
        case EaseType::easeInCirc:
            return -c * (std::sqrt(1 - t * t) - 1) + s;
        case EaseType::easeOutCirc:
            t -= 1;
            return c * std::sqrt(1 - t * t) + s;
        case EaseType::easeInOutCirc:
            t *= 2;
            if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + s;
            t -= 2;
            return c / 2 * (std::sqrt(1 - t * t) + 1) + s;
        case EaseType::spring: {
            float v = std::clamp(t, 0.0f, 1.0f);
            v = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) *
                (1 + (1.2f * (1 - v)));
            return s + c * v;
        }
        case EaseType::easeInBounce:
            // The out bounce played backwards: time runs from the end, and the result is taken
            // away from the full change.
            return c - Bounce(0, c, 1 - t) + s;
        case EaseType::easeOutBounce:
            return Bounce(s, e, t);
        case EaseType::easeInOutBounce:
            if (t < 0.5f) return (c - Bounce(0, c, 1 - t * 2)) * 0.5f + s;
            return Bounce(0, c, t * 2 - 1) * 0.5f + c * 0.5f + s;
        case EaseType::easeInBack: {
            const float k = 1.70158f;
            // The bracket is negative for small t, so the value first backs away from the target:
            // at t = 0.5 it is about 0.088 * c on the far side of s.
            return c * t * t * ((k + 1) * t - k) + s;
        }
        case EaseType::easeOutBack: {
            const float k = 1.70158f;
            t -= 1;
            return c * (t * t * ((k + 1) * t + k) + 1) + s;
        }
        case EaseType::easeInOutBack: {
            float k = 1.70158f * 1.525f;
            t *= 2;
            if (t < 1) return c / 2 * (t * t * ((k + 1) * t - k)) + s;
            t -= 2;
            return c / 2 * (t * t * ((k + 1) * t + k) + 2) + s;
        }
        case EaseType::easeInElastic:
            return Elastic(s, e, t, 0);
        case EaseType::easeOutElastic:
            return Elastic(s, e, t, 1);
        case EaseType::easeInOutElastic:
            return Elastic(s, e, t, 2);
        case EaseType::punch: {
            if (t <= 0 || t >= 1) return s;
            const float p = 0.3f, sh = p / (2 * kPi) * std::asin(0.0f);
            return s + c * std::pow(2.0f, -10 * t) * std::sin((t - sh) * (2 * kPi) / p);
        }
    }
    return s + c * t;
}

// Accepts the enum's number or its name in any mix of capitals. An unknown name or a number out of
// range gives easeOutExpo, the same curve that Add uses when no type is given.
EaseType EaseFromValue(const Value& v) {
    if (v.IsNumber()) {
        int64_t n = v.AsInt();
        if (n >= 0 && n <= static_cast<int64_t>(EaseType::punch)) return static_cast<EaseType>(n);
        return EaseType::easeOutExpo;
    }
    // A name's index is cast straight to EaseType, so this list has to keep the order of the enum
    // and reach as far as punch.
    static const char* names[] = {
        "easeInQuad",      "easeOutQuad",      "easeInOutQuad", "easeInCubic",    "easeOutCubic",
        "easeInOutCubic",  "easeInQuart",      "easeOutQuart",  "easeInOutQuart", "easeInQuint",
        "easeOutQuint",    "easeInOutQuint",   "easeInSine",    "easeOutSine",    "easeInOutSine",
        "easeInExpo",      "easeOutExpo",      "easeInOutExpo", "easeInCirc",     "easeOutCirc",
        "easeInOutCirc",   "linear",           "spring",        "easeInBounce",   "easeOutBounce",
        "easeInOutBounce", "easeInBack",       "easeOutBack",   "easeInOutBack",  "easeInElastic",
        "easeOutElastic",  "easeInOutElastic", "punch"};
    const std::string s = v.AsText();
    auto same = [&](std::string_view name) {
        auto low = [](char ch) { return std::tolower(static_cast<unsigned char>(ch)); };
        return name.size() == s.size() &&
               std::equal(name.begin(), name.end(), s.begin(),
                          [&](char a, char b) { return low(a) == low(b); });
    };
    for (int i = 0; i <= static_cast<int>(EaseType::punch); ++i)
        if (same(names[i])) return static_cast<EaseType>(i);
    return EaseType::easeOutExpo;
}

// ---- tween items ----

enum Method { kTo = 0, kFrom = 1, kBy = 2 };

// One queued or running tween. The end points from and to serve move, scale, rotate and vector
// values, and a plain number travels in their x; colours use cfrom and cto. They are filled in by
// Start, not by Add.
struct TweenSystem::Item {
    Ref<GameObject> target;
    TweenKind kind;
    int method;
    Hashtable args;
    float time = 1, delay = 0, elapsed = 0;
    EaseType ease = EaseType::easeOutExpo;
    bool islocal = false, ignoreTimeScale = false, started = false, done = false;
    int loop = 0;  // 0 none, 1 loop, 2 ping-pong
    uint64_t createdFrame = 0;
    Vector3 from{}, to{};
    Color cfrom{}, cto{};
    bool valueIsColor = false, valueIsVector = false;
};

TweenSystem::TweenSystem(Runtime& rt) : rt_(rt) {}
// Defined here because Item is a complete type only in this file, and destroying the owned items
// needs that.
TweenSystem::~TweenSystem() = default;

// Only reads the options; the object's current state is read later, in Start, so a delayed tween
// sets off from wherever the object is by then. A null or destroyed target is ignored. Without
// "time" the tween lasts 1, unless Start works it out from "speed".
void TweenSystem::Add(GameObject* target, TweenKind kind, int method, const Hashtable& args) {
    if (!target || target->IsDestroyed()) return;
    auto t = std::make_unique<Item>();
    t->target = Ref<GameObject>(target);
    t->kind = kind;
    t->method = method;
    t->args = args;
    t->time = args.Contains("time") ? args.Get("time").AsFloat(1) : 1.0f;
    t->delay = args.Get("delay").AsFloat(0);
    t->ease =
        args.Contains("easetype") ? EaseFromValue(args.Get("easetype")) : EaseType::easeOutExpo;
    // Move and rotate work in world space unless asked; scale is always local.
    t->islocal = args.Get("islocal").AsBool(false);
    t->ignoreTimeScale = args.Get("ignoretimescale").AsBool(false);
    const std::string lt = args.Get("looptype").AsText();
    t->loop = (lt == "loop") ? 1 : (lt == "pingPong" || lt == "pingpong") ? 2 : 0;
    t->createdFrame = rt_.time().frameCount;
    items_.push_back(std::move(t));
}

// Starts from base, replaces it with the vector or object under vecKey, and then lets "x", "y" and
// "z" override single axes. With base (1, 2, 3) and only "x" = 5 the result is (5, 2, 3), so axes
// not mentioned stay as they are.
static Vector3 ReadAxes(const Hashtable& a, const char* vecKey, Vector3 base) {
    Vector3 v = base;
    if (const Value* p = a.Find(vecKey)) {
        if (p->IsVector())
            v = p->AsVector();
        else if (GameObject* o = p->AsObject())
            v = std::string(vecKey) == "scale" ? o->transform()->localScale()
                                               : o->transform()->position();
    }
    if (const Value* x = a.Find("x")) v.x = x->AsFloat();
    if (const Value* y = a.Find("y")) v.y = y->AsFloat();
    if (const Value* z = a.Find("z")) v.z = z->AsFloat();
    return v;
}

// For what = "start" the keys are "onstart" for the method, "onstarttarget" for the receiver and
// "onstartparams" for the argument. Without a target object the message goes to self; without
// params it carries defArg. No method name means no message.
static void SendNamed(GameObject* self, const Hashtable& a, const std::string& what,
                      const Value& defArg) {
    const Value* m = a.Find("on" + what);
    if (!m || m->AsText().empty()) return;
    GameObject* receiver = self;
    if (const Value* tgt = a.Find("on" + what + "target"))
        if (tgt->IsObject()) receiver = tgt->AsObject();
    const Value* params = a.Find("on" + what + "params");
    if (receiver && !receiver->IsDestroyed())
        receiver->SendMessage(m->AsText(), params ? *params : defArg);
}

// Fixes both end points from the object's present state, settles conflicts with running tweens,
// and sends the start message. It may leave t.done set, in which case the tween must not be
// applied.
void TweenSystem::Start(Item& t) {
    GameObject* go = t.target.get();
    Transform* tr = go->transform();
    const Hashtable& a = t.args;
    switch (t.kind) {
        case TweenKind::Move: {
            const Vector3 cur = t.islocal ? tr->localPosition() : tr->position();
            if (t.method == kBy) {
                t.from = cur;
                t.to = cur + ReadAxes(a, "amount", Vector3{});
            } else {
                t.from = cur;
                t.to = ReadAxes(a, "position", cur);
                // A "from" tween runs from the given place to where the object stands now, so the
                // two ends change places.
                if (t.method == kFrom) std::swap(t.from, t.to);
            }
            break;
        }
        case TweenKind::Scale: {
            const Vector3 cur = tr->localScale();
            t.from = cur;
            t.to = ReadAxes(a, "scale", cur);
            if (t.method == kFrom) std::swap(t.from, t.to);
            break;
        }
        case TweenKind::Rotate: {
            const Vector3 cur = t.islocal ? tr->localEulerAngles() : tr->eulerAngles();
            t.from = cur;
            if (t.method == kBy) {
                // The amount counts full turns: 0.25 adds 90 degrees. The short way round is not
                // taken here, so 2 really turns the object twice.
                t.to = cur + ReadAxes(a, "amount", Vector3{}) * 360.0f;
            } else {
                Vector3 to = ReadAxes(a, "rotation", cur);
                // The short way round on each axis.
                t.to = {Clerp(cur.x, to.x, 1), Clerp(cur.y, to.y, 1), Clerp(cur.z, to.z, 1)};
            }
            break;
        }
        case TweenKind::Color: {
            auto* w = go->GetComponent<UIWidget>();
            t.cfrom = w ? w->color : Color::white();
            Color to = t.cfrom;
            if (const Value* c = a.Find("color")) to = c->AsColor(to);
            if (const Value* r = a.Find("r")) to.r = r->AsFloat();
            if (const Value* g = a.Find("g")) to.g = g->AsFloat();
            if (const Value* b = a.Find("b")) to.b = b->AsFloat();
            if (const Value* al = a.Find("a")) to.a = al->AsFloat();
            t.cto = to;
            break;
        }
        case TweenKind::Value: {
            const Value f = a.Get("from"), to = a.Get("to");
            if (f.IsColor() || to.IsColor()) {
                t.valueIsColor = true;
                t.cfrom = f.AsColor();
                t.cto = to.AsColor();
            } else if (f.IsVector() || to.IsVector()) {
                t.valueIsVector = true;
                t.from = f.AsVector();
                t.to = to.AsVector();
            } else {
                t.from = {f.AsFloat(), 0, 0};
                t.to = {to.AsFloat(), 0, 0};
            }
            break;
        }
    }
    if (const Value* sp = a.Find("speed"); sp && !a.Contains("time")) {
        const float dist = (t.kind == TweenKind::Color) ? 1 : Vector3::Distance(t.from, t.to);
        const float speed = sp->AsFloat();
        // A distance of 300 at speed 150 gives a time of 2. A speed of zero or less gives 0, which
        // Step treats as finished at once.
        t.time = speed > 0 ? dist / speed : 0;
    }
    // A running tween of the same kind gives way, unless it is this very tween again.
    for (auto& o : items_) {
        if (o.get() == &t || o->done || !o->started || o->kind != t.kind) continue;
        if (o->target.get() != go) continue;
        if (o->method != t.method) continue;
        // Asking again for the same thing leaves the running tween undisturbed: the new one is
        // dropped before its start message. With other arguments the older one stops where it is,
        // without a completion message. Tweens still waiting for their delay are not affected.
        if (o->args == t.args) {
            t.done = true;
            return;
        }
        o->done = true;
    }
    t.started = true;
    SendNamed(go, a, "start", Value());
}

void TweenSystem::Apply(Item& t, float p) {
    GameObject* go = t.target.get();
    Transform* tr = go->transform();
    auto ev = [&](Vector3 a, Vector3 b) {
        // The exact end is used on the last step, since some curves only come close: easeOutExpo
        // at 1 is still c / 1024 short. Looping tweens go through the curve even then.
        if (p >= 1 && t.loop == 0) return b;
        return Vector3{Ease(t.ease, a.x, b.x, p), Ease(t.ease, a.y, b.y, p),
                       Ease(t.ease, a.z, b.z, p)};
    };
    switch (t.kind) {
        case TweenKind::Move: {
            const Vector3 v = ev(t.from, t.to);
            if (t.islocal)
                tr->SetLocalPosition(v);
            else
                tr->SetPosition(v);
            break;
        }
        case TweenKind::Scale:
            tr->SetLocalScale(ev(t.from, t.to));
            break;
        case TweenKind::Rotate: {
            Vector3 v = ev(t.from, t.to);
            if (t.islocal)
                tr->SetLocalEulerAngles(v);
            else
                tr->SetEulerAngles(v);
            break;
        }
        case TweenKind::Color: {
            const Color c = p >= 1 ? t.cto
                                   : Color{Ease(t.ease, t.cfrom.r, t.cto.r, p),
                                           Ease(t.ease, t.cfrom.g, t.cto.g, p),
                                           Ease(t.ease, t.cfrom.b, t.cto.b, p),
                                           Ease(t.ease, t.cfrom.a, t.cto.a, p)};
            // The whole subtree takes the same colour, alpha included, unless "includechildren" is
            // false. The starting colour was read from the target's own widget, or is white if it
            // has none.
            const bool children = t.args.Get("includechildren").AsBool(true);
            auto widgets = children ? go->GetComponentsInChildren<UIWidget>(true)
                                    : go->GetComponents<UIWidget>();
            for (UIWidget* w : widgets) w->color = c;
            break;
        }
        case TweenKind::Value: {
            Value out;
            if (t.valueIsColor) {
                out = p >= 1 ? t.cto : Color::Lerp(t.cfrom, t.cto, Ease(t.ease, 0, 1, p));
            } else if (t.valueIsVector) {
                out = ev(t.from, t.to);
            } else {
                out = p >= 1 ? t.to.x : Ease(t.ease, t.from.x, t.to.x, p);
            }
            SendNamed(go, t.args, "update", out);
            break;
        }
    }
}

// Time stands still for a tween, its delay included, while its object is inactive, and a tween is
// not touched in the frame that added it. The count is taken before the loop, so tweens added by
// message handlers wait for the next Step. Items are held by pointer, so t stays valid when the
// list grows.
void TweenSystem::Step() {
    const uint64_t frame = rt_.time().frameCount;
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
        Item& t = *items_[i];
        if (t.done) continue;
        GameObject* go = t.target.get();
        if (!go) {
            t.done = true;
            continue;
        }
        if (t.createdFrame == frame || !go->activeInHierarchy()) continue;
        float dt = t.ignoreTimeScale ? rt_.time().unscaledDeltaTime : rt_.time().deltaTime;
        if (!t.started) {
            if (t.delay > 0) {
                t.delay -= dt;
                if (t.delay > 0) continue;
                // With a delay of 0.05 and frames of 0.016, the fourth frame leaves -0.014, so the
                // tween begins with 0.014 already elapsed and no time is lost.
                dt = -t.delay;  // the part of this frame after the delay
                t.delay = 0;
            }
            Start(t);
            // Start may have dropped the tween as a repeat, or its start message may have stopped
            // it.
            if (t.done) continue;
        }
        t.elapsed += dt;
        float p = t.time > 0 ? t.elapsed / t.time : 1;
        if (p < 1) {
            Apply(t, p);
            continue;
        }
        if (t.loop == 1) {
            Apply(t, 1);
            t.elapsed = 0;
            continue;
        }
        if (t.loop == 2) {
            Apply(t, 1);
            // Swapping the ends makes the next round run backwards. Neither kind of loop sends a
            // completion message, and both begin the next round from 0 rather than carrying over
            // surplus time.
            std::swap(t.from, t.to);
            std::swap(t.cfrom, t.cto);
            t.elapsed = 0;
            continue;
        }
        Apply(t, 1);
        t.done = true;
        // The completion runs while the tween still counts as running on its object.
        Hashtable args = t.args;
        t.started = false;
        // The item is already done, so this negative value is what makes Count still include it
        // while the completion handler runs, and until the list is swept below.
        t.elapsed = -1;  // marks "completing"
        SendNamed(go, args, "complete", Value());
    }
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](auto& t) { return t->done; }),
                 items_.end());
}

// Also marks tweens whose object no longer exists. The items stay in the list until the next sweep
// in Step, because this may be called from a message handler while Step is going through it. No
// completion message is sent.
void TweenSystem::StopAll(GameObject* target) {
    for (auto& t : items_)
        if (t->target.get() == target || !t->target) t->done = true;
}

void TweenSystem::Stop(GameObject* target, TweenKind kind) {
    for (auto& t : items_)
        if (t->target.get() == target && t->kind == kind) t->done = true;
}

void TweenSystem::Clear() {
    for (auto& t : items_) t->done = true;
}

// Tweens that are still waiting for their delay count too, as do those that are just completing.
int TweenSystem::Count(GameObject* target) const {
    int n = 0;
    for (auto& t : items_)
        if (t->target.get() == target && (!t->done || t->elapsed < 0)) ++n;
    return n;
}

// ---- facade ----

static TweenSystem& Sys() {
    // The calls below need a current Runtime. They differ only in the kind and method they pass to
    // Add, and the short forms first build the same table that a caller could pass.
    return Runtime::Current().tweens();
}

void Tween::MoveTo(GameObject* g, const Hashtable& a) {
    Sys().Add(g, TweenKind::Move, kTo, a);
}
void Tween::MoveTo(GameObject* g, Vector3 p, float time) {
    MoveTo(g, Hashtable{{"position", p}, {"time", time}});
}
void Tween::MoveFrom(GameObject* g, const Hashtable& a) {
    Sys().Add(g, TweenKind::Move, kFrom, a);
}
void Tween::MoveBy(GameObject* g, const Hashtable& a) {
    Sys().Add(g, TweenKind::Move, kBy, a);
}
void Tween::ScaleTo(GameObject* g, const Hashtable& a) {
    Sys().Add(g, TweenKind::Scale, kTo, a);
}
void Tween::ScaleTo(GameObject* g, Vector3 s, float time) {
    ScaleTo(g, Hashtable{{"scale", s}, {"time", time}});
}
void Tween::ScaleFrom(GameObject* g, const Hashtable& a) {
    Sys().Add(g, TweenKind::Scale, kFrom, a);
}
void Tween::RotateTo(GameObject* g, const Hashtable& a) {
    Sys().Add(g, TweenKind::Rotate, kTo, a);
}
void Tween::RotateBy(GameObject* g, const Hashtable& a) {
    Sys().Add(g, TweenKind::Rotate, kBy, a);
}
void Tween::ColorTo(GameObject* g, const Hashtable& a) {
    Sys().Add(g, TweenKind::Color, kTo, a);
}
void Tween::ValueTo(GameObject* g, const Hashtable& a) {
    Sys().Add(g, TweenKind::Value, kTo, a);
}
int Tween::Count(GameObject* g) {
    return Sys().Count(g);
}
void Tween::Stop(GameObject* g) {
    Sys().StopAll(g);
}
void Tween::Stop(GameObject* g, TweenKind k) {
    Sys().Stop(g, k);
}
// Stops the tweens of all objects, unlike Stop, which is limited to one object.
void Tween::StopAll() {
    Sys().Clear();
}

}  // namespace engine
