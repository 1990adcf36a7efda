#pragma once
#include <memory>

#include "Game/Vfx/Particle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/serialize/Template.h"

namespace Game::Vfx {

/// The arena's pool of one-shot run-dust puffs; the heroes' visuals take puffs and give them back.
class RunParticleManager : public Engine::Behaviour {
    AQ_COMPONENT(RunParticleManager, Engine::Behaviour)
    Engine::TemplateRef _runParticles;                   ///< template of a puff (a Particle)
    Engine::Ref<Engine::Transform> _runParticlesHolder;  ///< parent of every puff
    AQ_FIELDS(_runParticles, _runParticlesHolder)
public:
    static constexpr int NumberOfRunParticles = 20;  ///< default capacity, made in advance

    static RunParticleManager* Instance() { return instance_.Get(); }
    void Awake() override { instance_ = this; }
    /// Makes the pool and fills it with 20 waiting puffs.
    void Start() override;

    Engine::ObjectPool<Particle>& RunParticlePool() { return *_pool; }
    /// Deactivates the puff, then releases it to the pool (a puff already there is refused).
    void ReleaseBackToPool(Particle* runParticle);

private:
    std::unique_ptr<Engine::ObjectPool<Particle>> _pool;
    static inline Engine::Ref<RunParticleManager> instance_;
};

}  // namespace Game::Vfx
