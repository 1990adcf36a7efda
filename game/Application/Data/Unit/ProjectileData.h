#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Unit {

/// How a projectile flies: through or off walls, and its height profile over the flight.
class ProjectileData : public Engine::DataAsset {
    AQ_ASSET(ProjectileData, Engine::DataAsset)
    bool IgnoresWalls_ = false;
    bool BouncesOfWalls_ = false;
    /// Height over the flight: launch height + Curve(clamp(t / lifetime, 0, 1)) × Height.
    Engine::AnimationCurve Curve_;
    float Height_ = 0;
    // Off by default: a projectile that neither passes nor bounces off walls and flies flat.
    AQ_FIELDS(AQ_OPTIONAL(IgnoresWalls_), AQ_OPTIONAL(BouncesOfWalls_), AQ_OPTIONAL(Curve_),
              AQ_OPTIONAL(Height_))

public:
    bool IgnoresWalls() const { return IgnoresWalls_; }
    bool BouncesOfWalls() const { return BouncesOfWalls_; }
    const Engine::AnimationCurve& Curve() const { return Curve_; }
    float Height() const { return Height_; }
};

}  // namespace Application::Data::Unit
