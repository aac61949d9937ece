#pragma once
// Audio sources: a component that plays one clip by name (a music track or a sound effect)
// with its own volume and pitch, and the audio output behind them.
//
// Playback runs on real time: the game speed does not make a clip shorter. A looping source
// plays until it is stopped; any other source plays for its clip's length divided by its
// pitch (a length of 0 ends at once). The output of the current runtime hears every start,
// stop and volume change; the headless output, used unless a backend installs another,
// records them so that tests can tell what played.
#include <engine/Object.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSource;

// What the output is told. Times are seconds of real time since the runtime started.
struct AudioEvent {
    enum Kind { Play, Stop, Volume } kind = Play;
    std::string clip;
    std::string object;  // name of the source's scene object
    float volume = 1;
    float pitch = 1;
    double at = 0;  // when the sound starts (Play: after its delay), or the time of the change
};

// The device's audio output. A window backend plays the clips; the headless one records.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void OnPlay(const AudioSource& source, const AudioEvent& e) = 0;
    virtual void OnStop(const AudioSource& source, const AudioEvent& e) = 0;
    virtual void OnVolume(const AudioSource& source, const AudioEvent& e) = 0;

    // The output of the current runtime (the headless one unless another was installed).
    static AudioOutput& Current();
    static void Install(std::shared_ptr<AudioOutput> output);
};

// Records every event in order.
class HeadlessAudio : public AudioOutput {
public:
    void OnPlay(const AudioSource&, const AudioEvent& e) override { events.push_back(e); }
    void OnStop(const AudioSource&, const AudioEvent& e) override { events.push_back(e); }
    void OnVolume(const AudioSource&, const AudioEvent& e) override { events.push_back(e); }

    // Number of starts of the clip (all clips when empty).
    int PlayCount(const std::string& clip = {}) const;
    int StopCount(const std::string& clip = {}) const;
    // The clips started, in order.
    std::vector<std::string> Played() const;
    void Clear() { events.clear(); }

    std::vector<AudioEvent> events;

    // The headless output of the current runtime; installs one when another output is in
    // place, so tests always get a recorder.
    static HeadlessAudio& Current();
};

class AudioSource : public Component {
public:
    std::string clip;  // the clip's name
    float length = 0;  // the clip's length in seconds
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }

    void Play() { PlayDelayed(0); }
    void PlayDelayed(float delaySeconds);
    void Stop();
    // True from a start (its delay included) until the clip has ended or was stopped.
    bool isPlaying() const;
    // Seconds played of the current start (0 while waiting for a delay or stopped).
    float time() const;

    void Awake() override;
    void OnDisable() override;

private:
    AudioEvent Event(AudioEvent::Kind kind, double at) const;
    float volume_ = 1;
    float pitch_ = 1;
    bool playing_ = false;
    double startAt_ = 0;
};

}  // namespace engine
