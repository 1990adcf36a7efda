#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Enemy {

class Enemy;

/// The summon marker: it shows a ground mark, brings its enemy in at a set moment, shows a summon
/// effect for a set stretch and goes back to its pool when all three are over. Its clock runs only
/// while it is enabled, so the match's end freezes a summon where it stands.
class EnemySpawner : public Engine::Behaviour {
    AQ_COMPONENT(EnemySpawner, Engine::Behaviour)
    Engine::Ref<Engine::GameObject> _mark;                      ///< the ground mark, shown from the start
    float _markDuration = 1;                                    ///< seconds; the mark hides then
    Engine::Ref<Engine::GameObject> _summonParticle;            ///< the summon effect's object
    Engine::Ref<Engine::ParticleSystem> _summonParticleSystem;  ///< paused and resumed with the marker
    float _particleSummonTime = 0;                              ///< seconds; the effect shows then
    float _particleSummonDuration = 1;                          ///< seconds the effect stays
    float _enemySpawnTime = 0.5f;                               ///< seconds; the enemy is brought in then
    AQ_FIELDS(_mark, _markDuration, _summonParticle, _summonParticleSystem, _particleSummonTime,
              _particleSummonDuration, _enemySpawnTime)

public:
    using PoolType = Engine::ObjectPool<EnemySpawner>;
    /// The pool that owns this marker (set by the enemy manager when it makes the marker).
    std::weak_ptr<PoolType> Pool;

    void Start() override;
    void Update() override;

    /// Starts a summon of `enemy` at `position`; the enemy is hidden until its moment. The caller then
    /// activates the marker's object.
    void Initialise(const Engine::Vector3& position, Enemy* enemy);
    /// Pauses the clock and the summon effect.
    void Disable();
    /// Resumes both.
    void Enable();
    void ReleaseBackToPool();

    Enemy* enemy() const;
    bool HasEnemyBeenSpawned() const { return _hasEnemyBeenSpawned; }
    bool IsEnabled() const { return _isEnabled; }
    float Timer() const { return _timer; }
    Engine::GameObject* mark() const { return _mark.Get(); }
    Engine::GameObject* summonParticle() const { return _summonParticle.Get(); }
    void SetTimings(float markDuration, float enemySpawnTime, float particleSummonTime,
                    float particleSummonDuration);

private:
    float _timer = 0;
    bool _areParticlesSpawned = false;
    bool _isMarkEnded = false;
    bool _areParticlesEnded = false;
    bool _hasEnemyBeenSpawned = false;
    bool _isEnabled = false;
    Engine::Ref<Enemy> _enemy;
};

}  // namespace Game::Unit::Enemy
