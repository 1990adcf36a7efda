#include "Application/Sound/SoundManager.h"

#include "Application/Data/Settings/SettingsDataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Sound::SoundManager)

namespace Application::Sound {

void SoundManager::PlayRandom(const Clips& clips) {
    if (clips.empty()) return;
    const Engine::AudioClipRef& clip = clips[size_t(Engine::Random::Range(0, int(clips.size())))];
    auto* settings = Data::Settings::SettingsDataManager::Instance().Get();
    if (!settings || !settings->AreSoundsOn() || clip.empty()) return;
    // Not positional: an effect at the origin would pan and fade with the listener's place.
    if (auto* audio = Engine::AudioSystem::Current()) audio->PlayOneShot(clip);
}

}  // namespace Application::Sound
