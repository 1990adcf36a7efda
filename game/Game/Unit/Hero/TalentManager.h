#pragma once
#include <memory>

#include "Application/Data/Unit/Hero/Talent/TalentsData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Hero {

/// Looks talent values up in the talents data: level n of a talent reads entry n − 1 of its table,
/// level 0 (not obtained) and talents the data does not list give the default. Every scene that reads
/// hero stats holds one (the arena and the main menu).
class TalentManager : public Engine::Behaviour {
    AQ_COMPONENT(TalentManager, Engine::Behaviour)
    std::shared_ptr<const Application::Data::Unit::Hero::Talent::TalentsData> _talentsData;
    AQ_FIELDS(_talentsData)

public:
    using TalentType = Application::Data::Unit::Hero::Talent::TalentType;
    static constexpr float DefaultModifier = 0.0f;

    static TalentManager* Instance() { return instance_.Get(); }
    void Awake() override { instance_ = this; }

    /// The value at the player's saved level of the talent.
    float GetTalentModifier(TalentType talentType, float defaultModifier) const;
    /// The value at `forcedLevel` (a computer hero's profile level).
    float GetTalentModifier(TalentType talentType, float defaultModifier, int forcedLevel) const;

    float GetTalentBaseHp() const { return GetTalentModifier(TalentType::Strength, DefaultModifier); }
    float GetTalentBaseHp(int forcedLevel) const {
        return GetTalentModifier(TalentType::Strength, DefaultModifier, forcedLevel);
    }
    float GetTalentBaseAttack() const { return GetTalentModifier(TalentType::Power, DefaultModifier); }
    float GetTalentBaseAttack(int forcedLevel) const {
        return GetTalentModifier(TalentType::Power, DefaultModifier, forcedLevel);
    }
    float GetTalentBaseDamageReduction() const {
        return GetTalentModifier(TalentType::Armor, DefaultModifier);
    }
    float GetTalentBaseDamageReduction(int forcedLevel) const {
        return GetTalentModifier(TalentType::Armor, DefaultModifier, forcedLevel);
    }
    float GetAgileTalentMultiplier() const { return GetTalentModifier(TalentType::Agile, DefaultModifier); }
    float GetAgileTalentMultiplier(int forcedLevel) const {
        return GetTalentModifier(TalentType::Agile, DefaultModifier, forcedLevel);
    }
    float GetTalentBaseLevelUpHealing() const {
        return GetTalentModifier(TalentType::Recover, DefaultModifier);
    }
    float GetTalentBaseLevelUpHealing(int forcedLevel) const {
        return GetTalentModifier(TalentType::Recover, DefaultModifier, forcedLevel);
    }
    float GetGloryTalent() const { return GetTalentModifier(TalentType::Glory, DefaultModifier); }
    float GetGloryTalent(int forcedLevel) const {
        return GetTalentModifier(TalentType::Glory, DefaultModifier, forcedLevel);
    }
    float GetMagnetTalentMultiplier() const { return GetTalentModifier(TalentType::Magnet, DefaultModifier); }
    float GetMagnetTalentMultiplier(int forcedLevel) const {
        return GetTalentModifier(TalentType::Magnet, DefaultModifier, forcedLevel);
    }
    float GetBootsTalentMultiplier() const { return GetTalentModifier(TalentType::Boots, DefaultModifier); }
    float GetBootsTalentMultiplier(int forcedLevel) const {
        return GetTalentModifier(TalentType::Boots, DefaultModifier, forcedLevel);
    }
    float GetLightTalentMultiplier() const { return GetTalentModifier(TalentType::Light, DefaultModifier); }

private:
    float ValueAtLevel(TalentType talentType, float defaultModifier, int level) const;
    static inline Engine::Ref<TalentManager> instance_;
};

}  // namespace Game::Unit::Hero
