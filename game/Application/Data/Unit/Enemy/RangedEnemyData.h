/*
 * Holds the tuning of an enemy that shoots: the projectile it fires, a base flight speed and a
 * base damage with a per-level modifier table for each, and the pause between shots. Other code
 * reads it through const accessors. ValidateLevels checks that the tables are long enough for a
 * given number of levels, and Validate also checks the values.
 */
#pragma once
#include <memory>

#include "Application/Data/Unit/Enemy/EnemyData.h"
#include "Application/Data/Unit/ProjectileData.h"

namespace Application::Data::Unit::Enemy {

/// An enemy that shoots.
class RangedEnemyData : public EnemyData {
    AQ_ASSET(RangedEnemyData, EnemyData)
    std::shared_ptr<const ProjectileData> Projectile_;
    float BaseAttackSpeed_ = 0;  ///< projectile flight speed
    std::vector<float> AttackSpeedModifierPerLevel_;
    float BaseProjectileDamage_ = 0;
    std::vector<float> ProjectileDamageModifierPerLevel_;
    float AttackCoolDown_ = 0;  ///< seconds between shots
    AQ_FIELDS(Projectile_, BaseAttackSpeed_, AttackSpeedModifierPerLevel_, BaseProjectileDamage_,
              ProjectileDamageModifierPerLevel_, AttackCoolDown_)

public:
    const std::shared_ptr<const ProjectileData>& Projectile() const { return Projectile_; }
    float BaseAttackSpeed() const { return BaseAttackSpeed_; }
    const std::vector<float>& AttackSpeedModifierPerLevel() const { return AttackSpeedModifierPerLevel_; }
    float BaseProjectileDamage() const { return BaseProjectileDamage_; }
    const std::vector<float>& ProjectileDamageModifierPerLevel() const {
        return ProjectileDamageModifierPerLevel_;
    }
    float AttackCoolDown() const { return AttackCoolDown_; }

    // Adds the two tables of this class to the base check. EnemyData::Validate reaches it by a
    // virtual call, so a subclass with further per-level tables should override it and call this
    // version too.
    void ValidateLevels(const Engine::AssetValidation& v, const std::string& prefix, size_t levels,
                        const std::string& why) const override;
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit::Enemy
