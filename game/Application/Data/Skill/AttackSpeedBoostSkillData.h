#pragma once
#include "Application/Data/Skill/HeroSkillData.h"

namespace Application::Data::Skill {

class AttackSpeedBoostSkillData : public HeroSkillData {
    AQ_ASSET(AttackSpeedBoostSkillData, HeroSkillData)
    float SpeedPercentageIncrease_ =
        0;  ///< each take adds this percent of the shooter's initial projectile speed
    AQ_FIELDS(SpeedPercentageIncrease_)

public:
    float SpeedPercentageIncrease() const { return SpeedPercentageIncrease_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Skill
