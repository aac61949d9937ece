/*
 * Computes every sound from oscillators, with no recorded audio. The clip's name, in lower case,
 * is searched for known words to pick a tune or an effect; the chosen branch then makes a Mixer of
 * fixed length, adds overlapping notes to its buffer and takes the samples out through Done.
 * Nothing is kept between calls and the noise starts from a fixed seed, so the same name and rate
 * give the same samples. The word tests run in order and the first match wins.
 */
#include "app/sdl/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace backend {

namespace {

constexpr float kTau = 6.2831853f;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of UTF-8 text can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Matches anywhere in the text, not at word borders, and expects the words in lower case: "target"
// contains "get".
bool Has(const std::string& s, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (s.find(w) != std::string::npos) return true;
    return false;
}

// Equal temperament with note 69 at 440 Hz; twelve notes up double the frequency, so 81 is 880 Hz
// and 57 is 220 Hz.
float Midi(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

enum class Wave { Sine, Triangle, Square, Noise };

// A buffer for one sound. Notes are added on top of each other and may exceed 1 until Done levels
// them; Done moves the buffer out, so a Mixer serves once.
struct Mixer {
    std::vector<float> buf;
    int rate;
    uint32_t noise = 0x12345678u;

    Mixer(float seconds, int r)
        : buf(static_cast<size_t>(seconds * static_cast<float>(r)), 0.0f), rate(r) {}

    // Phase is in cycles, not radians, and only its fraction counts. The triangle starts at 1,
    // crosses 0 at a quarter and reaches -1 at a half. The square stops at 0.6, so the same amp
    // gives it a lower peak than the others.
    float Osc(Wave w, float phase) {
        const float f = phase - std::floor(phase);
        switch (w) {
            case Wave::Sine:
                return std::sin(kTau * f);
            case Wave::Triangle:
                return 4.0f * std::fabs(f - 0.5f) - 1.0f;
            case Wave::Square:
                return f < 0.5f ? 0.6f : -0.6f;
            case Wave::Noise:
                // Noise ignores the phase and steps the generator once per sample, relying on
                // unsigned wrap-around. The upper 24 bits, divided by 2^23 and shifted by 1, fall
                // between -1 and just under 1.
                noise = noise * 1664525u + 1013904223u;
                return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        }
        return 0;
    }

    // A note from `start` seconds for `len` seconds, gliding from f0 to f1 Hz, with a short
    // attack and an exponential fall.
    void Note(float start, float len, float f0, float f1, float amp, Wave w, float decay = 4) {
        const size_t s0 = static_cast<size_t>(start * static_cast<float>(rate));
        const size_t n = static_cast<size_t>(len * static_cast<float>(rate));
        float phase = 0;
        // Whatever runs past the end of the buffer is dropped, so a note never lengthens the
        // sound.
        for (size_t i = 0; i < n && s0 + i < buf.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            const float k = static_cast<float>(i) / static_cast<float>(n);
            const float f = f0 + (f1 - f0) * k;
            // The phase is summed step by step because the frequency changes during a glide;
            // multiplying the current frequency by the time would bend the pitch too far.
            phase += f / static_cast<float>(rate);
            // The level rises over the first 5 ms and falls to zero over the last 10 ms, since a
            // sudden jump would be heard as a click.
            const float attack = std::min(1.0f, t / 0.005f);
            const float release = std::min(1.0f, (len - t) / 0.01f);
            // The fall is relative to the note's length: decay 4 leaves about 2% at the end of a
            // short or a long note alike.
            const float env = attack * release * std::exp(-decay * t / len);
            buf[s0 + i] += amp * env * Osc(w, phase);
        }
    }

    // Only lowers the level: a peak of 1.8 is halved to 0.9, while a quieter sound, or silence,
    // stays as it is.
    std::vector<float> Done(float peak = 0.9f) {
        float m = 0;
        for (float v : buf) m = std::max(m, std::fabs(v));
        if (m > peak)
            for (float& v : buf) v *= peak / m;
        // The buffer is a member, so without the move it would be copied.
        return std::move(buf);
    }
};

}  // namespace

// Revolution is tested first, so a name with both "revolution" and "game" gets that track. A name
// with no known word gets Map.
Tune TuneFor(std::string_view clip) {
    const std::string s = Lower(clip);
    if (Has(s, {"revolution", "kakumei"})) return Tune::Revolution;
    if (Has(s, {"game", "battle", "match", "stage", "play"})) return Tune::Game;
    return Tune::Map;
}

std::vector<float> SynthesizeMusic(Tune tune, int rate) {
    // Four chords of two bars each over a bass line; a melody of chord tones on top.
    struct Style {
        float bpm;
        // Note numbers for Midi, root first, because the bass line takes element 0.
        int chords[4][3];
        Wave lead;
        float leadAmp;
    };
    // Indexed by the Tune value, so the rows must stay in the order of that enum.
    static const Style kStyles[] = {
        {96, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, Wave::Sine, 0.22f},
        {132, {{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}}, Wave::Triangle, 0.2f},
        {150, {{57, 60, 64}, {53, 57, 60}, {55, 58, 62}, {52, 56, 59}}, Wave::Square, 0.12f},
    };
    const Style& st = kStyles[static_cast<int>(tune)];
    const float beat = 60.0f / st.bpm;
    const int beatsPerChord = 8;
    // The track is 32 beats: at 96 beats a minute a beat is 0.625 s and the loop 20 s. Every note
    // ends within its own beat, so the loop's seam falls in silence.
    Mixer m(beat * beatsPerChord * 4, rate);
    static const int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int c = 0; c < 4; ++c) {
        const int* ch = st.chords[c];
        for (int b = 0; b < beatsPerChord; ++b) {
            const float t = (static_cast<float>(c * beatsPerChord + b)) * beat;
            // Bass on every beat, the chord's root an octave below.
            m.Note(t, beat * 0.9f, Midi(static_cast<float>(ch[0] - 24)),
                   Midi(static_cast<float>(ch[0] - 24)), 0.25f, Wave::Triangle, 2);
            // Arpeggio in eighths.
            for (int h = 0; h < 2; ++h) {
                // The pattern covers eight eighths, so it plays twice per chord. With 60, 64, 67
                // it gives 72, 76, 79, 76, 72, 79, 76, 79.
                const int note = ch[kPattern[(b * 2 + h) % 8]] + 12;
                m.Note(t + static_cast<float>(h) * beat * 0.5f, beat * 0.45f,
                       Midi(static_cast<float>(note)), Midi(static_cast<float>(note)), st.leadAmp,
                       st.lead, 3);
            }
            // A short noise tick on every second beat, left out of the Map track; its frequencies
            // are 0 because noise has no pitch.
            if (tune != Tune::Map && b % 2 == 1) m.Note(t, 0.05f, 0, 0, 0.08f, Wave::Noise, 6);
        }
    }
    return m.Done(0.7f);
}

