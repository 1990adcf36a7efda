#pragma once
#include "Game/Unit/AI/ArrivalHandler.h"
#include "engine/behaviour/Task.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Game::Unit::Enemy {
class Enemy;
}

namespace Game::Unit::AI {

/// Stays on the nearest living enemy in play (3-D, closer than `_enemyDetectionDistance`): Success once
/// it is dead (whoever killed it), Failure after `_timeToKillMax` seconds on it or when the hero stands
/// at the point of sight it walked to and still cannot see it. While the enemy is hidden, a point of
/// sight near the hero (as DetectEnemyBehindWall finds one) is looked for on every tick until one is
/// found, and the hero walks there. Failure at once without an enemy in reach.
class KillEnemy : public Engine::Action {
    AQ_TASK(KillEnemy, Engine::Action)
    float _enemyDetectionDistance = 7;
    float _minLineOfSightDistance = 2;
    float _maxLineOfSightDistance = 5;
    int _maxFindAttempts = 4;
    float _timeToKillMax = 8;  ///< seconds
    Engine::LayerMask _layers = Engine::LayerMask::Everything();
    AQ_FIELDS(_enemyDetectionDistance, _minLineOfSightDistance, _maxLineOfSightDistance, _maxFindAttempts,
              _timeToKillMax, _layers)

public:
    void OnStart() override;
    Engine::TaskStatus OnUpdate() override;
    void OnEnd() override;

    Enemy::Enemy* Target() const { return _enemy.Get(); }
    bool HasPointOfSight() const { return _targetPositionFound; }

private:
    Engine::Ref<Enemy::Enemy> _enemy;
    bool _targetPositionFound = false;
    float _timeToKill = 0;
    bool _hasReachedTarget = false;
    Engine::Ref<Engine::NavMeshAgent> _agent;
    Engine::Ref<Hero::Input::NpcInputMovement> _movement;
    ArrivalHandler _arrival{[this] { _hasReachedTarget = true; }};
};

}  // namespace Game::Unit::AI
