/*
 * Chases the enemy's target tick by tick: Move settles on a quarry and its hero, switches the
 * agent on or off by distance, then renews the destination on a timer. The agent and the locked
 * quarry carry over between ticks, so OnStart has to run before Move.
 */
#include "Game/Unit/Enemy/EnemyMovementFollowTarget.h"

#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Time.h"

AQ_REGISTER_TASK(Game::Unit::Enemy::EnemyMovementFollowTarget)

namespace Game::Unit::Enemy {

using Engine::TaskStatus;

void EnemyMovementFollowTarget::OnStart() {
    TakeAgent();
    _target.Reset();
    _targetHero.Reset();
}

TaskStatus EnemyMovementFollowTarget::Move() {
    Enemy* self = enemy();
    if (!self) return TaskStatus::Failure;
    // A dead (or destroyed) quarry is let go, so the enemy's later searches can give it a new one.
    if (_targetHero && !_targetHero->IsAlive()) {
        _target.Reset();
        _targetHero.Reset();
    }
    if (!_target) {
        _target = self->TargetTransform();
        if (!_target) return TaskStatus::Failure;
    }
    if (!_targetHero) _targetHero = HeroOf(_target.Get());
    Unit* hero = _targetHero.Get();
    if (!hero || !hero->IsAlive()) return TaskStatus::Failure;

    Engine::NavMeshAgent* agent = Agent();
    const Engine::Vector3 at = _target->position();
    const Engine::Vector3 from = agent ? agent->nextPosition() : self->transform()->position();
    const bool follow = self->IsAlive() && Engine::Math::Distance(at, from) > DistanceToStopFollowingTarget;
    SetAgentEnabled(follow);
    // The clock runs during a stand-off too, so the chase resumes without a wait: with a 0.5 s
    // cooldown, 2 s spent standing off already passes the test below on the first following tick.
    _refreshTargetLocationTime += Engine::Time::deltaTime();
    if (follow && _refreshTargetLocationTime > _refreshTargetLocationCooldown.Value()) {
        _refreshTargetLocationTime = 0;
        if (agent) {
            agent->SetDestination(at);
            agent->SetSpeed(self->MaxSpeed());
        }
    }
    return TaskStatus::Running;
}

}  // namespace Game::Unit::Enemy
