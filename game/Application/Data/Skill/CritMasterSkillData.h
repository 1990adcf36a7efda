#pragma once
#include "Application/Data/Skill/HeroSkillData.h"

namespace Application::Data::Skill {

class CritMasterSkillData : public HeroSkillData {
    AQ_ASSET(CritMasterSkillData, HeroSkillData)
    float ChancePercentageIncrease_ = 0;  ///< percent points of critical chance per take
    float DamagePercentageIncrease_ = 0;  ///< percent points of critical damage per take
    AQ_FIELDS(ChancePercentageIncrease_, DamagePercentageIncrease_)

public:
    float ChancePercentageIncrease() const { return ChancePercentageIncrease_; }
    float DamagePercentageIncrease() const { return DamagePercentageIncrease_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Skill
