#pragma once
#include "Game/Unit/AI/FindableEnemy.h"
#include "engine/behaviour/SharedVariable.h"

namespace Game::Unit::AI {

/// A behaviour-tree variable holding an enemy that computer heroes can find; a FindableEnemy converts
/// to one implicitly.
using SharedEnemy = Engine::Shared<Engine::Ref<FindableEnemy>>;

}  // namespace Game::Unit::AI
