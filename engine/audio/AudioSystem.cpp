/*
 * Turns JSON recipes into named clips, and clips into SDL_mixer chunks, each only when needed: the
 * first Find with a non-empty name loads the recipes, and the first play on an open device
 * converts the samples. Channels 0 to 7 belong to AudioSources through AcquireChannel and
 * ReleaseChannel, while one-shots share the other 24. Channel ownership and the one-shot count are
 * kept without a device too; only the mixer calls are skipped while open_ is false.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Codec.h"

namespace Engine {

static SubsystemRegistrar<AudioSystem> registrar(FrameOrder::Audio);

namespace {
constexpr int SourceChannels = 8;  // reserved for AudioSources
constexpr int TotalChannels = 32;  // the rest take one-shots
// A clip's samples are made whole on its first play: a longer one would be a content mistake.
constexpr float MaxClipSeconds = 600;

/// `value` lies in [min, max] (never NaN), or the recipe fails naming the field.
void Require(Serial::ReadContext& ctx, const std::string& field, float value, float min, float max) {
    // NaN fails both comparisons, so it ends in the error as well.
    if (value >= min && value <= max) return;
    Serial::ReadContext::Scope scope(ctx, field);
    char text[128];
    std::snprintf(text, sizeof text, "expected a number from %g to %g, found %g", double(min), double(max),
                  double(value));
    ctx.Fail(text);
}

/// The numbers of a recipe where synthesis is defined: times from 0 s, levels from 0, finite.
void CheckRecipe(const SoundRecipe& r, Serial::ReadContext& ctx) {
    Require(ctx, "volume", r.volume, 0, 4);
    for (size_t i = 0; i < r.parts.size(); ++i) {
        Serial::ReadContext::Scope parts(ctx, "parts"), at(ctx, i);
        const SoundPart& p = r.parts[i];
        Require(ctx, "from", p.from, 0, 20000);
        // The range reaches down to -1 because a negative `to`, the default, means no sweep.
        Require(ctx, "to", p.to, -1, 20000);
        for (auto [field, value] : {std::pair{"start", p.start},
                                    {"duration", p.duration},
                                    {"attack", p.attack},
                                    {"decay", p.decay},
                                    {"release", p.release}})
            Require(ctx, field, value, 0, MaxClipSeconds);
        Require(ctx, "sustain", p.sustain, 0, 1);
        Require(ctx, "volume", p.volume, 0, 4);
    }
    for (size_t i = 0; i < r.tracks.size(); ++i) {
        Serial::ReadContext::Scope tracks(ctx, "tracks"), at(ctx, i);
        const NoteTrack& t = r.tracks[i];
        // A beat lasts 60 / tempo seconds, so a tempo of 0 would have no finite beat length.
        Require(ctx, "tempo", t.tempo, 1, 1000);
        for (auto [field, value] :
             {std::pair{"attack", t.attack}, {"decay", t.decay}, {"release", t.release}})
            Require(ctx, field, value, 0, MaxClipSeconds);
        Require(ctx, "sustain", t.sustain, 0, 1);
        Require(ctx, "volume", t.volume, 0, 4);
    }
}
}  // namespace

// Owns a clip's samples as 16-bit stereo together with the mixer's handle to them. The handle
// points into `data` without copying it, so `data` must not be resized once `chunk` is set. The
// destructor body runs before the members are destroyed, so the handle goes first.
struct AudioSystem::Chunk {
    std::vector<int16_t> data;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime), channels_(SourceChannels, false) {
    if (!runtime.options().headless) OpenDevice();
}

AudioSystem::~AudioSystem() {
    if (!open_) return;
    // Playback stops before the sample buffers go, and the chunks are freed while the mixer is
    // still open. With no device there are no chunks, because ChunkFor is reached only when open_
    // is true.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem* AudioSystem::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<AudioSystem>() : nullptr;
}

bool AudioSystem::OpenDevice() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No sound: {0}", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(AudioClip::SampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("No sound: {0}", Mix_GetError());
        // SDL counts subsystem initialisations, so this gives back the one taken above; the
        // destructor would not, as it returns early while open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(TotalChannels);
    // Reserved channels are passed over when Mix_PlayChannel is asked for any free one (-1), so a
    // one-shot cannot take a source's channel.
    Mix_ReserveChannels(SourceChannels);
    open_ = true;
    return true;
}

float AudioSystem::Gain(float volume) {
    // Catches NaN as well as zero and negative volumes. Above that, 0.125 gives a gain of 0.5,
    // which is 64 of the mixer's 128 steps.
    if (!(volume > 0)) return 0;
    return std::cbrt(std::min(volume, 1.0f));
}

void AudioSystem::LoadRecipes() {
    // Set before any work, so loading is tried once even if it ends early; later lookups search
    // whatever clips were stored.
    recipesLoaded_ = true;
    auto* db = runtime_.Get<AssetDatabase>();
    if (!db) return;
    for (const std::string& path : db->List("sounds")) {
        const Json& j = db->LoadJson(path);
        Serial::ReadContext ctx(path);
        if (!j.is_object()) ctx.Fail("expected an object of sound recipes by name");
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (Serial::IsCommentKey(it.key())) continue;
            Serial::ReadContext::Scope scope(ctx, it.key());
            SoundRecipe r;
            Serial::Read(*it, r, ctx);
            if (r.parts.empty() && r.tracks.empty()) ctx.Fail("a sound needs parts or tracks");
            // clips_ spans the files read so far, so a name repeated in another file is caught
            // too.
            if (clips_.count(it.key())) ctx.Fail("a sound named '" + it.key() + "' is defined twice");
            CheckRecipe(r, ctx);
            std::unique_ptr<AudioClip> clip;
            try {
                clip = std::make_unique<AudioClip>(it.key(), r);
            } catch (const std::invalid_argument& e) {
                // Reports a bad note line through the context, which knows the file and the recipe
                // name.
                ctx.Fail(e.what());
            }
            // Fields can each be in range and still add up to too much: eleven beats at tempo 1
            // take 660 s.
            if (!(clip->length() <= MaxClipSeconds))
                ctx.Fail("a sound lasts at most " + std::to_string(int(MaxClipSeconds)) + " s, this one " +
                         std::to_string(clip->length()) + " s");
            clips_[it.key()] = std::move(clip);
        }
    }
}

const AudioClip* AudioSystem::Find(const std::string& name) {
    // An empty name means no clip was chosen, so it neither warns nor triggers loading.
    if (name.empty()) return nullptr;
    if (!recipesLoaded_) LoadRecipes();
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second.get();
    if (warned_.insert(name).second) Log::Warning("No sound is named '{0}' (content/sounds)", name);
    return nullptr;
}

// Converts a clip once and caches the result under its address, which stays valid because clips_
// holds each clip by pointer and erases none. The slot is kept even when the mixer returns no
// handle, so callers must check `chunk`.
AudioSystem::Chunk* AudioSystem::ChunkFor(const AudioClip& clip) {
    auto& slot = chunks_[&clip];
    if (slot) return slot.get();
    slot = std::make_unique<Chunk>();
    const std::vector<float>& s = clip.samples();
    slot->data.resize(s.size() * 2);
    for (size_t i = 0; i < s.size(); ++i) {
        // Each mono sample fills both channels of a stereo frame: sample 1 goes to entries 2 and
        // 3. A value of 0.5 becomes 16384 and -1 becomes -32767.
        auto v = int16_t(std::lround(Math::Clamp(s[i], -1.0f, 1.0f) * 32767.0f));
        slot->data[i * 2] = slot->data[i * 2 + 1] = v;
    }
    slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->data.data()),
                                    Uint32(slot->data.size() * sizeof(int16_t)));
    return slot.get();
}

bool AudioSystem::PlayOneShot(const AudioClipRef& ref, float volume) {
    const AudioClip* clip = Find(ref.name);
    if (!clip) return false;
    // Counted before the device check, so silent runs report the same number of one-shots.
    ++oneShots_;
    if (!open_) return true;
    Chunk* c = ChunkFor(*clip);
    if (!c->chunk) return false;
    int channel = Mix_PlayChannel(-1, c->chunk, 0);
    // The channel is known only after the start. Its volume must be set each time, because a mixer
    // channel keeps the level of the sound it played before.
    if (channel >= 0) Mix_Volume(channel, int(std::lround(Gain(volume) * MIX_MAX_VOLUME)));
    return true;
}

// Hands out the lowest free slot. The slot index is also the mixer channel number, which works
// because the reserved channels are the first ones.
int AudioSystem::AcquireChannel() {
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i]) {
            channels_[i] = true;
            return int(i);
        }
    Log::Warning("More than {0} audio sources play at once; the newest stays silent", SourceChannels);
    return -1;
}

void AudioSystem::ReleaseChannel(int channel) {
    if (channel < 0 || size_t(channel) >= channels_.size()) return;
    // Stops the sound before the slot is marked free, so the next owner does not inherit it.
    StopChannel(channel);
    channels_[size_t(channel)] = false;
}

bool AudioSystem::PlayOnChannel(int channel, const AudioClip& clip, bool loop, float volume) {
    if (!open_ || channel < 0) return false;
    Chunk* c = ChunkFor(clip);
    if (!c->chunk) return false;
    // Set before the start so that the sound does not begin at the channel's previous level. For
    // the loop count below, -1 repeats without end and 0 plays once.
    Mix_Volume(channel, int(std::lround(Gain(volume) * MIX_MAX_VOLUME)));
    return Mix_PlayChannel(channel, c->chunk, loop ? -1 : 0) >= 0;
}

void AudioSystem::SetChannelVolume(int channel, float volume) {
    if (open_ && channel >= 0) Mix_Volume(channel, int(std::lround(Gain(volume) * MIX_MAX_VOLUME)));
}

void AudioSystem::StopChannel(int channel) {
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

}  // namespace Engine
