#pragma once
#include "engine/core/AssetRefs.h"
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// Plays one clip at a time (the music source): volume 0..1 (see AudioSystem::Gain), loop, play,
/// stop. Not positional. Its state (playing, time) is kept also when the run is silent.
class AudioSource : public Behaviour {
    AQ_COMPONENT(AudioSource, Behaviour)
    AudioClipRef _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _playOnAwake = false;
    AQ_FIELDS(_clip, _volume, _loop, _playOnAwake)

public:
    ~AudioSource() override;
    void Awake() override;
    void OnDisable() override;

    const AudioClipRef& clip() const { return _clip; }
    /// Changing the clip stops what plays.
    void SetClip(AudioClipRef clip);
    float volume() const { return _volume; }
    /// Clamped to 0..1.
    void SetVolume(float volume);
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    /// Plays the clip from its start.
    void Play();
    void Stop();
    bool isPlaying() const;
    /// Seconds into the clip (unscaled time).
    float time() const;

private:
    bool playing_ = false;
    double startedAt_ = 0;
    int channel_ = -1;
};

}  // namespace Engine
