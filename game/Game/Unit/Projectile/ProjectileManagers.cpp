// Registration of the arena's five projectile pools.
#include "Game/Unit/Projectile/EnemyProjectileManager.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerCrab.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerCrocodile.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerMushroom.h"
#include "Game/Unit/Projectile/HeroProjectileManager.h"
#include "engine/serialize/TypeRegistry.h"

// Makes the five concrete manager classes known to the type registry, one line per class, so a new
// kind of manager needs its own line; ProjectileManager is registered in its own source file.
AQ_REGISTER_COMPONENT(Game::Unit::Projectile::HeroProjectileManager)
AQ_REGISTER_COMPONENT(Game::Unit::Projectile::EnemyProjectileManagerCrab)
AQ_REGISTER_COMPONENT(Game::Unit::Projectile::EnemyProjectileManagerCrocodile)
AQ_REGISTER_COMPONENT(Game::Unit::Projectile::EnemyProjectileManagerMushroom)
AQ_REGISTER_COMPONENT(Game::Unit::Projectile::EnemyProjectileManager)
