#pragma once
#include <vector>

#include "Game/Unit/Stats/Health.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Unit::AI {

/// Marks an enemy as a target for the computer heroes' behaviour-tree tasks, which find the marked
/// enemies through a list of the enabled ones (in the order they were enabled) instead of walking the
/// scenes every tick.
class FindableEnemy : public Engine::Behaviour {
    AQ_COMPONENT(FindableEnemy, Engine::Behaviour)
    Engine::Ref<Stats::Health> _health;
    AQ_FIELDS(_health)

public:
    void OnEnable() override;
    void OnDisable() override;
    /// The enabled markers on active objects.
    static const std::vector<FindableEnemy*>& All();

    /// Its object is active and its health alive.
    bool IsAlive() const {
        Stats::Health* h = _health.Get();
        return gameObject()->activeInHierarchy() && h && h->IsAlive();
    }
};

}  // namespace Game::Unit::AI
