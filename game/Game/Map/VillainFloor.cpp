/*
 * Registers the floor marker, which has no behaviour of its own.
 */
#include "Game/Map/VillainFloor.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Map::VillainFloor)
