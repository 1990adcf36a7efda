#pragma once
#include "Game/Vfx/ParticleSystemStopper.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Vfx {

/// A pooled one-shot puff that reports when its particle system has finished.
class Particle : public Engine::Behaviour {
    AQ_COMPONENT(Particle, Engine::Behaviour)
    Engine::Ref<ParticleSystemStopper> _particleSystemStopper;
    AQ_FIELDS(_particleSystemStopper)
public:
    struct OnParticleSystemFinishedEventArgs {
        Game::Vfx::Particle* Particle = nullptr;  ///< the puff that finished
    };
    Engine::Event<const OnParticleSystemFinishedEventArgs&> OnParticleSystemFinished;

    /// Listens for the next stop of its particle system; called before every play, so each play
    /// subscribes once and each stop unsubscribes once.
    void Initialize();

private:
    void OnParticleSystemStoppedCallback();
};

}  // namespace Game::Vfx
