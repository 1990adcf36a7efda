#pragma once
#include "UI/InteractableButton/SettingButton.h"

namespace UI::InteractableButton {

/// The music switch; raises OnMusicButtonClicked(true) when music is now on.
class MusicSettingButton : public SettingButton {
    AQ_COMPONENT(MusicSettingButton, SettingButton)
public:
    Engine::Event<bool> OnMusicButtonClicked;
    void StartStep() override;
    void OnClick() override;
};

}  // namespace UI::InteractableButton
