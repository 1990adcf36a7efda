#pragma once
#include "Game/Unit/Projectile/ProjectileShooter.h"
#include "engine/core/Log.h"

namespace Game::Unit::Projectile {

/// A ranged enemy's shooter: fires when its behaviour tree says so, from its own pool.
class EnemyProjectileShooter : public ProjectileShooter {
    AQ_COMPONENT(EnemyProjectileShooter, ProjectileShooter)
public:
    static constexpr float SingleArrowAngle = 0.0f;

    /// A projectile of this shooter hit, with the projectile's damage.
    Engine::Event<float> OnEnemyProjectileShooterProjectileHit;

    void Damage(float damage) { _initialDamage = damage; }
    void Speed(float speed) { _speed = speed; }

    void ShootProjectiles() override;
    void ShotProjectile(const Engine::Vector3& direction, const Engine::Vector3& origin, Unit* target,
                        bool isLastShot) override;
    /// The pool of this shooter's kind (the plain enemy pool for the base kind).
    virtual Projectile* GetProjectileFromPool();

    void OnProjectileHitAction(float damageDone);
    void OnProjectileDestroyed(Projectile* projectile);

protected:
    /// A projectile from the scene's manager of that class; nothing (with an error) when there is none.
    template <class Manager>
    Projectile* FromManager() {
        if (auto* manager = Manager::Instance()) return manager->ProjectileFromPool();
        Engine::Log::Error("{0}: no {1} in the scene; nothing is fired", gameObject()->DebugName(),
                           Manager::StaticTypeName);
        return nullptr;
    }
};

}  // namespace Game::Unit::Projectile
