/*
 * Fires one pooled projectile per volley from the centre anchor and relays its hits as an event of
 * the shooter. ShotProjectile takes the projectile from the virtual pool getter, so a derived
 * shooter can change the kind by overriding that getter alone. Subscriptions last for one flight:
 * they are added at launch and dropped when the projectile reports its destruction.
 */
#include "Game/Unit/Projectile/EnemyProjectileShooter.h"

#include "Game/Unit/Enemy/EnemyFeedback.h"
#include "Game/Unit/Projectile/EnemyProjectile.h"
#include "Game/Unit/Projectile/EnemyProjectileManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Projectile::EnemyProjectileShooter)

namespace Game::Unit::Projectile {

void EnemyProjectileShooter::ShootProjectiles() {
    RotatingAnchors* rig = Rig();
    if (rig) ShotAngledProjectile(SingleArrowAngle, rig->CenterAnchor(), false);
}

Projectile* EnemyProjectileShooter::GetProjectileFromPool() {
    return FromManager<EnemyProjectileManager>();
}

void EnemyProjectileShooter::ShotProjectile(const Engine::Vector3& direction, const Engine::Vector3& origin,
                                            Unit* target, bool /*isLastShot*/) {
    Projectile* projectile = GetProjectileFromPool();
    // A null projectile also casts to null, so without one nothing is launched, though the sound
    // below still plays.
    if (auto* shot = dynamic_cast<EnemyProjectile*>(projectile)) {
        // Placed before Initialize, which reads the position for the distance to the target and
        // the base height.
        shot->transform()->SetPosition(origin);
        // The direction keeps its height: the projectile's forward axis tilts toward the target.
        Engine::Vector3 d =
            Engine::Math::Normalized(direction) == Engine::Vector3(0.0f) ? RigFacing() : direction;
        shot->Initialize(_initialDamage, _speed, d, target, _projectileData);
        // Removed first, so that a projectile handed back without its destroyed notice carries one each.
        shot->OnProjectileDestroyed.Remove(this, &EnemyProjectileShooter::OnProjectileDestroyed);
        shot->OnProjectileHit.Remove(this, &EnemyProjectileShooter::OnProjectileHitAction);
        shot->OnProjectileDestroyed.Add(this, &EnemyProjectileShooter::OnProjectileDestroyed);
        shot->OnProjectileHit.Add(this, &EnemyProjectileShooter::OnProjectileHitAction);
    }
    Enemy::EnemyFeedback::PlayEnemyShootSound();
}

void EnemyProjectileShooter::OnProjectileHitAction(float damageDone) {
    if (OnEnemyProjectileShooterProjectileHit.HasListeners())
        OnEnemyProjectileShooterProjectileHit.Invoke(damageDone);
}

// The scene's pool can hand this projectile to another shooter next, whose hits would otherwise
// still be reported here.
void EnemyProjectileShooter::OnProjectileDestroyed(Projectile* projectile) {
    projectile->OnProjectileDestroyed.Remove(this, &EnemyProjectileShooter::OnProjectileDestroyed);
    projectile->OnProjectileHit.Remove(this, &EnemyProjectileShooter::OnProjectileHitAction);
}

}  // namespace Game::Unit::Projectile
