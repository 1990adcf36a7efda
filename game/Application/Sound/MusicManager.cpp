/*
 * Plays one background track through a single audio source and fades it out with a routine. The
 * flag _isVolumeGoingDown links the two: while it is set, a play request waits one fade interval
 * in RetryPlay and then passes through every check of PlayMusic again, so switching music off
 * meanwhile cancels it.
 */
#include "Application/Sound/MusicManager.h"

#include "Application/Data/Settings/SettingsDataManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Sound::MusicManager)

namespace Application::Sound {

using Data::Settings::SettingsDataManager;

void MusicManager::PlayMusic(Engine::AudioClipRef clip) {
    auto* settings = SettingsDataManager::Instance().Get();
    if (!settings || !settings->IsMusicOn() || clip.empty()) return;
    if (_isVolumeGoingDown) {
        StartRoutine(RetryPlay(std::move(clip)));
        return;
    }
    _audioSource->SetClip(clip);
    _audioSource->SetVolume(BackgroundMusicVolume);
    _audioSource->Play();
}

Engine::Routine MusicManager::RetryPlay(Engine::AudioClipRef clip) {
    co_await Engine::WaitForSeconds(FadeOutTimeInSeconds);
    PlayMusic(std::move(clip));
}

void MusicManager::StopMusic() {
    _audioSource->Stop();
}

void MusicManager::FadeOutMusic() {
    _isVolumeGoingDown = true;
    StartRoutine(VolumeDown());
}

// Starting from 0.01 with steps of 0.01, the loop waits 0.3 s once and then reaches 0. Clearing
// the flag afterwards lets waiting requests through.
Engine::Routine MusicManager::VolumeDown() {
    // The source keeps playing at volume 0; it is not stopped.
    while (_audioSource->volume() > 0) {
        co_await Engine::WaitForSeconds(FadeOutTimeInSeconds);
        _audioSource->SetVolume(std::max(_audioSource->volume() - FadeOutAmountPerIteration, 0.0f));
    }
    _isVolumeGoingDown = false;
    co_await Engine::NextFrame();
}

}  // namespace Application::Sound
