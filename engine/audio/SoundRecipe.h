#pragma once
#include <string>
#include <vector>

#include "engine/serialize/Enum.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

AQ_ENUM(Waveform, int, Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4)

/// One voice of a sound: a wave sweeping from `from` to `to` Hz under an attack-decay-sustain-release
/// envelope, starting at `start` seconds.
struct SoundPart {
    Waveform wave = Waveform::Sine;
    float from = 440, to = -1;  ///< Hz; `to` below 0 = no sweep
    float start = 0, duration = 0.2f;
    float volume = 0.5f;
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;  ///< seconds, level, seconds
    AQ_RECORD(SoundPart, wave, from, to, start, duration, volume, attack, decay, sustain, release)
};

/// A line of notes, for music: "C4 E4 G4:2 - A4" (a note, an optional length in beats, "-" a rest).
struct NoteTrack {
    Waveform wave = Waveform::Triangle;
    float tempo = 120;  ///< beats per minute
    std::string notes;
    float volume = 0.3f;
    float attack = 0.01f, decay = 0.08f, sustain = 0.6f, release = 0.08f;
    AQ_RECORD(NoteTrack, wave, tempo, notes, volume, attack, decay, sustain, release)
};

/// How a clip is synthesised, as authored in content/sounds/*.json ({"Name": recipe}).
struct SoundRecipe {
    std::vector<SoundPart> parts;
    std::vector<NoteTrack> tracks;
    float volume = 1.0f;
    AQ_RECORD(SoundRecipe, parts, tracks, volume)
};

}  // namespace Engine
