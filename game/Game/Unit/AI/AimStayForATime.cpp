/*
 * Runs one aim phase tick by tick: OnStart clears the timer and the last target, and OnUpdate
 * finds a target, then shows and turns the aim until the time is up.
 */
#include "Game/Unit/AI/AimStayForATime.h"

#include "Game/Unit/Enemy/VisualAimRangedEnemy.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Time.h"

AQ_REGISTER_TASK(Game::Unit::AI::AimStayForATime)

namespace Game::Unit::AI {

using Engine::TaskStatus;

void AimStayForATime::OnStart() {
    _stepTime = 0;
    _enemyAgent = GetComponent<Engine::NavMeshAgent>();
    // The target of this aim phase, not of the first one: an earlier target may be dead or gone.
    _target.Reset();
    _targetHero.Reset();
}

TaskStatus AimStayForATime::OnUpdate() {
    auto* enemy = GetComponent<Enemy::VisualAimRangedEnemy>();
    if (!enemy) return TaskStatus::Success;
    // Hidden first so that the early exits below leave no aim on show; a tick that goes on aiming
    // shows it again.
    enemy->HideAimVisual();
    if (!_target) {
        _target = enemy->TargetTransform();
        if (!_target) return TaskStatus::Success;
    }
    if (!_targetHero) _targetHero = _target->gameObject()->GetComponent<Unit>();
    Unit* hero = _targetHero.Get();
    if (!hero || !hero->IsAlive()) return TaskStatus::Success;

    Engine::NavMeshAgent* agent = _enemyAgent.Get();
    if (agent) agent->SetEnabled(false);
    _stepTime += Engine::Time::deltaTime();
    // With a duration of 1 and ticks of 0.25 s, four ticks aim and the fifth, at 1.25, ends the
    // phase.
    if (_stepTime <= _stepTimeDuration.Value()) {
        enemy->ShowAimVisual();
        Engine::Vector3 aim = _target->position() - enemy->transform()->position();
        aim.y = 0;
        enemy->UpdateAimVisual(aim);
        return TaskStatus::Running;
    }
    if (agent) {
        agent->SetEnabled(true);
        // Speed 0 keeps the agent from moving off once it is enabled again.
        agent->SetSpeed(0);
    }
    enemy->HideAimVisual();
    return TaskStatus::Success;
}

}  // namespace Game::Unit::AI
