#pragma once
#include <memory>

#include "Application/Data/Unit/ProjectileData.h"
#include "Application/Data/Unit/UnitData.h"
#include "engine/core/AssetRefs.h"

namespace Application::Data::Unit::Hero {

/// Tuning of one kind of hero.
class HeroData : public UnitData {
    AQ_ASSET(HeroData, UnitData)
    Engine::SpriteRef Sprite_;                ///< portrait, shown when the hero is disqualified
    float BaseAttackCooldown_ = 0;            ///< seconds between volleys
    float BaseAttackSpeed_ = 0;               ///< projectile flight speed before talents, equipment, skills
    float BaseCriticalChancePercentage_ = 0;  ///< percent
    float BaseCriticalDamagePercentage_ = 0;  ///< bonus damage of a critical hit, percent
    float EnemyDetectionDistance_ = 0;        ///< radius in which the shooter finds targets
    /// Must be a HeroProjectileData: the hero projectile reads its lifetime.
    std::shared_ptr<const ProjectileData> Projectile_;
    AQ_FIELDS(Sprite_, BaseAttackCooldown_, BaseAttackSpeed_, BaseCriticalChancePercentage_,
              BaseCriticalDamagePercentage_, EnemyDetectionDistance_, Projectile_)

public:
    const Engine::SpriteRef& Sprite() const { return Sprite_; }
    float BaseAttackCooldown() const { return BaseAttackCooldown_; }
    float BaseAttackSpeed() const { return BaseAttackSpeed_; }
    float BaseCriticalChancePercentage() const { return BaseCriticalChancePercentage_; }
    float BaseCriticalDamagePercentage() const { return BaseCriticalDamagePercentage_; }
    float EnemyDetectionDistance() const { return EnemyDetectionDistance_; }
    const std::shared_ptr<const ProjectileData>& Projectile() const { return Projectile_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit::Hero
