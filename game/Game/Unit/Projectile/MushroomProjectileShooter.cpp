/*
 * Schedules a whole burst at once, with spread, count and spacing read from the enemy's data, and
 * draws from the mushroom pool.
 */
#include "Game/Unit/Projectile/MushroomProjectileShooter.h"

#include "Game/Unit/Projectile/EnemyProjectileManagerMushroom.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Projectile::MushroomProjectileShooter)

namespace Game::Unit::Projectile {

void MushroomProjectileShooter::Initialize(
    float damage, float cooldown, float speed, float detectionDistance,
    std::shared_ptr<const Application::Data::Unit::ProjectileData> projectileData,
    const Application::Data::Unit::Enemy::MushroomEnemyData& data) {
    ProjectileShooter::Initialize(damage, cooldown, speed, detectionDistance, std::move(projectileData));
    // The shorter inherited Initialize leaves these three unset; with the default count of 0 a
    // volley is empty.
    _shotAccuracyDeviation = data.ShotAccuracyDeviation();
    _numberOfShots = data.NumberOfShots();
    _timeBetweenShots = data.TimeBetweenShots();
}

void MushroomProjectileShooter::ShootProjectiles() {
    RotatingAnchors* rig = Rig();
    if (!rig) return;
    // The count is a float, so a fraction rounds up: 2.5 gives three shots, at 0, 1 and 2 times
    // the spacing.
    for (int k = 0; float(k) < _numberOfShots; ++k)
        Schedule({.kind = PendingShot::Kind::RandomAngle,
                  .angle = _shotAccuracyDeviation,
                  .anchor = rig->CenterAnchor()},
                 float(k) * _timeBetweenShots);
}

Projectile* MushroomProjectileShooter::GetProjectileFromPool() {
    return FromManager<EnemyProjectileManagerMushroom>();
}

}  // namespace Game::Unit::Projectile
