#pragma once
#include <memory>

#include "Game/Equipment/EquipmentPieceInstance.h"
#include "UI/InteractableButton/InteractableButton.h"

namespace UI::MainMenu {

/// The Equip or UnEquip button of the detail popup: carries the piece it acts on.
class EquipPieceButton : public ::UI::InteractableButton::InteractableButton {
    AQ_COMPONENT(EquipPieceButton, ::UI::InteractableButton::InteractableButton)
public:
    using Piece = std::shared_ptr<Game::Equipment::EquipmentPieceInstance>;
    void Initialize(Piece piece) { _equipmentPieceInstance = std::move(piece); }
    const Piece& EquipmentPieceInstance() const { return _equipmentPieceInstance; }

private:
    Piece _equipmentPieceInstance;
};

}  // namespace UI::MainMenu
