#pragma once
#include "Game/Unit/Projectile/ProjectileManager.h"

namespace Game::Unit::Projectile {

/// The arena's pool of hero projectiles, drawn from by the heroes' shooters; they keep flying when a match
/// ends.
class HeroProjectileManager final : public SceneProjectileManager<HeroProjectileManager> {
    AQ_COMPONENT(HeroProjectileManager, SceneProjectileManager<HeroProjectileManager>)
};

}  // namespace Game::Unit::Projectile
