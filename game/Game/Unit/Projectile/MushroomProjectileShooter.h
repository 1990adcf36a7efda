#pragma once
#include "Application/Data/Unit/Enemy/MushroomEnemyData.h"
#include "Game/Unit/Projectile/EnemyProjectileShooter.h"

namespace Game::Unit::Projectile {

/// The mushroom fires a burst of inaccurate shots.
class MushroomProjectileShooter : public EnemyProjectileShooter {
    AQ_COMPONENT(MushroomProjectileShooter, EnemyProjectileShooter)
public:
    using EnemyProjectileShooter::Initialize;
    void Initialize(float damage, float cooldown, float speed, float detectionDistance,
                    std::shared_ptr<const Application::Data::Unit::ProjectileData> projectileData,
                    const Application::Data::Unit::Enemy::MushroomEnemyData& data);

    /// Shot k of the burst (k = 0, 1, ... while k < the number of shots) after k × the time between
    /// shots, each turned by its own random angle within the deviation.
    void ShootProjectiles() override;
    Projectile* GetProjectileFromPool() override;

private:
    float _shotAccuracyDeviation = 0;
    float _numberOfShots = 0;
    float _timeBetweenShots = 0;
};

}  // namespace Game::Unit::Projectile
