#pragma once
#include "Game/Unit/UnitFinder.h"

namespace Game::Unit::Enemy {

/// The enemies' search: the nearest living hero of the roster, at any distance when the radius is at
/// most 0.01, else strictly closer than it. No line of sight is tested.
class HeroFinder : public UnitFinder {
    AQ_COMPONENT(HeroFinder, UnitFinder)
public:
    static constexpr float NoLimitDistance = 0.01f;
    Unit* FindUnit(const Unit* excludedUnit) override;
};

}  // namespace Game::Unit::Enemy
