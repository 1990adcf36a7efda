/*
 * Registers the enemy's animation event relay with the engine's type registry.
 */
#include "Game/Unit/Enemy/EnemyAnimationReceiver.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Enemy::EnemyAnimationReceiver)