// The order of the branches decides names with several known words: "SelectCard" is a tap, not a
// card sound. A new word must be placed with the earlier and later lists in mind.
std::vector<float> SynthesizeEffect(std::string_view clip, int rate) {
    const std::string s = Lower(clip);
    if (Has(s, {"select", "touch", "tap", "button", "click"})) {
        Mixer m(0.08f, rate);
        m.Note(0, 0.06f, 1400, 1000, 0.5f, Wave::Sine, 5);
        return m.Done();
    }
    if (Has(s, {"eight", "expel", "forbidden"})) {
        Mixer m(0.35f, rate);
        m.Note(0, 0.3f, 0, 0, 0.5f, Wave::Noise, 8);
        m.Note(0, 0.25f, 300, 60, 0.3f, Wave::Sine, 4);
        return m.Done();
    }
    if (Has(s, {"deal", "card", "dash", "change"})) {
        Mixer m(0.14f, rate);
        m.Note(0, 0.12f, 0, 0, 0.35f, Wave::Noise, 6);
        m.Note(0, 0.1f, 600, 300, 0.15f, Wave::Sine, 6);
        return m.Done();
    }
    if (Has(s, {"pass", "skip"})) {
        Mixer m(0.3f, rate);
        m.Note(0, 0.12f, Midi(67), Midi(67), 0.4f, Wave::Triangle, 3);
        // Begins 0.01 s after the first note has ended, so the two are heard apart, the second a
        // fifth lower.
        m.Note(0.13f, 0.15f, Midi(60), Midi(60), 0.4f, Wave::Triangle, 3);
        return m.Done();
    }
    // Stands before the branch with "effect", so a name such as "RevolutionEffect" gets this
    // sweep.
    if (Has(s, {"revolution", "reverse"})) {
        Mixer m(0.9f, rate);
        // Glides down three octaves, from 880 to 110 Hz.
        m.Note(0, 0.85f, 880, 110, 0.4f, Wave::Square, 2);
        m.Note(0, 0.5f, 0, 0, 0.15f, Wave::Noise, 4);
        return m.Done();
    }
    if (Has(s, {"needy"})) {
        Mixer m(0.8f, rate);
        const float notes[] = {64, 62, 59, 55};
        for (int i = 0; i < 4; ++i)
            m.Note(static_cast<float>(i) * 0.18f, 0.2f, Midi(notes[i]), Midi(notes[i]), 0.35f,
                   Wave::Triangle, 3);
        return m.Done();
    }
    if (Has(s, {"start", "effect", "logo", "millionaire", "grand", "fanfare"})) {
        Mixer m(0.7f, rate);
        const float notes[] = {60, 64, 67, 72};
        for (int i = 0; i < 4; ++i)
            m.Note(static_cast<float>(i) * 0.1f, 0.3f + (i == 3 ? 0.25f : 0.0f), Midi(notes[i]),
                   Midi(notes[i]), 0.3f, Wave::Square, 3);
        return m.Done();
    }
    if (Has(s, {"get", "diamond", "jewel", "buy", "bonus", "gacha", "heart", "item"})) {
        Mixer m(0.45f, rate);
        const float notes[] = {79, 84, 88, 91};
        // Starts are only 0.06 s apart while notes last 0.25 s, so the rising tones ring together
        // as a chord.
        for (int i = 0; i < 4; ++i)
            m.Note(static_cast<float>(i) * 0.06f, 0.25f, Midi(notes[i]), Midi(notes[i]), 0.25f,
                   Wave::Sine, 4);
        return m.Done();
    }
    if (Has(s, {"dialog", "window", "open"})) {
        Mixer m(0.3f, rate);
        m.Note(0, 0.25f, Midi(76), Midi(76), 0.3f, Wave::Sine, 4);
        m.Note(0.05f, 0.25f, Midi(83), Midi(83), 0.2f, Wave::Sine, 4);
        return m.Done();
    }
    // Any other name: a short tone whose pitch comes from the name.
    uint32_t h = 2166136261u;
    // Hashes the lower-case name, so a clip keeps its pitch from run to run whatever its capitals;
    // different names may still share one.
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    Mixer m(0.15f, rate);
    // The remainder keeps the note within two octaves, 60 to 83, about 262 to 988 Hz.
    const float f = Midi(static_cast<float>(60 + h % 24));
    m.Note(0, 0.13f, f, f, 0.4f, Wave::Triangle, 4);
    return m.Done();
}

}  // namespace backend
