// Registration of the map's small markers and managers.
#include "Game/Map/MapManager.h"
#include "Game/Map/Utils/ArenaCameraLimits.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Map::MapManager)
AQ_REGISTER_COMPONENT(Game::Map::Utils::ArenaCameraLimits)
