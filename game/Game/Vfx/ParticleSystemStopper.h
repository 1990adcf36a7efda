#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Game::Vfx {

/// Sits on a particle system that sends the stopped notice, and turns that notice into a callback.
class ParticleSystemStopper : public Engine::Behaviour {
    AQ_COMPONENT(ParticleSystemStopper, Engine::Behaviour)
public:
    /// Runs when the particle system has stopped.
    Engine::Event<> OnParticleSystemStoppedCallback;

    /// The engine's stopped notice.
    void OnParticleSystemStopped() override { OnParticleSystemStoppedCallback.Invoke(); }
};

}  // namespace Game::Vfx
