#pragma once
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {

class ParticleSystem;
class TrailRenderer;

/// Simulates the live particle systems and trails once a frame, after LateUpdate and the camera rig,
/// and submits them to the renderer as camera-facing quads and strips.
class EffectsSystem final : public Subsystem {
public:
    explicit EffectsSystem(Runtime&) {}
    static EffectsSystem* Find();

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    void Add(TrailRenderer* trail);
    void Remove(TrailRenderer* trail);
    /// Live systems and trails in the order they were enabled (the renderer draws them).
    const std::vector<ParticleSystem*>& particleSystems() const { return systems_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    /// Live particles over all systems.
    size_t particleCount() const;

    void OnPostLateUpdate() override;
    /// Hands this frame's particles and trails to the renderer (before it draws).
    void OnRender() override;

private:
    std::vector<ParticleSystem*> systems_;
    std::vector<TrailRenderer*> trails_;
    bool dirty_ = false;
};

}  // namespace Engine
