#include <engine/Animation.h>

#include <engine/Runtime.h>

namespace engine {

void Animation::AddClip(const std::string& name, float length, bool loop) {
    clips_[name] = {length, loop};
    if (first_.empty()) first_ = name;
}

bool Animation::Play(const std::string& name) {
    if (!clips_.count(name)) return false;
    current_ = name;
    elapsed_ = 0;
    return true;
}

bool Animation::Play() { return !first_.empty() && Play(first_); }

void Animation::Stop() {
    current_.clear();
    elapsed_ = 0;
}

void Animation::Awake() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    if (current_.empty()) return;
    elapsed_ += Time::deltaTime();
    const Clip& c = clips_[current_];
    if (elapsed_ >= c.length) {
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
    if (it == states_.end() || it->second.first <= 0) return 1;
    return elapsed_ / it->second.first;
}

void Animator::Update() { elapsed_ += Time::deltaTime() * speed; }

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    particleCount_ = 1;
}

void ParticleSystem::Stop() { playing_ = false; }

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
