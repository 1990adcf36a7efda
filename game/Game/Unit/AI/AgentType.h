#pragma once
#include "engine/serialize/Enum.h"

namespace Game::Unit::AI {

/// The navigation agent kinds of the arena (content/settings/navigation.json names them alike).
AQ_ENUM(AgentType, int, Humanoid = 0, Enemy = 1, FlyingEnemy = 2, LowHealthAI = 3)

}  // namespace Game::Unit::AI
