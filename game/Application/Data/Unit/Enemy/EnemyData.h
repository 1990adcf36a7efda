#pragma once
#include <string>
#include <vector>

#include "Application/Data/Unit/UnitData.h"
#include "engine/serialize/Template.h"

namespace Application::Data::Unit::Enemy {

/// Tuning of one enemy kind. The per-level tables are indexed by the enemy's level counted from 0: the
/// level of the villain's slot that summons it, or 1 for an enemy placed on the map.
class EnemyData : public UnitData {
    AQ_ASSET(EnemyData, UnitData)
    /// The template whose root carries the enemy component.
    Engine::TemplateRef EnemyPrefab_;
    std::vector<float> RechargeTime_;  ///< seconds for the slot to gain one enemy
    std::vector<int> MaxAmount_;       ///< most enemies the slot holds; the last sizes the pool
    std::vector<float> HpModifierPerLevel_;
    std::vector<float> MovementSpeedModifierPerLevel_;
    std::vector<float> AttackModifierPerLevel_;
    float HeroDetectionDistance_ = 0;  ///< radius in which a ranged enemy finds heroes
    std::vector<int> VillainXpPerSpawn_;
    std::vector<float> VillainXpFactorPerHit_;  ///< villain experience per point of damage dealt
    int XpDropAmountInCoin_ = 0;                ///< 0 = no coin
    int XpDropAmountInSoul_ = 0;                ///< 0 = no soul
    AQ_FIELDS(EnemyPrefab_, RechargeTime_, MaxAmount_, HpModifierPerLevel_, MovementSpeedModifierPerLevel_,
              AttackModifierPerLevel_, HeroDetectionDistance_, VillainXpPerSpawn_, VillainXpFactorPerHit_,
              XpDropAmountInCoin_, XpDropAmountInSoul_)

public:
    /// Level index of every enemy placed on a map by its author.
    static constexpr int StartingEnemyLevel = 1;

    const Engine::TemplateRef& EnemyPrefab() const { return EnemyPrefab_; }
    const std::vector<float>& RechargeTime() const { return RechargeTime_; }
    const std::vector<int>& MaxAmount() const { return MaxAmount_; }
    const std::vector<float>& HpModifierPerLevel() const { return HpModifierPerLevel_; }
    const std::vector<float>& MovementSpeedModifierPerLevel() const { return MovementSpeedModifierPerLevel_; }
    const std::vector<float>& AttackModifierPerLevel() const { return AttackModifierPerLevel_; }
    float HeroDetectionDistance() const { return HeroDetectionDistance_; }
    const std::vector<int>& VillainXpPerSpawn() const { return VillainXpPerSpawn_; }
    const std::vector<float>& VillainXpFactorPerHit() const { return VillainXpFactorPerHit_; }
    int XpDropAmountInCoin() const { return XpDropAmountInCoin_; }
    int XpDropAmountInSoul() const { return XpDropAmountInSoul_; }

    /// Checks that every per-level table covers `levels` levels (0 to levels − 1); `prefix` names the
    /// field holding this asset, `why` where the count comes from.
    virtual void ValidateLevels(const Engine::AssetValidation& v, const std::string& prefix, size_t levels,
                                const std::string& why) const;
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit::Enemy
