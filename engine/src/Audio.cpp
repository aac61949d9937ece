/*
 * Tracks by the clock whether audio sources play, and reports plays, stops and volume changes to
 * one output per runtime. A source works out from its start time, length and pitch whether it has
 * run out, so no call back from the output is needed. When no output is installed, a headless one
 * is made on first use, and its events can be counted by clip.
 */
#include <engine/Audio.h>
#include <engine/Runtime.h>
#include <engine/Time.h>

namespace engine {

namespace {

// The runtime's output, kept as a service so that every runtime starts with its own.
struct AudioOutputSlot {
    std::shared_ptr<AudioOutput> output;
};

AudioOutputSlot& Slot() {
    return Runtime::Current().Service<AudioOutputSlot>();
}

double Now() {
    return Time::realtimeSinceStartup();
}

int CountKind(const std::vector<AudioEvent>& events, AudioEvent::Kind kind,
              const std::string& clip) {
    int n = 0;
    // An empty clip name counts the events of every clip.
    for (const auto& e : events)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
    return n;
}

}  // namespace

AudioOutput& AudioOutput::Current() {
    auto& slot = Slot();
    if (!slot.output) slot.output = std::make_shared<HeadlessAudio>();
    return *slot.output;
}

void AudioOutput::Install(std::shared_ptr<AudioOutput> output) {
    Slot().output = std::move(output);
}

HeadlessAudio& HeadlessAudio::Current() {
    auto& slot = Slot();
    // An installed output of another kind is replaced, so after this call later sounds go to the
    // headless one.
    auto headless = std::dynamic_pointer_cast<HeadlessAudio>(slot.output);
    if (!headless) {
        headless = std::make_shared<HeadlessAudio>();
        slot.output = headless;
    }
    return *headless;
}

int HeadlessAudio::PlayCount(const std::string& clip) const {
    return CountKind(events, AudioEvent::Play, clip);
}

int HeadlessAudio::StopCount(const std::string& clip) const {
    return CountKind(events, AudioEvent::Stop, clip);
}

std::vector<std::string> HeadlessAudio::Played() const {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.kind == AudioEvent::Play) out.push_back(e.clip);
    return out;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (playing_) Stop();
}

AudioEvent AudioSource::Event(AudioEvent::Kind kind, double at) const {
    return AudioEvent{kind, clip, gameObject() ? gameObject()->name() : "", volume_, pitch_, at};
}

void AudioSource::SetVolume(float v) {
    volume_ = v;
    AudioOutput::Current().OnVolume(*this, Event(AudioEvent::Volume, Now()));
}

void AudioSource::PlayDelayed(float delaySeconds) {
    playing_ = true;
    // A negative delay counts as 0. The play event carries this planned start, not the time of the
    // call.
    startAt_ = Now() + (delaySeconds > 0 ? delaySeconds : 0);
    AudioOutput::Current().OnPlay(*this, Event(AudioEvent::Play, startAt_));
}

void AudioSource::Stop() {
    // Has to be read before the flag is cleared, as isPlaying answers false without it. A sound
    // that ran out by itself thus gives no stop event.
    bool was = isPlaying();
    playing_ = false;
    if (!was) return;
    AudioOutput::Current().OnStop(*this, Event(AudioEvent::Stop, Now()));
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    double now = Now();
    if (now < startAt_) return true;  // waiting for its delay
    // Pitch shortens the sound: length 3 at pitch 1.5 lasts 2 seconds. A pitch of 0 or less counts
    // as 1, which also avoids dividing by zero.
    float p = pitch_ > 0 ? pitch_ : 1;
    return now - startAt_ < length / p;
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    double t = (Now() - startAt_) * (pitch_ > 0 ? pitch_ : 1);
    // Still waiting for its delay: the position stays at 0.
    if (t < 0) return 0;
    if (loop && length > 0) {
        while (t >= length) t -= length;
    }
    return static_cast<float>(t);
}

}  // namespace engine
