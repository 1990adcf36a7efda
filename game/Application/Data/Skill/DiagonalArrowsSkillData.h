#pragma once
#include <vector>

#include "Application/Data/Skill/HeroSkillData.h"

namespace Application::Data::Skill {

class DiagonalArrowsSkillData : public HeroSkillData {
    AQ_ASSET(DiagonalArrowsSkillData, HeroSkillData)
    /// Angle of the diagonal pair added by the take numbered k (from 0), in degrees.
    std::vector<float> AnglePerLevel_;
    AQ_FIELDS(AnglePerLevel_)

public:
    /// The shooter has two diagonal pairs, so the skill can be taken at most twice.
    static constexpr int MaxDiagonalLevels = 2;
    const std::vector<float>& AnglePerLevel() const { return AnglePerLevel_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Skill
