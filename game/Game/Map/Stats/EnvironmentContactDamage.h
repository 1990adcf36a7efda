#pragma once
#include "Game/Unit/Stats/ContactDamage.h"

namespace Game::Map::Stats {

/// A hazard of the map (thorns): it hurts whatever stays in its trigger once per cooldown, through
/// defence and for no hero, less a hero that stands still than one that moves.
class EnvironmentContactDamage : public Unit::Stats::ContactDamage {
    AQ_COMPONENT(EnvironmentContactDamage, Unit::Stats::ContactDamage)
    float _regularDamage = 0;               ///< per hit to anything but a standing hero
    float _reducedDamage = 0;               ///< per hit to a hero that stands still
    bool _useNodeDamageMultiplier = false;  ///< scale both by the level's enemy damage multiplier
    AQ_FIELDS(_regularDamage, _reducedDamage, _useNodeDamageMultiplier)

public:
    void Start() override;
    /// The hit's damage on the touching collider's object; never below 0 (a negative level multiplier
    /// would otherwise heal past the maximum).
    float CalculateDamage(const Engine::Collider* other) override;
    bool IgnoresDefense() const override { return true; }
};

}  // namespace Game::Map::Stats
