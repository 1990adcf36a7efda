#pragma once
#include <memory>

#include "Application/Data/Unit/Hero/HeroData.h"
#include "Game/Equipment/EquipmentManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Hero {

/// The numbers a hero starts a match with, from its data, the player's talent levels and the player's
/// equipped pieces. Every getter but GetExtraInitialSkill writes one information line with its terms;
/// nothing is cached, so every call reads the talents and the equipment again.
class HeroStats : public Engine::Behaviour {
    AQ_COMPONENT(HeroStats, Engine::Behaviour)
    std::shared_ptr<const Application::Data::Unit::Hero::HeroData> _heroData;
    Engine::Ref<Equipment::EquipmentManager> _equipmentManager;  ///< sums the player's equipped pieces
    AQ_FIELDS(_heroData, _equipmentManager)

public:
    static constexpr float OneHundred = 100.0f;

    float GetHp() const;
    float GetAttack() const;
    /// Flat, subtracted from each hit.
    float GetDamageReduction() const;
    /// A fraction 0..1.
    float GetDodgeChance() const;
    float GetMovementSpeed() const;
    /// The flight speed of the hero's projectiles.
    float GetAttackSpeed() const;
    /// A fraction compared with a roll in 0..1.
    float GetCriticalChance() const;
    /// The fraction added to 1 on a critical hit.
    float GetCriticalDamage() const;
    /// The fraction by which the magnet's radius grows.
    float GetMagnet() const;
    float GetLevelUpHealing() const;
    /// The fog-of-war factor.
    float GetVisionRadius() const;
    /// The raw Glory value; the hero manager rounds it up.
    float GetExtraInitialSkill() const { return GetGloryTalent(); }

    // Talent terms: the player's saved levels here, a profile's levels on computer heroes.
    virtual float GetTalentMagnetMultiplier() const;
    virtual float GetTalentAttackSpeedMultiplier() const;
    virtual float GetTalentMovementSpeedMultiplier() const;
    virtual float GetTalentBaseAttack() const;
    virtual float GetTalentBaseDamageReduction() const;
    virtual float GetTalentBaseHp() const;
    virtual float GetTalentBaseLevelUpHealing() const;
    virtual float GetGloryTalent() const;
    /// The player's saved Light level for every hero, computer heroes included.
    float GetTalentVisionRadiusMultiplier() const;

    // Equipment terms (the player's equipped pieces, for every hero).
    float GetEquipmentBaseHp() const { return _equipmentManager->GetBaseHp(); }
    float GetEquipmentHpMultiplier() const { return _equipmentManager->GetHpMultiplier(); }
    float GetEquipmentBaseAttack() const { return _equipmentManager->GetBaseAttack(); }
    float GetEquipmentAttackMultiplier() const { return _equipmentManager->GetAttackMultiplier(); }
    float GetEquipmentDamageReductionMultiplier() const {
        return _equipmentManager->GetDamageReductionMultiplier();
    }
    float GetEquipmentDodgeChanceMultiplier() const { return _equipmentManager->GetDodgeChanceMultiplier(); }
    float GetEquipmentMovementSpeedMultiplier() const {
        return _equipmentManager->GetMovementSpeedMultiplier();
    }
    float GetEquipmentAttackSpeedMultiplier() const { return _equipmentManager->GetAttackSpeedMultiplier(); }
    float GetEquipmentCriticalChanceMultiplier() const {
        return _equipmentManager->GetCriticalChanceModifier();
    }
    float GetEquipmentCriticalDamageMultiplier() const {
        return _equipmentManager->GetCriticalDamageMultiplier();
    }
    float GetEquipmentMagnetMultiplier() const { return _equipmentManager->GetMagnetMultiplier(); }
    float GetEquipmentLevelUpHealingMultiplier() const {
        return _equipmentManager->GetLevelUpHealingMultiplier();
    }
    float GetEquipmentVisionRadiusMultiplier() const {
        return _equipmentManager->GetVisionRadiusMultiplier();
    }

    const std::shared_ptr<const Application::Data::Unit::Hero::HeroData>& HeroData() const {
        return _heroData;
    }

private:
    /// b + b × m / 100, logged as "<name> | baseValue: b | multiplier: m | total: result".
    static float Scaled(const char* name, float base, float multiplier);
    /// m / 100, logged as "<name> | multiplier: m | total: result".
    static float Fraction(const char* name, float multiplier);
};

}  // namespace Game::Unit::Hero
