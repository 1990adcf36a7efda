#pragma once
#include <string>
#include <vector>

#include "Application/Data/Unit/Hero/Talent/TalentType.h"
#include "engine/core/AssetRefs.h"
#include "engine/serialize/DataAsset.h"

namespace Application::Data::Unit::Hero::Talent {

/// One talent: its texts and its amount per obtained level.
class TalentData : public Engine::DataAsset {
    AQ_ASSET(TalentData, Engine::DataAsset)
    ::Application::Data::Unit::Hero::Talent::TalentType Type_ =
        ::Application::Data::Unit::Hero::Talent::TalentType::Strength;
    Engine::SpriteRef Icon_;
    std::string Name_;
    std::string Description_;                   ///< "{0}": the amount of the current level
    std::string UpgradeComparisonDescription_;  ///< "{0}": previous amount, "{1}": new amount
    /// Amount at level n in entry n − 1; the length is the talent's top level.
    std::vector<float> UpgradeAmountPerLevel_;
    AQ_FIELDS(Type_, Icon_, Name_, Description_, UpgradeComparisonDescription_, UpgradeAmountPerLevel_)

public:
    ::Application::Data::Unit::Hero::Talent::TalentType Type() const { return Type_; }
    const Engine::SpriteRef& Icon() const { return Icon_; }
    const std::string& Name() const { return Name_; }
    const std::string& Description() const { return Description_; }
    const std::string& UpgradeComparisonDescription() const { return UpgradeComparisonDescription_; }
    const std::vector<float>& UpgradeAmountPerLevel() const { return UpgradeAmountPerLevel_; }
    /// The talent's top level (the length of its amount table).
    int TopLevel() const { return int(UpgradeAmountPerLevel_.size()); }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit::Hero::Talent
