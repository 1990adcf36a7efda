#pragma once
#include "Game/Unit/Stats/Health.h"
#include "Game/Unit/Stats/HpBar.h"
#include "engine/core/Behaviour.h"

namespace Sandbox {

/// Keeps a hit-point bar in step with a health: full and shown on Refresh, following every hit and
/// heal, hidden at death.
class HealthBarLink : public Engine::Behaviour {
    AQ_COMPONENT(HealthBarLink, Engine::Behaviour)
    Engine::Ref<Game::Unit::Stats::Health> _health;
    Engine::Ref<Game::Unit::Stats::HpBar> _bar;
    AQ_FIELDS(_health, _bar)

public:
    void Bind(Game::Unit::Stats::Health* health);
    /// Shows the bar at the health's current values (after the health was set up again).
    void Refresh();
    void OnDestroy() override;

private:
    void OnDamaged(const Game::Unit::Stats::Health::OnDamagedEventArgs& args);
    void OnDead(const Game::Unit::Stats::Health::OnDeadEventArgs& args);
    void OnHealed(const Game::Unit::Stats::Health::OnHealedEventArgs& args);
    void Unbind();
};

}  // namespace Sandbox
