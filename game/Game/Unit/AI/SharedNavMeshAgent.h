#pragma once
#include "engine/behaviour/SharedVariable.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Game::Unit::AI {

/// A behaviour-tree variable holding a navigation-mesh agent; an agent converts to one implicitly.
using SharedNavMeshAgent = Engine::Shared<Engine::Ref<Engine::NavMeshAgent>>;

}  // namespace Game::Unit::AI
