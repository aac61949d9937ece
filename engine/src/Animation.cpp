/*
 * Advances named clips, a small state machine and a particle timer by the frame's delta time. A
 * clip started by Play fires its events at time 0 at once; Update then moves the clock and fires
 * the events it has passed since the previous frame, until the clip ends or wraps. The state
 * machine changes state through its own Play, called for triggers and for the exits of finished
 * states that do not loop.
 */
#include <engine/Animation.h>
#include <engine/Runtime.h>

namespace engine {

void Animation::AddClip(const std::string& name, float length, bool loop) {
    // Adding a name again replaces the clip and drops its events, so AddEvent has to come after
    // AddClip.
    clips_[name] = {length, loop, {}};
    if (first_.empty()) first_ = name;
}

void Animation::AddEvent(const std::string& clip, float time, const std::string& method) {
    auto it = clips_.find(clip);
    if (it != clips_.end()) it->second.events.push_back({time, method});
}

bool Animation::Play(const std::string& name) {
    if (!clips_.count(name)) return false;
    current_ = name;
    elapsed_ = 0;
    // The window excludes its start and includes its end: starting at -1 lets events at time 0
    // fire here, and the first Update, starting from 0, does not repeat them.
    FireEvents(-1, 0);
    return true;
}

void Animation::FireEvents(float from, float to) {
    // Copied: a handler may play another clip or add events.
    const std::string clip = current_;
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    const float length = it->second.length;
    const std::vector<Event> events = it->second.events;
    for (const Event& e : events) {
        // An event placed past the end is pulled back to it: time 1.5 in a clip of length 1 fires
        // at 1.
        const float at = e.time < length ? e.time : length;
        if (at > from && at <= to) SendMessage(e.method);
    }
}

bool Animation::Play() {
    return !first_.empty() && Play(first_);
}

void Animation::Stop() {
    current_.clear();
    elapsed_ = 0;
}

void Animation::Awake() {
    if (playAutomatically) Play();
}

void Animation::OnEnable() {
    if (playOnEnable) Play();
}

void Animation::Update() {
    if (current_.empty()) return;
    const float before = elapsed_;
    elapsed_ += Time::deltaTime();
    const Clip c = clips_[current_];
    const std::string clip = current_;
    FireEvents(before, elapsed_ < c.length ? elapsed_ : c.length);
    if (current_ != clip) return;  // an event started another clip
    if (elapsed_ >= c.length) {
        // A looping clip of length 0 ends like any other, since subtracting 0 would never finish.
        // Otherwise the overshoot is kept: 2.3 in a clip of length 1 goes on at 0.3.
        if (c.loop && c.length > 0) {
            while (elapsed_ >= c.length) elapsed_ -= c.length;
        } else {
            current_.clear();
        }
    }
}

void Animator::AddState(const std::string& name, float length, bool loop) {
    states_[name] = {length, loop};
    if (state_.empty()) state_ = name;
}

void Animator::AddTrigger(const std::string& trigger, const std::string& state) {
    triggers_[trigger] = state;
}

void Animator::AddExit(const std::string& from, const std::string& to) {
    exits_[from] = to;
}

void Animator::Play(const std::string& state) {
    state_ = state;
    elapsed_ = 0;
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers_.find(trigger);
    if (it != triggers_.end()) Play(it->second);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::normalizedTime() const {
    auto it = states_.find(state_);
    // An unknown state or one without length reads as finished.
    if (it == states_.end() || it->second.first <= 0) return 1;
    return elapsed_ / it->second.first;
}

void Animator::Update() {
    elapsed_ += Time::deltaTime() * speed;
    auto exit = exits_.find(state_);
    if (exit == exits_.end()) return;
    auto it = states_.find(state_);
    const bool loop = it != states_.end() && it->second.second;
    // A state that was never added has length 0 and does not loop, so its exit is due as soon as
    // elapsed_ is 0 or more.
    const float length = it != states_.end() ? it->second.first : 0;
    if (!loop && elapsed_ >= length) Play(exit->second);
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    particleCount_ = 1;
}

void ParticleSystem::Stop() {
    // The particle count stays as it was, unlike when the duration runs out in Update.
    playing_ = false;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    if (!loop && elapsed_ >= duration) {
        playing_ = false;
        particleCount_ = 0;
    }
}

}  // namespace engine
