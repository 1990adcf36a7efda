#pragma once
#include <memory>

#include "Application/Data/Skill/SkillData.h"
#include "Application/Data/Skill/VillainSkillType.h"
#include "Application/Data/Unit/Enemy/EnemyData.h"

namespace Application::Data::Skill {

/// An enemy kind the villain can summon; its enemy tables are indexed by the slot's level.
class VillainSkillData : public SkillData {
    AQ_ASSET(VillainSkillData, SkillData)
    VillainSkillType Type_ = VillainSkillType::Slime;
    std::shared_ptr<const Unit::Enemy::EnemyData> Data_;
    AQ_FIELDS(Type_, Data_)

public:
    VillainSkillType Type() const { return Type_; }
    const std::shared_ptr<const Unit::Enemy::EnemyData>& Data() const { return Data_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Skill
