#pragma once
#include <memory>
#include <vector>

#include "Application/Data/Unit/Hero/Talent/TalentData.h"

namespace Application::Data::Unit::Hero::Talent {

/// Every talent, and the gold price of the next talent upgrade.
class TalentsData : public Engine::DataAsset {
    AQ_ASSET(TalentsData, Engine::DataAsset)
    /// One entry per TalentType, at the index of its value.
    std::vector<std::shared_ptr<const TalentData>> Talents_;
    /// Price of the next upgrade, indexed by the number of talent upgrades already bought.
    std::vector<int> GoldCostPerUpgrade_;
    AQ_FIELDS(Talents_, GoldCostPerUpgrade_)

public:
    const std::vector<std::shared_ptr<const TalentData>>& Talents() const { return Talents_; }
    const std::vector<int>& GoldCostPerUpgrade() const { return GoldCostPerUpgrade_; }
    /// The first talent of this type, or nothing.
    std::shared_ptr<const TalentData> Find(TalentType type) const;
    /// Upgrades that can be bought in all: the sum of the talents' top levels.
    int MaxNumberOfUpgrades() const;
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit::Hero::Talent
