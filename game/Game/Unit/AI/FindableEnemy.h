#pragma once
#include "Game/Unit/Stats/Health.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Unit::AI {

/// Marks an enemy as a target for the computer heroes' behaviour-tree tasks.
class FindableEnemy : public Engine::Behaviour {
    AQ_COMPONENT(FindableEnemy, Engine::Behaviour)
    Engine::Ref<Stats::Health> _health;
    AQ_FIELDS(_health)

public:
    /// Its object is active and its health alive.
    bool IsAlive() const {
        Stats::Health* h = _health.Get();
        return gameObject()->activeInHierarchy() && h && h->IsAlive();
    }
};

}  // namespace Game::Unit::AI
