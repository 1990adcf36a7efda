#pragma once
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"

namespace Game::Unit::AI {

/// Success while the tree's own computer hero is below the 0-based level `_searchXpTillHeroLevel`;
/// Failure from that level on, and on an object that is no computer hero.
class PlayerMinimumLevel : public Engine::Conditional {
    AQ_TASK(PlayerMinimumLevel, Engine::Conditional)
    Engine::Shared<int> _searchXpTillHeroLevel = 0;
    AQ_FIELDS(_searchXpTillHeroLevel)

public:
    Engine::TaskStatus OnUpdate() override;
};

}  // namespace Game::Unit::AI
