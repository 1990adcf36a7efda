#pragma once
#include "Application/Data/Unit/Hero/Profiles/NpcProfile.h"
#include "Application/Data/Unit/Hero/Talent/TalentType.h"
#include "Game/Unit/Hero/HeroStats.h"

namespace Game::Unit::Hero {

/// A computer hero's stats: its difficulty profile's talent levels in place of the player's saved ones.
/// Equipment terms are the player's equipped pieces as for every hero. A profile has no Light level:
/// the vision term stays the player's saved Light level (not overridable). Without a profile every other
/// talent level is 0.
class NpcHeroStats : public HeroStats {
    AQ_COMPONENT(NpcHeroStats, HeroStats)
    std::shared_ptr<const Application::Data::Unit::Hero::Profiles::NpcProfile> _profile;
    AQ_FIELDS(_profile)

public:
    void SetDifficultyProfile(
        std::shared_ptr<const Application::Data::Unit::Hero::Profiles::NpcProfile> profile) {
        _profile = std::move(profile);
    }
    const std::shared_ptr<const Application::Data::Unit::Hero::Profiles::NpcProfile>& Profile() const {
        return _profile;
    }

    float GetTalentMagnetMultiplier() const override;
    float GetTalentAttackSpeedMultiplier() const override;
    float GetTalentMovementSpeedMultiplier() const override;
    float GetTalentBaseAttack() const override;
    float GetTalentBaseDamageReduction() const override;
    float GetTalentBaseHp() const override;
    float GetTalentBaseLevelUpHealing() const override;
    float GetGloryTalent() const override;

private:
    float Forced(Application::Data::Unit::Hero::Talent::TalentType type, int level) const;
};

}  // namespace Game::Unit::Hero
