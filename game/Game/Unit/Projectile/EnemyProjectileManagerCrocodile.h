#pragma once
#include "Game/Unit/Projectile/ProjectileManager.h"

namespace Game::Unit::Projectile {

/// The arena's pool of crocodile projectiles.
class EnemyProjectileManagerCrocodile final : public SceneProjectileManager<EnemyProjectileManagerCrocodile> {
    AQ_COMPONENT(EnemyProjectileManagerCrocodile, SceneProjectileManager<EnemyProjectileManagerCrocodile>)
};

}  // namespace Game::Unit::Projectile
