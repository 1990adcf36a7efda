#pragma once

namespace Game::Unit::Stats {

/// Something that can be healed.
class IHealable {
public:
    virtual ~IHealable() = default;
    virtual void Heal(float amount) = 0;
};

}  // namespace Game::Unit::Stats
