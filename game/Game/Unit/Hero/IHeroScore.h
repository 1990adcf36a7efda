#pragma once

namespace Game::Unit::Hero {

/// A hero's match score as the hero itself drives it: set up with its hero index, disqualified when the
/// hero dies. The score component on the hero's template implements it; the hero finds it on its own
/// object or below.
class IHeroScore {
public:
    virtual ~IHeroScore() = default;
    virtual void Initialize(int heroIndex) = 0;
    virtual void Disqualify() = 0;
};

}  // namespace Game::Unit::Hero
