/*
 * Decides whether a piece can be levelled up and shows the answer through the button's state and
 * tint. Initialize picks Enable or Disable, and OnClick passes the button itself to the listeners,
 * who can read the piece back from it.
 */
#include "UI/MainMenu/LevelUpPieceButton.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::LevelUpPieceButton)

namespace UI::MainMenu {

void LevelUpPieceButton::Initialize(Piece piece, bool hasRequiredGoldAmount,
                                    bool hasRequiredMaterialsAmount) {
    _equipmentPieceInstance = std::move(piece);
    // A missing piece counts as being at the top: the button goes off and the null pointer is not
    // followed.
    bool atTop = !_equipmentPieceInstance || _equipmentPieceInstance->IsAtMaxLevel();
    if (!atTop && hasRequiredGoldAmount && hasRequiredMaterialsAmount)
        Enable();
    else
        Disable();
}

void LevelUpPieceButton::Enable() {
    InteractableButton::Enable();
    if (auto* i = _buttonImage.Get()) i->SetColor(_onColor);
}

void LevelUpPieceButton::Disable() {
    InteractableButton::Disable();
    if (auto* i = _buttonImage.Get()) i->SetColor(_offColor);
}

void LevelUpPieceButton::OnClick() {
    if (!_isEnabled) return;
    if (_playSounds) PlayPositiveSound();
    if (_animateClick) {
        ResetTriggers();
        if (auto* a = _animator.Get()) a->SetTrigger(Pressed);
    }
    OnClicked.Invoke(this);
}

}  // namespace UI::MainMenu
