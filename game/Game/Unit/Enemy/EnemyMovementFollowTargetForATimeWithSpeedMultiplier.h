#pragma once
#include "Game/Unit/Enemy/EnemyMovement.h"

namespace Game::Unit::Enemy {

/// A timed charge at the enemy's target (`_speedMultiplayer` > 0) or a retreat 2 units straight away
/// from it (≤ 0), at the enemy's top speed times |multiplier|; Success on arrival within 0.45 or when
/// `_stepTimeDuration` has passed. A fast charge (multiplier above 0.9) turns the visuals rotator off
/// while it runs; it is switched on again however the step ends.
class EnemyMovementFollowTargetForATimeWithSpeedMultiplier : public EnemyMovement {
    AQ_TASK(EnemyMovementFollowTargetForATimeWithSpeedMultiplier, EnemyMovement)
    Engine::Shared<float> _stepTimeDuration = 1.0f;  ///< seconds at most
    Engine::Shared<float> _speedMultiplayer = 1.0f;  ///< speed factor; its sign picks toward or away
    AQ_FIELDS(_stepTimeDuration, _speedMultiplayer)

public:
    static constexpr float DistanceToStopFollowingTarget = 0.45f;
    /// Multipliers above this charge so fast that the visuals stop turning.
    static constexpr float FastChargeMultiplier = 0.9f;
    static constexpr float RetreatDistance = 2.0f;

    void OnStart() override;
    void OnEnd() override;
    Engine::TaskStatus Move() override;

private:
    void CalculateDestination();
    Engine::TaskStatus Finish();
    void EnableVisualsRotator();
    void DisableVisualsRotator();

    float _stepTime = 0;
    bool _hasDestination = false;
    bool _rotatorDisabled = false;
    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<Unit> _targetHero;
};

}  // namespace Game::Unit::Enemy
