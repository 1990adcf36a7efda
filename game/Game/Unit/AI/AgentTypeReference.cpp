/*
 * Registers the agent type asset and makes its validation require an agent type id that is not
 * negative.
 */
#include "Game/Unit/AI/AgentTypeReference.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_ASSET(Game::Unit::AI::AgentTypeReference)

namespace Game::Unit::AI {

void AgentTypeReference::Validate(const Engine::AssetValidation& v) const {
    v.Require(AgentTypeInt_ >= 0, "AgentTypeInt", "must be an agent type id (0 or more)");
}

}  // namespace Game::Unit::AI
