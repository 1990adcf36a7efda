#pragma once
#include "Game/Unit/Projectile/EnemyProjectileShooter.h"

namespace Game::Unit::Projectile {

/// The crab fires one shot along the direction its aim phase last showed.
class CrabProjectileShooter : public EnemyProjectileShooter {
    AQ_COMPONENT(CrabProjectileShooter, EnemyProjectileShooter)
public:
    void LastTargetDirection(const Engine::Vector3& direction) { _lastTargetDirection = direction; }
    const Engine::Vector3& LastTargetDirection() const { return _lastTargetDirection; }

    void ShootProjectiles() override;
    Projectile* GetProjectileFromPool() override;

private:
    Engine::Vector3 _lastTargetDirection{0.0f};
};

}  // namespace Game::Unit::Projectile
