#include "Game/Unit/AI/FindableEnemy.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::AI::FindableEnemy)
