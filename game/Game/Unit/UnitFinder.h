#pragma once
#include "Game/Unit/Unit.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit {

/// The search for the nearest living target within a radius: heroes look for enemies, enemies for
/// heroes.
class UnitFinder : public Engine::Behaviour {
    AQ_COMPONENT(UnitFinder, Engine::Behaviour)
    float _targetDetectionDistance = 0;  ///< search radius, world units
    AQ_FIELDS(_targetDetectionDistance)

public:
    void Initialize(float targetDetectionDistance) { _targetDetectionDistance = targetDetectionDistance; }
    float TargetDetectionDistance() const { return _targetDetectionDistance; }

    /// The chosen unit, or nullptr; `excludedUnit` (may be nullptr) is never chosen.
    virtual Unit* FindUnit(const Unit* excludedUnit) = 0;
};

}  // namespace Game::Unit
