#pragma once
#include <cstdint>

#include "engine/core/Runtime.h"

namespace Engine {

/// Haptic feedback: short vibrations of the device in the player's hand. With a window, the first call
/// asks SDL for a haptic device and plays rumbles on it; headless, or without a device, the calls do
/// nothing but are still counted (tests read the counts).
class Haptics final : public Subsystem {
public:
    explicit Haptics(Runtime& runtime);
    ~Haptics() override;

    /// A medium, short impulse (a hit taken).
    static void MediumImpulse();
    /// Medium impulses asked for since this runtime started.
    static uint64_t mediumImpulseCount();

private:
    void Play(float strength, uint32_t milliseconds);
    bool useDevice_;
    bool opened_ = false;
    void* device_ = nullptr;  // SDL_Haptic, kept out of the header
    uint64_t mediumCount_ = 0;
};

}  // namespace Engine
