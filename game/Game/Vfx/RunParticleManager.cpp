/*
 * Builds the puff pool at Start and takes puffs back switched off.
 */
#include "Game/Vfx/RunParticleManager.h"

#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Vfx::RunParticleManager)

namespace Game::Vfx {

void RunParticleManager::Start() {
    // Destroying a puff takes its whole game object, not just the component.
    _pool = std::make_unique<Engine::ObjectPool<Particle>>(Engine::ObjectPoolDef<Particle>{
        .create = [this] { return Engine::Instantiate<Particle>(_runParticles, _runParticlesHolder.Get()); },
        .onDestroy = [](Particle* p) { Engine::Destroy(p->gameObject()); },
        .collectionCheck = true,
        .defaultCapacity = NumberOfRunParticles,
        .maxSize = 10000});
    // Each new puff goes through the normal return path, so prefilled ones also wait inactive.
    _pool->Prefill(NumberOfRunParticles, [this](Particle* p) { ReleaseBackToPool(p); });
}

void RunParticleManager::ReleaseBackToPool(Particle* runParticle) {
    runParticle->gameObject()->SetActive(false);
    _pool->Release(runParticle);
}

}  // namespace Game::Vfx
