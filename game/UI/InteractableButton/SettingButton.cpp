/*
 * Flips the switch on a click and recolours its image from the new state. Nothing is saved here;
 * subclasses that persist a setting override OnClick.
 */
#include "UI/InteractableButton/SettingButton.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::InteractableButton::SettingButton)

namespace UI::InteractableButton {

void SettingButton::UpdateSettingButtonVisuals() {
    if (auto* img = _buttonImage.Get()) img->SetColor(_isOff ? _onColor : _offColor);
}

void SettingButton::OnClick() {
    _isOff = !_isOff;
    UpdateSettingButtonVisuals();
}

}  // namespace UI::InteractableButton
