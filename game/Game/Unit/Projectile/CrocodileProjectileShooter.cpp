/*
 * Fires a fan of three projectiles from the rig's centre anchor, with the side angle taken from
 * the crocodile's data. Initialize stores that angle before the first volley uses it, and the
 * projectiles come from the crocodile's own manager.
 */
#include "Game/Unit/Projectile/CrocodileProjectileShooter.h"

#include "Game/Unit/Projectile/EnemyProjectileManagerCrocodile.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Projectile::CrocodileProjectileShooter)

namespace Game::Unit::Projectile {

void CrocodileProjectileShooter::Initialize(
    float damage, float cooldown, float speed, float detectionDistance,
    std::shared_ptr<const Application::Data::Unit::ProjectileData> projectileData,
    const Application::Data::Unit::Enemy::CrocodileEnemyData& data) {
    ProjectileShooter::Initialize(damage, cooldown, speed, detectionDistance, std::move(projectileData));
    _sideProjectilesAngle = data.SideProjectilesAngle();
}

void CrocodileProjectileShooter::ShootProjectiles() {
    RotatingAnchors* rig = Rig();
    if (!rig) return;
    ShotAngledProjectile(SingleArrowAngle, rig->CenterAnchor(), false);
    // The side shots mirror each other: a side angle of 30 passes -30 here and 30 below.
    ShotAngledProjectile(-_sideProjectilesAngle, rig->CenterAnchor(), false);
    ShotAngledProjectile(_sideProjectilesAngle, rig->CenterAnchor(), false);
}

Projectile* CrocodileProjectileShooter::GetProjectileFromPool() {
    // Supplies this shooter's projectiles from EnemyProjectileManagerCrocodile.
    return FromManager<EnemyProjectileManagerCrocodile>();
}

}  // namespace Game::Unit::Projectile
