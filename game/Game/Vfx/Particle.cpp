/*
 * Passes one stop of the particle system on as one finished event.
 */
#include "Game/Vfx/Particle.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Vfx::Particle)

namespace Game::Vfx {

void Particle::Initialize() {
    _particleSystemStopper->OnParticleSystemStoppedCallback.Add(this,
                                                                &Particle::OnParticleSystemStoppedCallback);
}

void Particle::OnParticleSystemStoppedCallback() {
    // Unsubscribing comes first, so a listener that calls Initialize again during the event keeps
    // its new subscription.
    _particleSystemStopper->OnParticleSystemStoppedCallback.Remove(
        this, &Particle::OnParticleSystemStoppedCallback);
    if (OnParticleSystemFinished.HasListeners()) OnParticleSystemFinished.Invoke({this});
}

}  // namespace Game::Vfx
