#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "Application/Data/Equipment/EquipmentPieceType.h"
#include "Game/Equipment/EquipmentPieceInstance.h"

namespace Game::Equipment {

/// The pieces drawn at the end of a match, in draw order.
using EquipmentPieceRewards = std::vector<std::shared_ptr<EquipmentPieceInstance>>;
/// Material units drawn at the end of a match, one entry per kind in the order each kind was first
/// drawn; granting, reporting and showing them follow that order.
using EquipmentMaterialRewards =
    std::vector<std::pair<Application::Data::Equipment::EquipmentPieceType, int>>;

}  // namespace Game::Equipment
