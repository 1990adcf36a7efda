#pragma once
#include "Application/Utils/PersistentManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRefs.h"
#include "engine/serialize/Reflection.h"

namespace Application::Sound {

/// The one background track at a time (a persistent manager): plays, fades out, stops, obeying the
/// saved music switch at every play.
class MusicManager : public Utils::PersistentManager<MusicManager> {
    AQ_COMPONENT(MusicManager, Utils::PersistentManager<MusicManager>)
    Engine::Ref<Engine::AudioSource> _audioSource;  ///< loops as set on the source
    Engine::AudioClipRef _splashScreenMusic;
    Engine::AudioClipRef _menuMusic;
    Engine::AudioClipRef _gameMusic;
    AQ_FIELDS(_audioSource, _splashScreenMusic, _menuMusic, _gameMusic)

public:
    static constexpr float BackgroundMusicVolume = 0.01f;
    static constexpr float FadeOutTimeInSeconds = 0.3f;
    static constexpr float FadeOutAmountPerIteration = 0.01f;

    void PlaySplashScreenMusic() { PlayMusic(_splashScreenMusic); }
    void PlayMenuMusic() { PlayMusic(_menuMusic); }
    void PlayGameMusic() { PlayMusic(_gameMusic); }
    void StopMusic();
    void FadeOutMusic();
    bool isVolumeGoingDown() const { return _isVolumeGoingDown; }

protected:
    void AwakeBeforeKeep() override { _isVolumeGoingDown = false; }

private:
    void PlayMusic(Engine::AudioClipRef clip);
    Engine::Routine RetryPlay(Engine::AudioClipRef clip);
    Engine::Routine VolumeDown();
    bool _isVolumeGoingDown = false;
};

}  // namespace Application::Sound
