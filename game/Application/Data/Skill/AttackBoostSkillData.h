#pragma once
#include "Application/Data/Skill/HeroSkillData.h"

namespace Application::Data::Skill {

class AttackBoostSkillData : public HeroSkillData {
    AQ_ASSET(AttackBoostSkillData, HeroSkillData)
    float DamagePercentageIncrease_ = 0;  ///< each take adds this percent of the shooter's initial damage
    AQ_FIELDS(DamagePercentageIncrease_)

public:
    float DamagePercentageIncrease() const { return DamagePercentageIncrease_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Skill
