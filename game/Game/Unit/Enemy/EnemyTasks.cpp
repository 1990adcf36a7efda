// The small enemy movement tasks and the enemies' stop-and-fire task.
#include "Application/Utils/NavmeshPointSpawner.h"
#include "Game/Unit/AI/StayAndShoot.h"
#include "Game/Unit/Enemy/EnemyMovementStatic.h"
#include "Game/Unit/Enemy/EnemyMovementStayForATime.h"
#include "Game/Unit/Enemy/EnemyMovementToRandomPosition.h"
#include "Game/Unit/Enemy/StayAndShoot.h"
#include "Game/Unit/Projectile/CrabProjectileShooter.h"
#include "Game/Unit/Projectile/CrocodileProjectileShooter.h"
#include "Game/Unit/Projectile/MushroomProjectileShooter.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

AQ_REGISTER_TASK(Game::Unit::Enemy::EnemyMovementStatic)
AQ_REGISTER_TASK(Game::Unit::Enemy::EnemyMovementStayForATime)
AQ_REGISTER_TASK(Game::Unit::Enemy::EnemyMovementToRandomPosition)
// The computer heroes' namespace has a task of the same name; tree files tell the two apart.
AQ_REGISTER_TASK_AS(Game::Unit::Enemy::StayAndShoot, "Enemy.StayAndShoot")

namespace Game::Unit::Enemy {

using Engine::TaskStatus;

// --- Stay -------------------------------------------------------------------------------------------

void EnemyMovementStayForATime::OnStart() {
    _stepTime = 0;
    TakeAgent();
}

TaskStatus EnemyMovementStayForATime::Move() {
    SetAgentEnabled(false);
    _stepTime += Engine::Time::deltaTime();
    // The time must exceed the duration, not just reach it: with 1 s and ticks of 0.25 s, the
    // fourth tick still returns Running and the fifth, at 1.25, succeeds.
    if (!(_stepTime > _stepTimeDuration.Value())) return TaskStatus::Running;
    SetAgentEnabled(true);
    // The agent is on again but holds still until a later task gives it a speed.
    if (auto* agent = Agent()) agent->SetSpeed(0);
    return TaskStatus::Success;
}

// --- Wander -----------------------------------------------------------------------------------------

void EnemyMovementToRandomPosition::OnStart() {
    TakeAgent();
    _stepTime = 0;
    // Clears the last run's point, since HasPosition would otherwise take it for one chosen in
    // this run.
    _positionToMoveTo = Engine::Vector3(0.0f);
    CalculatePosition();
}

bool EnemyMovementToRandomPosition::CalculatePosition() {
    // The step's time is counted once per tick by Move, not here as well.
    Enemy* self = enemy();
    if (!self) return false;
    // A chase that stood off leaves the agent off, and the destination below is set only on an
    // enabled agent. A dead enemy's agent is turned off here instead.
    SetAgentEnabled(self->IsAlive());
    Engine::NavMeshAgent* agent = Agent();
    if (agent) agent->SetSpeed(self->MaxSpeed());
    const Engine::Vector2 r = Engine::Random::InsideUnitCircle();
    // The farthest the enemy can walk in one step, used to scale the unit circle. At speed 3 for 2
    // s the reach is 6, so a draw of (0.5, -0.5) lands 3 along x and -3 along z from the enemy.
    const float reach = self->MaxSpeed() * _stepTimeDuration.Value();
    const Engine::Vector3 own = transform()->position();
    // The circle's y becomes the world's z, as the ground lies in x and z. The height is absolute,
    // not measured from the enemy.
    const Engine::Vector3 candidate(own.x + r.x * reach, ProbeHeight, own.z + r.y * reach);
    _positionToMoveTo = Application::Utils::NavmeshPointSpawner::MovePointToNavmesh(
        candidate, Engine::Math::Down(), true, agent);
    // The zero vector is the search's "nothing found", not a place to walk to: the next tick draws again.
    if (HasPosition() && agent && agent->isOnNavMesh() && agent->enabled()) {
        agent->SetDestination(_positionToMoveTo);
        return true;
    }
    Engine::Log::Info("Not in the navmesh");
    return false;
}

TaskStatus EnemyMovementToRandomPosition::Move() {
    // Counted before the search, so ticks spent without a point use up the step too, and a point
    // found late leaves less time to walk.
    _stepTime += Engine::Time::deltaTime();
    if (!HasPosition() && !CalculatePosition()) return TaskStatus::Running;
    if (!(_stepTime > _stepTimeDuration.Value())) return TaskStatus::Running;
    // Time can run out while the enemy is still on its way, so its motion is cut here; the
    // destination and speed stay as they were.
    if (auto* agent = Agent()) agent->SetVelocity(Engine::Vector3(0.0f));
    return TaskStatus::Success;
}

// --- Stay and shoot ---------------------------------------------------------------------------------

void StayAndShoot::OnStart() {
    _stepTime = 0;
    _enemyAgent = GetComponent<Engine::NavMeshAgent>();
    // The first kind found wins, in the order mushroom, crab, crocodile, and is held through the
    // common base type. With none of them the reference is null.
    Projectile::ProjectileShooter* shooter = GetComponent<Projectile::MushroomProjectileShooter>();
    if (!shooter) shooter = GetComponent<Projectile::CrabProjectileShooter>();
    if (!shooter) shooter = GetComponent<Projectile::CrocodileProjectileShooter>();
    _projectileShooter = shooter;
}

// The standing and firing is shared with the computer heroes' task; this one only supplies the
// shooter, agent and step time that OnStart prepared.
TaskStatus StayAndShoot::OnUpdate() {
    return AI::StayAndShoot::StandAndFire(_projectileShooter.Get(), _enemyAgent.Get(), _stepTime);
}

}  // namespace Game::Unit::Enemy
