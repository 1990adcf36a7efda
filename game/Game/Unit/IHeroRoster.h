#pragma once

namespace Game::Unit {

class Unit;

/// The arena's heroes in roster order (index = hero index, 0 the player's hero). The hero manager
/// provides it (registered through Application::Utils::SceneService); enemies search it for targets.
class IHeroRoster {
public:
    virtual ~IHeroRoster() = default;
    virtual int NumberOfHeroes() const = 0;
    /// The hero at `heroIndex` as a unit; nullptr when there is none there.
    virtual Unit* HeroUnit(int heroIndex) const = 0;
};

}  // namespace Game::Unit
