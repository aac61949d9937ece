/*
 * Plays the game's audio events by mixing synthesized clips into one mono float stream that SDL
 * asks for on its own thread. Open starts the device and hands SDL a raw pointer to the object;
 * from then on Callback runs Mix, while the game's calls add, change or drop entries in voices_.
 * That map is shared by both threads, so the game's side touches it only under the device lock.
 * Clips are made once per name and kind, outside the lock, and voices share them.
 */
#include "app/sdl/SdlAudio.h"

#include <dlfcn.h>
#include <engine/Time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/sdl/Synth.h"

namespace backend {

// A value must be a whole number text within range: "0.5" gives 0.5, while "0.5x", "2" and an
// empty text give the default.
float MasterVolumeFromEnvironment() {
    const char* v = std::getenv("DAIFUGO_VOLUME");
    if (!v || !*v) return kDefaultMasterVolume;
    char* end = nullptr;
    const float f = std::strtof(v, &end);
    // Written as a negated range test so that "nan", which strtof accepts, fails it too.
    if (end == v || *end != '\0' || !(f >= 0 && f <= 1)) return kDefaultMasterVolume;
    return f;
}

namespace {

// ALSA's library writes every failed look-up for a sound card to stderr; SDL reports the
// failure itself, so that chatter is turned off through the library's own error hook.
// SDL loads the library at run time: the same copy is loaded here, and kept, for its hook.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The static initialiser runs the look-up once per process, however many outputs are opened.
void QuietAlsaErrors() {
    static const bool done = [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
            set(&IgnoreAlsaError);
        return true;
    }();
    (void)done;
}

}  // namespace

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open(float masterVolume, std::string* why) {
    QuietAlsaErrors();
    // The constructor is private, so make_shared cannot be used here.
    std::shared_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    out->master_ = std::clamp(masterVolume, 0.0f, 1.0f);
    // A subsystem somebody else started is left running: only one started here is marked as owned
    // and given back by the destructor.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (why) *why = std::string("no audio: ") + SDL_GetError();
            return nullptr;
        }
        out->ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = out.get();
    // The final 0 allows no changes to the format, so SDL converts for the hardware and Mix can
    // count on mono floats.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!out->device_) {
        if (why) *why = std::string("no audio device: ") + SDL_GetError();
        return nullptr;  // the destructor gives the subsystem back
    }
    out->rate_ = have.freq;
    // SDL opens a device paused. It is released only now that rate_ is set, since the callback may
    // run at once.
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing comes first: it ends the callbacks, which hold a raw pointer to this object and read
    // voices_.
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const std::vector<float>> SdlAudioOutput::ClipFor(
    const engine::AudioSource& source) {
    // The prefix keeps the two kinds apart, as one clip name gives a tune when looping and an
    // effect when not.
    const std::string key = (source.loop ? "music:" : "sound:") + source.clip;
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second;
    auto samples = std::make_shared<const std::vector<float>>(
        source.loop ? SynthesizeMusic(TuneFor(source.clip), rate_)
                    : SynthesizeEffect(source.clip, rate_));
    clips_[key] = samples;
    return samples;
}

// A source has one voice, so playing it again replaces the old one and starts from the beginning.
// The voice is built before the lock is taken, because synthesis could hold up the audio thread.
void SdlAudioOutput::OnPlay(const engine::AudioSource& source, const engine::AudioEvent& e) {
    Voice v;
    v.samples = ClipFor(source);
    v.volume = e.volume;
    v.pitch = e.pitch > 0 ? e.pitch : 1;
    v.loop = source.loop;
    const double wait = e.at - static_cast<double>(engine::Time::realtimeSinceStartup());
    // A start time half a second ahead becomes 11025 samples of waiting at 22050 Hz; a time
    // already past starts at once.
    v.delay = wait > 0 ? static_cast<long>(wait * rate_) : 0;
    // A sound stops where the game believes its clip ends.
    if (!v.loop && source.length > 0)
        v.limit = static_cast<long>(static_cast<double>(source.length) / v.pitch * rate_);
    // Without a device there is no audio thread, so the lock is skipped.
    if (device_) SDL_LockAudioDevice(device_);
    voices_[source.instanceId()] = std::move(v);
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::OnStop(const engine::AudioSource& source, const engine::AudioEvent&) {
    if (device_) SDL_LockAudioDevice(device_);
    voices_.erase(source.instanceId());
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::OnVolume(const engine::AudioSource& source, const engine::AudioEvent& e) {
    if (device_) SDL_LockAudioDevice(device_);
    auto it = voices_.find(source.instanceId());
    if (it != voices_.end()) it->second.volume = e.volume;
    if (device_) SDL_UnlockAudioDevice(device_);
}

// Voices that have ended are removed by Mix, so they still count until the next mix.
int SdlAudioOutput::activeVoices() const {
    if (device_) SDL_LockAudioDevice(device_);
    const int n = static_cast<int>(voices_.size());
    if (device_) SDL_UnlockAudioDevice(device_);
    return n;
}

// Adds every voice sample by sample and erases those that have ended. It takes no lock itself: SDL
// already holds the device lock around the callback.
void SdlAudioOutput::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const std::vector<float>& s = *v.samples;
        bool done = s.empty();
        for (int i = 0; i < frames && !done; ++i) {
            // The delay is counted per sample, so a sound may begin in the middle of a block.
            if (v.delay > 0) {
                --v.delay;
                continue;
            }
            if (v.limit >= 0 && v.played >= v.limit) {
                done = true;
                break;
            }
            // The position is cut to a whole index, without interpolation: at pitch 1.5 samples 0,
            // 1, 3, 4 are heard.
            size_t idx = static_cast<size_t>(v.pos);
            if (idx >= s.size()) {
                if (!v.loop) {
                    done = true;
                    break;
                }
                // Subtracting the length keeps the fraction, so the loop doesn't drift: 1000.5 in
                // a clip of 1000 goes on at 0.5.
                v.pos -= static_cast<double>(s.size());
                idx = static_cast<size_t>(v.pos);
            }
            out[i] += s[idx] * v.volume * master_;
            v.pos += v.pitch;
            ++v.played;
        }
        it = done ? voices_.erase(it) : std::next(it);
    }
    // Several voices together can pass full scale, so the sum is limited once at the end.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// While held, delays and positions stand still, because they advance only in Mix.
void SdlAudioOutput::SetDevicePaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

// SDL gives the length in bytes: 4096 bytes are 1024 mono frames.
void SdlAudioOutput::Callback(void* self, Uint8* stream, int len) {
    static_cast<SdlAudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream),
                                            len / static_cast<int>(sizeof(float)));
}

}  // namespace backend
