#pragma once
#include <string>
#include <vector>

#include "Application/Data/Equipment/EquipmentBoostType.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Equipment {

/// One extra boost of a piece; boosts of one type on a piece add up.
class EquipmentBoostData : public Engine::DataAsset {
    AQ_ASSET(EquipmentBoostData, Engine::DataAsset)
    ::Application::Data::Equipment::EquipmentBoostType EquipmentBoostType_ =
        ::Application::Data::Equipment::EquipmentBoostType::VisionRadius;
    std::string EquipmentBoostDescription_;    ///< "{0}": the amount at the piece's level
    std::vector<int> EquipmentBoostPerLevel_;  ///< per piece level
    AQ_FIELDS(EquipmentBoostType_, EquipmentBoostDescription_, EquipmentBoostPerLevel_)

public:
    ::Application::Data::Equipment::EquipmentBoostType EquipmentBoostType() const {
        return EquipmentBoostType_;
    }
    const std::string& EquipmentBoostDescription() const { return EquipmentBoostDescription_; }
    const std::vector<int>& EquipmentBoostPerLevel() const { return EquipmentBoostPerLevel_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Equipment
