#pragma once
#include "Application/Data/Unit/ProjectileData.h"

namespace Application::Data::Unit::Enemy {

/// An enemy's projectile. Its damage and speed in play come from the enemy's RangedEnemyData; the two
/// numbers here are not read.
class EnemyProjectileData : public ProjectileData {
    AQ_ASSET(EnemyProjectileData, ProjectileData)
    float ProjectileDamage_ = 0;
    float ProjectileSpeed_ = 0;
    AQ_FIELDS(ProjectileDamage_, ProjectileSpeed_)

public:
    float ProjectileDamage() const { return ProjectileDamage_; }
    float ProjectileSpeed() const { return ProjectileSpeed_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit::Enemy
