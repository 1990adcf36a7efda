#pragma once
#include "Game/Unit/Enemy/RangedEnemy.h"

namespace Game::Unit::Enemy {

/// A ranged enemy with an aim indicator, shown only during its aim phase.
class VisualAimRangedEnemy : public RangedEnemy {
    AQ_COMPONENT(VisualAimRangedEnemy, RangedEnemy)
    Engine::Ref<Engine::GameObject> _aimVisual;
    AQ_FIELDS(_aimVisual)

public:
    void ShowAimVisual();
    void HideAimVisual();
    /// The aim phase's horizontal vector from the enemy to its target (not normalised), every tick.
    virtual void UpdateAimVisual(const Engine::Vector3& /*aimDirection*/) {}
    Engine::GameObject* aimVisual() const { return _aimVisual.Get(); }
};

}  // namespace Game::Unit::Enemy
