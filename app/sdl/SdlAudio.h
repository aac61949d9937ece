#pragma once
// The audio output of the window build: every audio source's clip is played through an SDL
// audio device as a synthesized sound (Synth.h); looping sources play a music track. The
// output is quiet by default (a master volume of 0.3; $DAIFUGO_VOLUME from 0 to 1 sets it).
// Without an audio device there is simply no sound: Open answers null and the game keeps
// the engine's silent output.
#include <SDL.h>
#include <engine/Audio.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace backend {

inline constexpr float kDefaultMasterVolume = 0.3f;

// The master volume: $DAIFUGO_VOLUME when it is a number from 0 to 1, else the default.
float MasterVolumeFromEnvironment();

class SdlAudioOutput : public engine::AudioOutput {
public:
    // Opens the default audio device (SDL's audio subsystem is started when needed); null,
    // with `why` set, when there is none.
    static std::shared_ptr<SdlAudioOutput> Open(float masterVolume, std::string* why);
    ~SdlAudioOutput() override;

    void OnPlay(const engine::AudioSource& source, const engine::AudioEvent& e) override;
    void OnStop(const engine::AudioSource& source, const engine::AudioEvent& e) override;
    void OnVolume(const engine::AudioSource& source, const engine::AudioEvent& e) override;

    int sampleRate() const { return rate_; }
    float masterVolume() const { return master_; }
    // Sounds being played or waiting for their delay.
    int activeVoices() const;
    // Mixes `frames` samples as the device does; while the device plays, only its own
    // thread may call this.
    void Mix(float* out, int frames);
    // Holds the device (it plays silence and mixes nothing) or lets it play again.
    void SetDevicePaused(bool paused);

private:
    SdlAudioOutput() = default;
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double pos = 0;
        long delay = 0;   // samples still to wait
        long limit = -1;  // samples to play at most (-1: all)
        long played = 0;
        float volume = 1, pitch = 1;
        bool loop = false;
    };
    std::shared_ptr<const std::vector<float>> ClipFor(const engine::AudioSource& source);
    static void Callback(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID device_ = 0;
    bool ownsSubsystem_ = false;
    int rate_ = 22050;
    float master_ = kDefaultMasterVolume;
    std::map<uint64_t, Voice> voices_;  // by the audio source's instance id
    std::map<std::string, std::shared_ptr<const std::vector<float>>> clips_;
};

}  // namespace backend
