#pragma once
#include "Game/Unit/Enemy/EnemyMovement.h"

namespace Game::Unit::Enemy {

/// Chases the enemy's target for as long as the tree keeps the task running (it never succeeds): the
/// agent walks toward the hero, its destination refreshed every `_refreshTargetLocationCooldown`
/// seconds, and stands off within 0.45. Failure while there is no target or its hero is dead. The hero
/// it locked on stays its quarry while it lives; once it dies (or at the next run) the task takes the
/// enemy's current target, so a pooled enemy's next life does not inherit a dead quarry.
class EnemyMovementFollowTarget : public EnemyMovement {
    AQ_TASK(EnemyMovementFollowTarget, EnemyMovement)
    Engine::Shared<float> _refreshTargetLocationCooldown = 0.5f;  ///< seconds between destination updates
    AQ_FIELDS(_refreshTargetLocationCooldown)

public:
    static constexpr float DistanceToStopFollowingTarget = 0.45f;

    void OnStart() override;
    Engine::TaskStatus Move() override;

private:
    float _refreshTargetLocationTime = 0;
    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<Unit> _targetHero;
};

}  // namespace Game::Unit::Enemy
