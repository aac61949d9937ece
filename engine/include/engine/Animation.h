#pragma once
// Animation clips played by name with a polled end, a small state-machine animator and
// particle systems, all as data that advance with the scaled frame time.
#include <engine/Object.h>

#include <map>
#include <string>
#include <vector>

namespace engine {

class Animation : public Component {
public:
    // Clips known to this component, by name, with their length in seconds.
    void AddClip(const std::string& name, float length, bool loop = false);
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
    // Starts the clip from its beginning; false (and nothing plays) for an unknown name.
    bool Play(const std::string& name);
    bool Play();  // the default clip: the first one added
    void Stop();
    bool isPlaying() const { return !current_.empty(); }
    bool IsPlaying(const std::string& name) const { return current_ == name; }
    const std::string& currentClip() const { return current_; }
    float clipTime() const { return elapsed_; }
    // Play the default clip when the component wakes.
    bool playAutomatically = false;
    // Play the default clip from its beginning every time the component is enabled.
    bool playOnEnable = false;
    // A clip event: when the clip's time reaches `time` (its length or more: when it ends),
    // the named message is sent to this object. An event at 0 fires as the clip starts.
    void AddEvent(const std::string& clip, float time, const std::string& method);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Event {
        float time;
        std::string method;
    };
    struct Clip {
        float length;
        bool loop;
        std::vector<Event> events;
    };
    void FireEvents(float from, float to);
    std::map<std::string, Clip> clips_;
    std::string first_, current_;
    float elapsed_ = 0;
};

class Animator : public Component {
public:
    void AddState(const std::string& name, float length, bool loop = false);
    // A trigger that moves to a state.
    void AddTrigger(const std::string& trigger, const std::string& state);
    // When the (not looping) state `from` has run its length, the animator moves on to `to`.
    void AddExit(const std::string& from, const std::string& to);
    void Play(const std::string& state);
    void SetTrigger(const std::string& trigger);
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;
    const std::string& currentState() const { return state_; }
    bool IsInState(const std::string& name) const { return state_ == name; }
    // Time in the current state divided by its length (above 1 once a clip has ended).
    float normalizedTime() const;
    float speed = 1;

    void Update() override;

private:
    std::map<std::string, std::pair<float, bool>> states_;
    std::map<std::string, std::string> triggers_;
    std::map<std::string, std::string> exits_;
    std::map<std::string, bool> bools_;
    std::string state_;
    float elapsed_ = 0;
};

class ParticleSystem : public Component {
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;
    void Play();
    void Stop();
    void Clear() { particleCount_ = 0; }
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return particleCount_; }
    float time() const { return elapsed_; }

    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    float elapsed_ = 0;
    int particleCount_ = 0;
};

}  // namespace engine
