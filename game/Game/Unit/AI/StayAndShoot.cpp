/*
 * Keeps an agent switched off until the shooter's cooldown has passed, then fires one volley.
 * OnStart clears the timer for each run, and OnUpdate passes the shooter, agent and timer to the
 * static StandAndFire, which keeps its only state in the caller's stepTime.
 */
#include "Game/Unit/AI/StayAndShoot.h"

#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Time.h"

// The enemy namespace has a task of the same name; tree files tell the two apart by namespace.
AQ_REGISTER_TASK_AS(Game::Unit::AI::StayAndShoot, "AI.StayAndShoot")

namespace Game::Unit::AI {

void StayAndShoot::OnAwake() {
    _projectileShooter = GetComponent<Projectile::ProjectileShooter>();
}

void StayAndShoot::OnStart() {
    _stepTime = 0;
    if (!_enemyAgent.Value())
        _enemyAgent = Engine::Ref<Engine::NavMeshAgent>(GetComponent<Engine::NavMeshAgent>());
}

Engine::TaskStatus StayAndShoot::OnUpdate() {
    return StandAndFire(_projectileShooter.Get(), _enemyAgent.Value().Get(), _stepTime);
}

Engine::TaskStatus StayAndShoot::StandAndFire(Projectile::ProjectileShooter* shooter,
                                              Engine::NavMeshAgent* agent, float& stepTime) {
    if (!shooter) return Engine::TaskStatus::Success;
    if (agent) agent->SetEnabled(false);
    stepTime += Engine::Time::deltaTime();
    // Equality still waits: with a cooldown of 1 and ticks of 0.5, the ticks at 0.5 and 1.0 return
    // Running and the one at 1.5 fires.
    if (stepTime <= shooter->Cooldown()) return Engine::TaskStatus::Running;
    if (agent) {
        agent->SetEnabled(true);
        agent->SetSpeed(0);
    }
    shooter->ShootProjectiles();
    return Engine::TaskStatus::Success;
}

}  // namespace Game::Unit::AI
