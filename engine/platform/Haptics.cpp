/*
 * Counts impulse requests and plays them as SDL rumbles when a device can be used. The static
 * calls look up the current runtime's instance and do nothing, or return zero, when there is none.
 * Play opens the device on first use and keeps the outcome.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace Engine {

static SubsystemRegistrar<Haptics> registrar(FrameOrder::Haptics);

namespace {
constexpr float MediumStrength = 0.5f;
constexpr uint32_t MediumMilliseconds = 40;

Haptics* Current() {
    return Runtime::Exists() ? Runtime::Current().Get<Haptics>() : nullptr;
}
}  // namespace

Haptics::Haptics(Runtime& runtime) : useDevice_(!runtime.options().headless) {}

Haptics::~Haptics() {
    // The device is closed before the subsystem it belongs to shuts down.
    if (device_) SDL_HapticClose(static_cast<SDL_Haptic*>(device_));
    if (opened_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Haptics::MediumImpulse() {
    Haptics* h = Current();
    if (!h) return;
    ++h->mediumCount_;
    h->Play(MediumStrength, MediumMilliseconds);
}

uint64_t Haptics::mediumImpulseCount() {
    Haptics* h = Current();
    return h ? h->mediumCount_ : 0;
}

void Haptics::Play(float strength, uint32_t milliseconds) {
    if (!useDevice_) return;
    if (!opened_) {
        // Stays set even when no device is found, so the search happens once. If SDL fails to
        // start, it is cleared so the destructor skips the shutdown, and useDevice_ stops further
        // attempts.
        opened_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            Log::Info("No haptic feedback: {0}", SDL_GetError());
            useDevice_ = false;
            opened_ = false;
            return;
        }
        if (SDL_NumHaptics() > 0) device_ = SDL_HapticOpen(0);
        if (device_ && SDL_HapticRumbleInit(static_cast<SDL_Haptic*>(device_)) != 0) {
            SDL_HapticClose(static_cast<SDL_Haptic*>(device_));
            device_ = nullptr;
        }
        if (!device_) Log::Info("No haptic device found; haptic feedback is off");
    }
    if (device_) SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(device_), strength, milliseconds);
}

}  // namespace Engine
