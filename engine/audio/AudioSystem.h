#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Runtime.h"

namespace Engine {

/// The sound device (SDL2_mixer) and the clips of content/sounds/*.json by name. Windowed runs open the
/// device (also on `SDL_AUDIODRIVER=dummy`); headless runs keep silent but keep every source's state,
/// so game logic and tests behave the same. A device that will not open is logged and the run stays
/// silent.
class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;
    static AudioSystem* Current();

    /// Opens the sound device now (tests of the real mixer); true when it is open.
    bool OpenDevice();
    bool deviceOpen() const { return open_; }

    /// The clip with this name; null (one warning per name) when none is defined.
    const AudioClip* Find(const std::string& name);
    /// Plays a clip once at full volume, not positional. Returns false when nothing was started.
    bool PlayOneShot(const AudioClipRef& clip, float volume = 1.0f);
    /// One-shots started since the runtime began (tests).
    int oneShotCount() const { return oneShots_; }

    /// Mixer gain for a volume: volume^(1/3), so 0.01 plays at about -13 dB, quiet but audible.
    static float Gain(float volume);

    // Engine-internal, for AudioSource.
    int AcquireChannel();
    void ReleaseChannel(int channel);
    bool PlayOnChannel(int channel, const AudioClip& clip, bool loop, float volume);
    void SetChannelVolume(int channel, float volume);
    void StopChannel(int channel);

private:
    void LoadRecipes();
    struct Chunk;
    Chunk* ChunkFor(const AudioClip& clip);

    Runtime& runtime_;
    bool open_ = false;
    bool recipesLoaded_ = false;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
    std::set<std::string> warned_;
    std::vector<bool> channels_;
    int oneShots_ = 0;
};

}  // namespace Engine
