#pragma once
#include <memory>

#include "Game/Equipment/EquipmentPieceInstance.h"
#include "UI/InteractableButton/InteractableButton.h"
#include "engine/ui/Image.h"

namespace UI::MainMenu {

/// The LevelUp button of the detail popup: enabled (in its on colour) only when the piece can go up a
/// level and the player can pay for it. Unlike other buttons it does not lock itself after a click:
/// the popup disconnects and reconnects it.
class LevelUpPieceButton : public ::UI::InteractableButton::InteractableButton {
    AQ_COMPONENT(LevelUpPieceButton, ::UI::InteractableButton::InteractableButton)
    Engine::Ref<Engine::Image> _buttonImage;
    Engine::Color _onColor = Engine::Color::White();
    Engine::Color _offColor{0.5f, 0.5f, 0.5f, 1.0f};
    AQ_FIELDS(_buttonImage, _onColor, _offColor)

public:
    using Piece = std::shared_ptr<Game::Equipment::EquipmentPieceInstance>;

    void Initialize(Piece piece, bool hasRequiredGoldAmount, bool hasRequiredMaterialsAmount);
    void Enable() override;
    void Disable() override;
    void OnClick() override;
    const Piece& EquipmentPieceInstance() const { return _equipmentPieceInstance; }

private:
    Piece _equipmentPieceInstance;
};

}  // namespace UI::MainMenu
