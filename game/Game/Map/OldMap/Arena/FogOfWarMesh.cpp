/*
 * Registers the marker by which FogOfWar finds the fog plane.
 */
#include "Game/Map/OldMap/Arena/FogOfWarMesh.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Map::OldMap::Arena::FogOfWarMesh)
