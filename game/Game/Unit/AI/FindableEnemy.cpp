/*
 * Keeps the shared list of enabled markers current: enabling a marker adds it, disabling removes
 * it, and the search tasks read the list through All.
 */
#include "Game/Unit/AI/FindableEnemy.h"

#include "engine/core/EnabledList.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::AI::FindableEnemy)

namespace Game::Unit::AI {

void FindableEnemy::OnEnable() {
    Engine::EnabledList<FindableEnemy>::Add(this);
}

void FindableEnemy::OnDisable() {
    Engine::EnabledList<FindableEnemy>::Remove(this);
}

const std::vector<FindableEnemy*>& FindableEnemy::All() {
    return Engine::EnabledList<FindableEnemy>::Items();
}

}  // namespace Game::Unit::AI
