#pragma once
#include "Application/Data/Unit/ProjectileData.h"

namespace Application::Data::Unit::Hero::Projectile {

class HeroProjectileData : public ProjectileData {
    AQ_ASSET(HeroProjectileData, ProjectileData)
    float ProjectileLifeTime_ = 0;  ///< seconds a hero projectile flies before it is removed
    AQ_FIELDS(ProjectileLifeTime_)

public:
    float ProjectileLifeTime() const { return ProjectileLifeTime_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit::Hero::Projectile
