/*
 * Ties the switch to the saved sounds setting, read in StartStep and written on each click. As in
 * the base class, _isOff is true while sounds are on.
 */
#include "UI/InteractableButton/SoundsSettingButton.h"

#include "Application/Data/Settings/SettingsDataManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::InteractableButton::SoundsSettingButton)

namespace UI::InteractableButton {

using Application::Data::Settings::SettingsDataManager;

void SoundsSettingButton::StartStep() {
    _isOff = SettingsDataManager::Instance()->AreSoundsOn();
    UpdateSettingButtonVisuals();
}

void SoundsSettingButton::OnClick() {
    _isOff = !_isOff;
    UpdateSettingButtonVisuals();
    SettingsDataManager::Instance()->SaveSoundsOn(_isOff);
    // Tests the new state, so only switching on is heard. _playSounds is not consulted here.
    if (_isOff) PlayPositiveSound();
}

}  // namespace UI::InteractableButton
