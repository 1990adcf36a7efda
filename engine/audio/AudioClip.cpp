/*
 * Makes sounds by calculation from a recipe. Its parts and its note lines are both flattened into
 * voices, each with a wave, a pitch, a time span and an envelope; Synthesize adds the voices into
 * one buffer and bends the sum into range. The length is worked out at construction, while the
 * samples are made on first request and kept.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/core/Math.h"

namespace Engine {

namespace {

struct Note {
    float frequency;  // 0 = rest
    float beats;
};

// A token is a letter A to G, an optional # or b, an octave digit and an optional ':' with the
// length in beats (1 if left out), as in "C#4:0.5". Throws invalid_argument on a token it cannot
// read; an empty line gives no notes.
std::vector<Note> ParseNotes(const std::string& line) {
    std::vector<Note> out;
    std::istringstream in(line);
    std::string token;
    static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    while (in >> token) {
        float beats = 1;
        std::string name = token;
        if (auto colon = token.find(':'); colon != std::string::npos) {
            name = token.substr(0, colon);
            try {
                beats = std::stof(token.substr(colon + 1));
            } catch (...) {
                throw std::invalid_argument("bad note length in '" + token + "'");
            }
            // The negated test refuses NaN as well as zero and negative lengths.
            if (!(beats > 0)) throw std::invalid_argument("bad note length in '" + token + "'");
        }
        // Tested before the two-character minimum below, which a rest would fail.
        if (name == "-") {
            out.push_back({0, beats});
            continue;
        }
        if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
            throw std::invalid_argument("bad note '" + token + "'");
        int s = semitone[name[0] - 'A'];
        size_t i = 1;
        if (name[i] == '#') {
            ++s;
            ++i;
        } else if (name[i] == 'b') {
            --s;
            ++i;
        }
        // The size is checked again because an accidental may have used up the last character, as
        // in "A#".
        if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
            throw std::invalid_argument("bad note '" + token + "'");
        int octave = name[i] - '0';
        // A4 gives 12 * 5 + 9 = 69, which the next line maps to 440 Hz; each step of 12 doubles or
        // halves that.
        int midi = 12 * (octave + 1) + s;
        out.push_back({440.0f * std::pow(2.0f, float(midi - 69) / 12.0f), beats});
    }
    return out;
}

float Envelope(float t, float duration, float a, float d, float s, float r) {
    if (t < 0 || t > duration + r) return 0;
    float level;
    if (t < a)
        level = a > 0 ? t / a : 1;
    else if (t < a + d)
        level = 1 - (1 - s) * (d > 0 ? (t - a) / d : 1);
    else
        level = s;
    // The release scales the level rather than replacing it, so a note shorter than its attack
    // fades from the height it had reached.
    if (t > duration) level *= r > 0 ? std::max(0.0f, 1 - (t - duration) / r) : 0;
    return level;
}

struct Voice {
    Waveform wave;
    float from, to, start, duration, volume, a, d, s, r;
};

std::vector<Voice> Voices(const SoundRecipe& recipe) {
    std::vector<Voice> v;
    for (const SoundPart& p : recipe.parts)
        v.push_back(
            {p.wave, p.from, p.to, p.start, p.duration, p.volume, p.attack, p.decay, p.sustain, p.release});
    for (const NoteTrack& t : recipe.tracks) {
        // The floor of 1 avoids a division by zero; Length uses the same one so that both agree on
        // the timing.
        float beat = 60.0f / std::max(t.tempo, 1.0f), at = 0;
        for (const Note& n : ParseNotes(t.notes)) {
            float len = n.beats * beat;
            // A note sounds for 90% of its slot, then releases. At tempo 120, two beats take 1 s
            // and are held for 0.9 s. The -1 means no glide.
            if (n.frequency > 0)
                v.push_back({t.wave, n.frequency, -1, at, len * 0.9f, t.volume, t.attack, t.decay, t.sustain,
                             t.release});
            at += len;
        }
    }
    return v;
}

}  // namespace

// length_ is measured from recipe_, so recipe_ must be declared before it. Measuring parses the
// notes, so a bad note throws here.
AudioClip::AudioClip(std::string name, SoundRecipe recipe)
    : name_(std::move(name)), recipe_(std::move(recipe)), length_(Length(recipe_)) {}

float AudioClip::Length(const SoundRecipe& recipe) {
    float end = 0;
    for (const SoundPart& p : recipe.parts) end = std::max(end, p.start + p.duration + p.release);
    // A note line lasts its beats exactly (a last note's tail is cut), so a loop repeats on the beat.
    for (const NoteTrack& t : recipe.tracks) {
        float total = 0;
        for (const Note& n : ParseNotes(t.notes)) total += n.beats;
        end = std::max(end, total * 60.0f / std::max(t.tempo, 1.0f));
    }
    return end;
}

std::vector<float> AudioClip::Synthesize(const SoundRecipe& recipe) {
    size_t count = size_t(std::ceil(Length(recipe) * float(SampleRate)));
    std::vector<float> out(count, 0.0f);
    // The fixed seed makes a recipe give the same samples each time; the state runs on from voice
    // to voice, so two noise voices differ.
    uint32_t noise = 0x12345678u;
    for (const Voice& v : Voices(recipe)) {
        size_t first = size_t(std::max(0.0f, v.start) * float(SampleRate));
        // Clamping to count is what cuts a tail that outlasts the clip.
        size_t last = std::min(count, size_t((v.start + v.duration + v.r) * float(SampleRate)) + 1);
        double phase = 0;
        for (size_t i = first; i < last; ++i) {
            float t = float(i) / float(SampleRate) - v.start;
            // Stays at 1 during the release, so a glide holds its end pitch there.
            float k = v.duration > 0 ? Math::Clamp01(t / v.duration) : 1;
            float f = v.to >= 0 ? v.from + (v.to - v.from) * k : v.from;
            // Summing small steps keeps the wave continuous while the pitch glides; multiplying
            // the current pitch by t would distort the glide.
            phase += double(f) / SampleRate;
            float p = float(phase - std::floor(phase));
            float w = 0;
            switch (v.wave) {
                case Waveform::Sine:
                    w = std::sin(2 * Math::Pi * p);
                    break;
                case Waveform::Square:
                    w = p < 0.5f ? 0.6f : -0.6f;
                    break;
                case Waveform::Triangle:
                    w = 4 * std::fabs(p - 0.5f) - 1;
                    break;
                case Waveform::Saw:
                    w = (2 * p - 1) * 0.7f;
                    break;
                case Waveform::Noise:
                    noise ^= noise << 13;
                    noise ^= noise >> 17;
                    noise ^= noise << 5;
                    w = float(noise & 0xFFFF) / 32767.5f - 1.0f;
                    break;
            }
            out[i] += w * v.volume * Envelope(t, v.duration, v.a, v.d, v.s, v.r);
        }
    }
    // Overlapping voices can add up past 1; tanh turns a sum of 2 into about 0.96.
    for (float& s : out) s = std::tanh(s * recipe.volume);  // soft clip
    return out;
}

const std::vector<float>& AudioClip::samples() const {
    // A flag is needed because an empty recipe yields an empty buffer, which would otherwise look
    // unmade.
    if (!made_) {
        samples_ = Synthesize(recipe_);
        made_ = true;
    }
    return samples_;
}

}  // namespace Engine
