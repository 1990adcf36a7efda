#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Application/Data/Equipment/EquipmentBaseStatType.h"
#include "Application/Data/Equipment/EquipmentBoostData.h"
#include "Application/Data/Equipment/EquipmentPieceType.h"
#include "engine/core/AssetRefs.h"

namespace Application::Data::Equipment {

/// One catalogue entry. Owned pieces store only its Id; every per-level table covers the piece levels
/// 0 to 29.
class EquipmentPieceData : public Engine::DataAsset {
    AQ_ASSET(EquipmentPieceData, Engine::DataAsset)
    int Id_ = 0;  ///< catalogue key; -1 marks an empty slot, so no entry uses it
    std::string Name_;
    std::string Description_;
    Engine::SpriteRef Sprite_;
    ::Application::Data::Equipment::EquipmentPieceType EquipmentPieceType_ =
        ::Application::Data::Equipment::EquipmentPieceType::Helm;
    ::Application::Data::Equipment::EquipmentBaseStatType EquipmentBaseStatType_ =
        ::Application::Data::Equipment::EquipmentBaseStatType::Attack;
    std::vector<int> BaseStatAmountByLevel_;
    std::vector<int> GoldUpgradeCostPerLevel_;  ///< gold to upgrade from that level
    std::vector<int>
        MaterialUpgradeCostPerLevel_;  ///< materials of the piece's kind to upgrade from that level
    std::vector<std::shared_ptr<const EquipmentBoostData>> EquipmentBoosts_;
    AQ_FIELDS(Id_, Name_, Description_, Sprite_, EquipmentPieceType_, EquipmentBaseStatType_,
              BaseStatAmountByLevel_, GoldUpgradeCostPerLevel_, MaterialUpgradeCostPerLevel_,
              AQ_OPTIONAL(EquipmentBoosts_))

public:
    int Id() const { return Id_; }
    const std::string& Name() const { return Name_; }
    const std::string& Description() const { return Description_; }
    const Engine::SpriteRef& Sprite() const { return Sprite_; }
    ::Application::Data::Equipment::EquipmentPieceType EquipmentPieceType() const {
        return EquipmentPieceType_;
    }
    ::Application::Data::Equipment::EquipmentBaseStatType EquipmentBaseStatType() const {
        return EquipmentBaseStatType_;
    }
    const std::vector<int>& BaseStatAmountByLevel() const { return BaseStatAmountByLevel_; }
    const std::vector<int>& GoldUpgradeCostPerLevel() const { return GoldUpgradeCostPerLevel_; }
    const std::vector<int>& MaterialUpgradeCostPerLevel() const { return MaterialUpgradeCostPerLevel_; }
    const std::vector<std::shared_ptr<const EquipmentBoostData>>& EquipmentBoosts() const {
        return EquipmentBoosts_;
    }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Equipment
