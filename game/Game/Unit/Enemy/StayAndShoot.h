#pragma once
#include "Game/Unit/Projectile/ProjectileShooter.h"
#include "engine/behaviour/Task.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Game::Unit::Enemy {

/// A ranged enemy stops and fires one volley: it stands with its agent off for one shooter cooldown,
/// then fires and succeeds. Without a shooter it succeeds at once.
class StayAndShoot : public Engine::Action {
    AQ_TASK(StayAndShoot, Engine::Action)
public:
    void OnStart() override;
    Engine::TaskStatus OnUpdate() override;

private:
    Engine::Ref<Projectile::ProjectileShooter> _projectileShooter;
    Engine::Ref<Engine::NavMeshAgent> _enemyAgent;
    float _stepTime = 0;
};

}  // namespace Game::Unit::Enemy
