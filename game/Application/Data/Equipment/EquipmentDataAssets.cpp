// Registration and load-time rules of the equipment catalogue assets.
#include "Application/Data/Equipment/EquipmentPieceData.h"
#include "Application/Data/TableRules.h"
#include "Game/Equipment/EquipmentPieceInstance.h"
#include "engine/serialize/TypeRegistry.h"

// Registers the two equipment assets and checks their tables when they are loaded. The per-level
// tables share one required entry count, so code that indexes them by piece level has an entry to
// read. Amounts and costs may be 0 but not negative.
AQ_REGISTER_ASSET(Application::Data::Equipment::EquipmentBoostData)
AQ_REGISTER_ASSET(Application::Data::Equipment::EquipmentPieceData)

namespace Application::Data::Equipment {

namespace {
constexpr size_t Levels = size_t(Game::Equipment::EquipmentPieceInstance::MaxLevel);
// This text is fixed while the count comes from MaxLevel, so the two have to be changed together.
// Levels 0 to 29 make 30 entries, the highest index being one below the count.
const std::string LevelsWhy = "one per piece level 0 to 29";
}  // namespace

void EquipmentBoostData::Validate(const Engine::AssetValidation& v) const {
    RequireEntries(v, "EquipmentBoostPerLevel", EquipmentBoostPerLevel_, Levels, LevelsWhy);
    v.EachAtLeast("EquipmentBoostPerLevel", EquipmentBoostPerLevel_, 0);
}

void EquipmentPieceData::Validate(const Engine::AssetValidation& v) const {
    v.Require(Id_ != Game::Equipment::EquipmentPieceInstance::EmptyId, "Id",
              "must not be -1 (the empty-slot marker)");
    RequireEntries(v, "BaseStatAmountByLevel", BaseStatAmountByLevel_, Levels, LevelsWhy);
    RequireEntries(v, "GoldUpgradeCostPerLevel", GoldUpgradeCostPerLevel_, Levels, LevelsWhy);
    RequireEntries(v, "MaterialUpgradeCostPerLevel", MaterialUpgradeCostPerLevel_, Levels, LevelsWhy);
    // The boost list is optional and may be empty, but a listed boost has to name an asset.
    RequireNoEmptyEntries(v, "EquipmentBoosts", EquipmentBoosts_);
    v.EachAtLeast("BaseStatAmountByLevel", BaseStatAmountByLevel_, 0);
    v.EachAtLeast("GoldUpgradeCostPerLevel", GoldUpgradeCostPerLevel_, 0);
    v.EachAtLeast("MaterialUpgradeCostPerLevel", MaterialUpgradeCostPerLevel_, 0);
}

}  // namespace Application::Data::Equipment
