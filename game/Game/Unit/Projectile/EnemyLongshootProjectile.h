#pragma once
#include "Game/Unit/Projectile/EnemyProjectile.h"

namespace Game::Unit::Projectile {

/// A long-range enemy shot: it lives a fixed time whatever the distance to its target.
class EnemyLongshootProjectile : public EnemyProjectile {
    AQ_COMPONENT(EnemyLongshootProjectile, EnemyProjectile)
public:
    static constexpr float MaxTimeToLive = 5.0f;

    void Initialize(
        float damage, float speed, const Engine::Vector3& forwardVector, Unit* target,
        const std::shared_ptr<const Application::Data::Unit::ProjectileData>& projectileData) override;
};

}  // namespace Game::Unit::Projectile
