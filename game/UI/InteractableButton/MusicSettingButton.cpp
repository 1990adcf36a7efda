/*
 * Ties the switch to the saved music setting: StartStep reads it and each click writes it back.
 * Despite its name, _isOff is true while music is on, so it passes to and from the settings
 * without negation.
 */
#include "UI/InteractableButton/MusicSettingButton.h"

#include "Application/Data/Settings/SettingsDataManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::InteractableButton::MusicSettingButton)

namespace UI::InteractableButton {

using Application::Data::Settings::SettingsDataManager;

void MusicSettingButton::StartStep() {
    _isOff = SettingsDataManager::Instance()->IsMusicOn();
    UpdateSettingButtonVisuals();
}

void MusicSettingButton::OnClick() {
    _isOff = !_isOff;
    UpdateSettingButtonVisuals();
    SettingsDataManager::Instance()->SaveMusicOn(_isOff);
    // Raised after the save, so listeners that read the setting find it already written. With
    // music on, a click saves and sends false.
    OnMusicButtonClicked.Invoke(_isOff);
}

}  // namespace UI::InteractableButton
