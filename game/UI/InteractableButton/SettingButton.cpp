#include "UI/InteractableButton/SettingButton.h"

#include "Application/Data/Settings/SettingsDataManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::InteractableButton::SettingButton)
AQ_REGISTER_COMPONENT(UI::InteractableButton::MusicSettingButton)
AQ_REGISTER_COMPONENT(UI::InteractableButton::SoundsSettingButton)

namespace UI::InteractableButton {

using Application::Data::Settings::SettingsDataManager;

void SettingButton::UpdateSettingButtonVisuals() {
    if (auto* img = _buttonImage.Get()) img->SetColor(_isOff ? _onColor : _offColor);
}

void SettingButton::OnClick() {
    _isOff = !_isOff;
    UpdateSettingButtonVisuals();
}

void MusicSettingButton::StartStep() {
    _isOff = SettingsDataManager::Instance()->IsMusicOn();
    UpdateSettingButtonVisuals();
}

void MusicSettingButton::OnClick() {
    _isOff = !_isOff;
    UpdateSettingButtonVisuals();
    SettingsDataManager::Instance()->SaveMusicOn(_isOff);
    OnMusicButtonClicked.Invoke(_isOff);
}

void SoundsSettingButton::StartStep() {
    _isOff = SettingsDataManager::Instance()->AreSoundsOn();
    UpdateSettingButtonVisuals();
}

void SoundsSettingButton::OnClick() {
    _isOff = !_isOff;
    UpdateSettingButtonVisuals();
    SettingsDataManager::Instance()->SaveSoundsOn(_isOff);
    if (_isOff) PlayPositiveSound();
}

}  // namespace UI::InteractableButton
