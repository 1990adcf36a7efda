/*
 * Registers the bounce marker, which has no behaviour of its own, as a component.
 */
#include "Game/Map/Bounceable.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Map::Bounceable)
