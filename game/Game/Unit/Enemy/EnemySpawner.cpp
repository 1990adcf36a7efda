/*
 * Runs one summon on a single clock: Initialise arms the marker and hides the enemy, then Update
 * triggers the mark, enemy and effect moments as the clock passes them. Flags record what is
 * finished, and once the mark, the effect and the enemy's entry are all done the marker goes back
 * to its pool. Disable and Enable stop and resume the clock without losing progress.
 */
#include "Game/Unit/Enemy/EnemySpawner.h"

#include "Game/Unit/Enemy/Enemy.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Enemy::EnemySpawner)

namespace Game::Unit::Enemy {

namespace {
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (auto* g = object.Get()) g->SetActive(active);
}
}  // namespace

Enemy* EnemySpawner::enemy() const {
    return _enemy.Get();
}

void EnemySpawner::SetTimings(float markDuration, float enemySpawnTime, float particleSummonTime,
                              float particleSummonDuration) {
    _markDuration = markDuration;
    _enemySpawnTime = enemySpawnTime;
    _particleSummonTime = particleSummonTime;
    _particleSummonDuration = particleSummonDuration;
}

// Leaves _isEnabled alone, so a Start that runs after Initialise does not stop the summon.
void EnemySpawner::Start() {
    _timer = 0;
    _areParticlesSpawned = false;
    _isMarkEnded = false;
    _areParticlesEnded = false;
    _hasEnemyBeenSpawned = false;
}

void EnemySpawner::Initialise(const Engine::Vector3& position, Enemy* enemy) {
    transform()->SetPosition(position);
    _enemy = enemy;
    _areParticlesSpawned = false;
    _timer = 0;
    if (enemy) enemy->gameObject()->SetActive(false);
    SetActive(_summonParticle, false);
    _isMarkEnded = false;
    _areParticlesEnded = false;
    _hasEnemyBeenSpawned = false;
    _isEnabled = true;
    SetActive(_mark, true);
}

void EnemySpawner::Update() {
    if (!_isEnabled) return;
    _timer += Engine::Time::deltaTime();
    if (_timer >= _markDuration) {
        SetActive(_mark, false);
        _isMarkEnded = true;
    }
    // The flag is set even when the enemy is gone; otherwise the release condition below could not
    // be met.
    if (!_hasEnemyBeenSpawned && _timer >= _enemySpawnTime) {
        _hasEnemyBeenSpawned = true;
        if (Enemy* e = _enemy.Get()) {
            e->gameObject()->SetActive(true);
            e->Appear();
        }
    }
    if (!_areParticlesSpawned && _timer >= _particleSummonTime) {
        _areParticlesSpawned = true;
        SetActive(_summonParticle, true);
    }
    // The stretch counts from the effect's own start: with the defaults 0 + 1 the effect hides at
    // 1 s, together with the mark, after the enemy came in at 0.5 s.
    if (_timer >= _particleSummonTime + _particleSummonDuration) {
        SetActive(_summonParticle, false);
        _areParticlesEnded = true;
    }
    if (_isMarkEnded && _areParticlesEnded && _hasEnemyBeenSpawned) ReleaseBackToPool();
}

void EnemySpawner::Disable() {
    if (auto* particles = _summonParticleSystem.Get()) particles->Pause();
    _isEnabled = false;
}

void EnemySpawner::Enable() {
    if (auto* particles = _summonParticleSystem.Get()) particles->Play();
    _isEnabled = true;
}

void EnemySpawner::ReleaseBackToPool() {
    gameObject()->SetActive(false);
    // With the pool already destroyed, lock() gives null and the marker just stays inactive.
    if (auto pool = Pool.lock()) pool->Release(this);
}

}  // namespace Game::Unit::Enemy
