#pragma once
#include "Game/Unit/Projectile/ProjectileManager.h"

namespace Game::Unit::Projectile {

/// The arena's pool of mushroom projectiles.
class EnemyProjectileManagerMushroom final : public SceneProjectileManager<EnemyProjectileManagerMushroom> {
    AQ_COMPONENT(EnemyProjectileManagerMushroom, SceneProjectileManager<EnemyProjectileManagerMushroom>)
};

}  // namespace Game::Unit::Projectile
