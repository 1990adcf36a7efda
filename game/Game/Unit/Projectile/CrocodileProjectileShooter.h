/*
 * Declares a three-shot enemy shooter whose side angle is set through an additional Initialize
 * overload.
 */
#pragma once
#include "Application/Data/Unit/Enemy/CrocodileEnemyData.h"
#include "Game/Unit/Projectile/EnemyProjectileShooter.h"

namespace Game::Unit::Projectile {

/// The crocodile fires a centre shot and one to each side.
class CrocodileProjectileShooter : public EnemyProjectileShooter {
    AQ_COMPONENT(CrocodileProjectileShooter, EnemyProjectileShooter)
public:
    using EnemyProjectileShooter::Initialize;
    // An overload rather than an override; the using declaration keeps the inherited Initialize
    // visible, which this one would otherwise hide.
    void Initialize(float damage, float cooldown, float speed, float detectionDistance,
                    std::shared_ptr<const Application::Data::Unit::ProjectileData> projectileData,
                    const Application::Data::Unit::Enemy::CrocodileEnemyData& data);

    void ShootProjectiles() override;
    Projectile* GetProjectileFromPool() override;
    float SideProjectilesAngle() const { return _sideProjectilesAngle; }

private:
    // Stays 0 until the overload taking CrocodileEnemyData runs.
    float _sideProjectilesAngle = 0;
};

}  // namespace Game::Unit::Projectile
