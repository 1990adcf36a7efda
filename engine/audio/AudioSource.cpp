/*
 * Playback state comes from the clock, not the mixer, so isPlaying and time give the same answers
 * with no device open. Play finds the clip by name in the AudioSystem and takes a mixer channel on
 * first use; the source keeps that channel until its destructor hands it back.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(AudioSource)

AudioSource::~AudioSource() {
    if (auto* a = AudioSystem::Current(); a && channel_ >= 0) a->ReleaseChannel(channel_);
}

void AudioSource::Awake() {
    SetVolume(_volume);
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetClip(AudioClipRef clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isnan(volume) ? 0.0f : Math::Clamp01(volume);
    if (auto* a = AudioSystem::Current(); a && channel_ >= 0) a->SetChannelVolume(channel_, _volume);
}

void AudioSource::Play() {
    auto* a = AudioSystem::Current();
    const AudioClip* c = a ? a->Find(_clip.name) : nullptr;
    if (!c) {
        playing_ = false;
        return;
    }
    playing_ = true;
    startedAt_ = Time::realtimeSinceStartupAsDouble();
    // A source that got -1 because no channel was free asks again on its next Play. The channel
    // calls ignore -1, so it stays silent while playing_ is still true.
    if (channel_ < 0) channel_ = a->AcquireChannel();
    a->PlayOnChannel(channel_, *c, _loop, _volume);
}

void AudioSource::Stop() {
    playing_ = false;
    if (auto* a = AudioSystem::Current(); a && channel_ >= 0) a->StopChannel(channel_);
}

float AudioSource::time() const {
    if (!playing_) return 0;
    auto* a = AudioSystem::Current();
    const AudioClip* c = a ? a->Find(_clip.name) : nullptr;
    float t = float(Time::realtimeSinceStartupAsDouble() - startedAt_);
    // A looping 2 s clip started 5 s ago reads 1 s. The length check matters because fmod by 0
    // gives NaN.
    if (c && _loop && c->length() > 0) t = std::fmod(t, c->length());
    return t;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (_loop) return true;
    auto* a = AudioSystem::Current();
    const AudioClip* c = a ? a->Find(_clip.name) : nullptr;
    return c && Time::realtimeSinceStartupAsDouble() - startedAt_ < double(c->length());
}

}  // namespace Engine
