#include "Game/Unit/Projectile/CrabProjectileShooter.h"

#include "Game/Unit/Projectile/EnemyProjectileManagerCrab.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Projectile::CrabProjectileShooter)

namespace Game::Unit::Projectile {

void CrabProjectileShooter::ShootProjectiles() {
    RotatingAnchors* rig = Rig();
    Unit* target = rig ? rig->UnitTarget() : nullptr;
    if (!target) return;
    Engine::Vector3 origin = transform()->position();
    Engine::Vector3 direction = _lastTargetDirection;
    // A crab that has not aimed yet fires at the target it holds rather than along no direction.
    if (Engine::Math::Normalized(direction) == Engine::Vector3(0.0f)) {
        direction = target->transform()->position() - origin;
        direction.y = 0;
    }
    ShotProjectile(direction, origin, target, false);
}

Projectile* CrabProjectileShooter::GetProjectileFromPool() {
    return FromManager<EnemyProjectileManagerCrab>();
}

}  // namespace Game::Unit::Projectile
