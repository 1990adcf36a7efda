/*
 * Sets up an enemy shot whose flight is limited by a constant time.
 */
#include "Game/Unit/Projectile/EnemyLongshootProjectile.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Projectile::EnemyLongshootProjectile)

namespace Game::Unit::Projectile {

void EnemyLongshootProjectile::Initialize(
    float damage, float speed, const Engine::Vector3& forwardVector, Unit* target,
    const std::shared_ptr<const Application::Data::Unit::ProjectileData>& projectileData) {
    EnemyProjectile::Initialize(damage, speed, forwardVector, target, projectileData);
    // Set after the base call, which derives a lifetime from distance and would overwrite this
    // one.
    _lifeTime = MaxTimeToLive;
}

}  // namespace Game::Unit::Projectile
