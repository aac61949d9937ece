// Sound: the synthesized clips, and the SDL output that plays the audio sources quietly.
#include <engine/Audio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "app/sdl/SdlAudio.h"
#include "app/sdl/Synth.h"
#include "render/TestEnv.h"
#include "support/TestSupport.h"

namespace {

using namespace engine;

// Largest distance of a sample from zero, on either side; an empty buffer gives 0.
float Peak(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

// Average loudness of the buffer. The squares are summed in double because a track has over a
// hundred thousand samples, and the empty check avoids dividing zero by zero.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(SynthTest, ThreeMusicTracksThatDiffer) {
    EXPECT_EQ(backend::TuneFor("BgmMap"), backend::Tune::Map);
    EXPECT_EQ(backend::TuneFor("BgmGame"), backend::Tune::Game);
    EXPECT_EQ(backend::TuneFor("BgmRevolution"), backend::Tune::Revolution);
    const int rate = 22050;
    std::vector<std::vector<float>> tracks;
    for (backend::Tune t : {backend::Tune::Map, backend::Tune::Game, backend::Tune::Revolution}) {
        tracks.push_back(backend::SynthesizeMusic(t, rate));
        const auto& s = tracks.back();
        // At 22050 samples a second this asks for more than 110250 samples.
        EXPECT_GT(s.size(), static_cast<size_t>(rate * 5));  // a loop of several seconds
        // Peak alone would pass on a single click in a silent track; the average shows that sound
        // fills it.
        EXPECT_GT(Rms(s), 0.02f);
        EXPECT_LE(Peak(s), 1.0f);
    }
    // Different lengths are enough to tell neighbouring tracks apart without comparing samples.
    EXPECT_NE(tracks[0].size(), tracks[1].size());
    EXPECT_NE(tracks[1].size(), tracks[2].size());
}

TEST(SynthTest, EverySoundEffectIsShortAndAudible) {
    // The last entry is a made-up name: a clip name without a sound of its own must still give
    // something audible.
    const char* clips[] = {"BattleStart",
                           "BuyItem",
                           "Card",
                           "ChangeCard",
                           "DashCard",
                           "DealCard",
                           "Dialog",
                           "Effect",
                           "Expel",
                           "ExtremeNeedy",
                           "ForbiddenLastCard",
                           "GetDiamond",
                           "GrandMillionaire",
                           "HeartSound",
                           "Millionaire",
                           "Needy",
                           "Pass",
                           "RestTouchBonus",
                           "ReverseTitles",
                           "SelectCard",
                           "TouchSound",
                           "Eightenders",
                           "Revolution",
                           "Gacha",
                           "anything else"};
    for (const char* c : clips) {
        SCOPED_TRACE(c);
        const std::vector<float> s = backend::SynthesizeEffect(c, 22050);
        // The bounds are 441 and 44100 samples, so an effect lasts between 20 milliseconds and two
        // seconds.
        EXPECT_GT(s.size(), 22050u / 50);
        EXPECT_LT(s.size(), 22050u * 2);
        EXPECT_GT(Peak(s), 0.2f);
        EXPECT_LE(Peak(s), 1.0f);
    }
    // Different sounds for different things.
    EXPECT_NE(backend::SynthesizeEffect("SelectCard", 22050),
              backend::SynthesizeEffect("Pass", 22050));
}

TEST(SynthTest, TheMasterVolumeIsQuietUnlessSet) {
    struct Case {
        const char* value;
        float volume;
    };
    // A null value stands for the variable being unset. Both ends of the range, 0 and 1, are
    // accepted as given, while a number above 1 or a word falls back to the default instead of
    // being clamped.
    const Case cases[] = {{nullptr, backend::kDefaultMasterVolume},
                          {"0.5", 0.5f},
                          {"0", 0.0f},
                          {"1", 1.0f},
                          {"2", backend::kDefaultMasterVolume},
                          {"loud", backend::kDefaultMasterVolume}};
    EXPECT_LE(backend::kDefaultMasterVolume, 0.35f);
    for (const Case& c : cases) {
        rendertest::ScopedEnv env("DAIFUGO_VOLUME", c.value);
        EXPECT_FLOAT_EQ(backend::MasterVolumeFromEnvironment(), c.volume)
            << (c.value ? c.value : "unset");
    }
}

// The SDL output on SDL's "dummy" audio device, which plays into nothing.
class SdlAudioTest : public testsupport::RuntimeTest {
protected:
    // The driver member is built before this runs, so Open already sees the dummy driver. A skip
    // here still leads to TearDown, which therefore has to cope with a null output.
    void SetUp() override {
        std::string why;
        out = backend::SdlAudioOutput::Open(backend::kDefaultMasterVolume, &why);
        if (!out) GTEST_SKIP() << "SDL has no dummy audio driver here: " << why;
        AudioOutput::Install(out);
        // The device's own thread would mix too; the test drives the mix itself.
        out->SetDevicePaused(true);
    }
    // The headless output takes over first, so the sources no longer play into the SDL output when
    // the test lets go of it.
    void TearDown() override {
        AudioOutput::Install(std::make_shared<HeadlessAudio>());
        out.reset();
    }
    // A length of 0 sets no cut-off: the clip plays to its own end, or on and on when looped.
    AudioSource* Source(const char* clip, bool loop, float length) {
        auto* s = GameObject::Create(clip)->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        s->length = length;
        return s;
    }
    // With the device paused, the sound advances just by the frames asked for here, so tests count
    // time in frames, one float each.
    std::vector<float> Mix(int frames) {
        std::vector<float> buf(static_cast<size_t>(frames));
        out->Mix(buf.data(), frames);
        return buf;
    }
    rendertest::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    std::shared_ptr<backend::SdlAudioOutput> out;
};

TEST_F(SdlAudioTest, SourcesPlayStopAndFollowTheirVolumeQuietly) {
    AudioSource* sfx = Source("SelectCard", false, 0);
    sfx->Play();
    EXPECT_EQ(out->activeVoices(), 1);
    const std::vector<float> first = Mix(512);
    EXPECT_GT(Peak(first), 0.02f);
    // Quiet: one sound at full source volume reaches at most the master volume.
    EXPECT_LE(Peak(first), backend::kDefaultMasterVolume + 1e-4f);
    // A short effect ends by itself.
    Mix(out->sampleRate());
    EXPECT_EQ(out->activeVoices(), 0);

    AudioSource* music = Source("BgmGame", true, 0);
    music->Play();
    const float loud = Rms(Mix(4096));
    music->SetVolume(0.25f);
    const float soft = Rms(Mix(4096));
    // The two windows hold different stretches of the music, hence the wide margin: with loud at
    // 0.10, soft may lie between 0.01 and 0.04.
    EXPECT_NEAR(soft, loud * 0.25f, loud * 0.15f);
    // Music loops beyond the end of its track.
    Mix(out->sampleRate() * 20);
    EXPECT_EQ(out->activeVoices(), 1);
    // A voice may still be counted yet give silence, so the sound itself is checked too.
    EXPECT_GT(Rms(Mix(4096)), 0.0f);
    music->Stop();
    // Stop drops the voice at once, with no further mix needed.
    EXPECT_EQ(out->activeVoices(), 0);
    EXPECT_EQ(Peak(Mix(512)), 0.0f);
}

TEST_F(SdlAudioTest, AClipStopsWhereTheGameThinksItEndsAndDelaysWait) {
    AudioSource* cut = Source("Revolution", false, 0.1f);  // the sound itself is longer
    cut->Play();
    // The 8 extra frames absorb rounding of the tenth of a second: at 44100 Hz, 4410 frames plus
    // 8.
    Mix(out->sampleRate() / 10 + 8);
    EXPECT_EQ(out->activeVoices(), 0);
    AudioSource* later = Source("Pass", false, 0);
    later->PlayDelayed(0.5f);
    EXPECT_EQ(Peak(Mix(out->sampleRate() / 4)), 0.0f);
    // This reaches the half second, give or take the rounding: at 22050 Hz two quarters are 11024
    // frames, one short of 11025. The next 1024 frames then hold the start of the clip.
    Mix(out->sampleRate() / 4);
    EXPECT_GT(Peak(Mix(1024)), 0.01f);
}

// Kept off the fixture, whose setup needs a working driver. A failed Open must return null with a
// reason and leave SDL's audio subsystem shut down.
TEST(SdlAudioOpenTest, NoAudioDeviceMeansNoSoundAndNoFailure) {
    rendertest::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    std::string why;
    auto out = backend::SdlAudioOutput::Open(0.3f, &why);
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
