/*
 * Registers the die-animation relay by type; its behaviour is inline in the header.
 */
#include "Game/Unit/Hero/HeroAnimationReceiver.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::HeroAnimationReceiver)
