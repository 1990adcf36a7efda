#pragma once
#include "UI/InteractableButton/SettingButton.h"

namespace UI::InteractableButton {

/// The sounds switch; turning it on plays one click.
class SoundsSettingButton : public SettingButton {
    AQ_COMPONENT(SoundsSettingButton, SettingButton)
public:
    void StartStep() override;
    void OnClick() override;
};

}  // namespace UI::InteractableButton
