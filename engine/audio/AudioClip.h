#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace Engine {

/// A synthesised sound: its length is known from the recipe; its samples are made when first needed.
class AudioClip {
public:
    static constexpr int SampleRate = 44100;
    AudioClip(std::string name, SoundRecipe recipe);
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    /// Mono samples in -1..1.
    const std::vector<float>& samples() const;
    /// Throws std::invalid_argument naming the note for a bad note line.
    static float Length(const SoundRecipe& recipe);
    static std::vector<float> Synthesize(const SoundRecipe& recipe);

private:
    std::string name_;
    SoundRecipe recipe_;
    float length_;
    mutable std::vector<float> samples_;
    mutable bool made_ = false;
};

}  // namespace Engine
