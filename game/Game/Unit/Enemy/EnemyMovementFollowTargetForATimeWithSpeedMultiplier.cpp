#include "Game/Unit/Enemy/EnemyMovementFollowTargetForATimeWithSpeedMultiplier.h"

#include <cmath>

#include "Application/Utils/VisualsRotator.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Time.h"

AQ_REGISTER_TASK(Game::Unit::Enemy::EnemyMovementFollowTargetForATimeWithSpeedMultiplier)

namespace Game::Unit::Enemy {

using Engine::TaskStatus;

void EnemyMovementFollowTargetForATimeWithSpeedMultiplier::OnStart() {
    TakeAgent();
    _stepTime = 0;
    Enemy* self = enemy();
    _target = self ? self->TargetTransform() : nullptr;
    // Looked up for this run's target, not kept from the first run's.
    _targetHero.Reset();
    Engine::NavMeshAgent* agent = Agent();
    if (agent && self) agent->SetSpeed(self->MaxSpeed() * std::abs(_speedMultiplayer.Value()));
    _hasDestination = agent && agent->isOnNavMesh();
    if (_hasDestination) CalculateDestination();
}

void EnemyMovementFollowTargetForATimeWithSpeedMultiplier::CalculateDestination() {
    Engine::NavMeshAgent* agent = Agent();
    if (!_target || !agent) return;
    const Engine::Vector3 own = transform()->position();
    const Engine::Vector3 away = Engine::Math::Normalized(own - _target->position());
    if (_speedMultiplayer.Value() > 0)
        agent->SetDestination(_target->position());
    else
        agent->SetDestination(own + RetreatDistance * away);
}

TaskStatus EnemyMovementFollowTargetForATimeWithSpeedMultiplier::Move() {
    if (!_target) return TaskStatus::Failure;
    if (!_targetHero) _targetHero = HeroOf(_target.Get());
    Unit* hero = _targetHero.Get();
    if (!hero || !hero->IsAlive()) return TaskStatus::Failure;
    Enemy* self = enemy();
    const bool alive = self && self->IsAlive();
    const float dt = Engine::Time::deltaTime();

    if (!_hasDestination) {
        // An agent left off (a stay or a chase that stood off) is put back on, so it can reach the mesh.
        SetAgentEnabled(alive);
        Engine::NavMeshAgent* agent = Agent();
        if (agent && agent->isOnNavMesh()) {
            _hasDestination = true;
            CalculateDestination();
        } else {
            // The step still ends by its time rather than waiting for ever.
            _stepTime += dt;
            return _stepTime <= _stepTimeDuration.Value() ? TaskStatus::Running : Finish();
        }
    }

    Engine::NavMeshAgent* agent = Agent();
    const Engine::Vector3 from = agent ? agent->nextPosition() : transform()->position();
    if (Engine::Math::Distance(_target->position(), from) >= DistanceToStopFollowingTarget) {
        SetAgentEnabled(alive);
        _stepTime += dt;
        if (_stepTime <= _stepTimeDuration.Value()) {
            if (_speedMultiplayer.Value() > FastChargeMultiplier) DisableVisualsRotator();
            return TaskStatus::Running;
        }
    }
    return Finish();
}

TaskStatus EnemyMovementFollowTargetForATimeWithSpeedMultiplier::Finish() {
    EnableVisualsRotator();
    if (Engine::NavMeshAgent* agent = Agent()) agent->SetSpeed(0);
    return TaskStatus::Success;
}

void EnemyMovementFollowTargetForATimeWithSpeedMultiplier::OnEnd() {
    // Left early (an abort, the tree switched off): the rotator this step switched off comes back,
    // unless the enemy has died, whose death turned its visuals off for good.
    Enemy* self = enemy();
    if (_rotatorDisabled && self && self->health() && self->health()->IsAlive()) EnableVisualsRotator();
}

void EnemyMovementFollowTargetForATimeWithSpeedMultiplier::EnableVisualsRotator() {
    _rotatorDisabled = false;
    if (auto* rotator = GetComponent<Application::Utils::VisualsRotator>()) rotator->Enable();
}

void EnemyMovementFollowTargetForATimeWithSpeedMultiplier::DisableVisualsRotator() {
    if (auto* rotator = GetComponent<Application::Utils::VisualsRotator>()) {
        rotator->Disable();
        _rotatorDisabled = true;
    }
}

}  // namespace Game::Unit::Enemy
