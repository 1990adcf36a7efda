#pragma once
#include "engine/core/Math.h"

namespace Game::Unit::Stats {

/// Something that hits can hurt; every projectile, touch and hazard looks for it on the object it
/// touches.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    /// One hit. True when the hit was taken, also when it was dodged or reduced to 0; false when it was
    /// refused (already dead, or inside the invulnerability window).
    virtual bool Damage(float amount, const Engine::Vector3& origin, bool isCritical, bool ignoresDefense,
                        int damagerIndex, float pushBackForce, bool comesFromPlayer) = 0;
};

}  // namespace Game::Unit::Stats
