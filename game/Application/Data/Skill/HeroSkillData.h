#pragma once
#include "Application/Data/Skill/HeroSkillType.h"
#include "Application/Data/Skill/SkillData.h"

namespace Application::Data::Skill {

/// A hero skill. The skills whose effect needs numbers use the subclass of their type.
class HeroSkillData : public SkillData {
    AQ_ASSET(HeroSkillData, SkillData)
    ::Application::Data::Skill::HeroSkillType HeroSkillType_ =
        ::Application::Data::Skill::HeroSkillType::FrontArrows;
    AQ_FIELDS(HeroSkillType_)

public:
    ::Application::Data::Skill::HeroSkillType HeroSkillType() const { return HeroSkillType_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Skill
