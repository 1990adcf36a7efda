#pragma once
#include "UI/MainMenu/OptionsPopup.h"
#include "engine/ui/Button.h"

namespace UI::MainMenu {

/// The options button of the main menu: a press opens the options popup.
class OptionsPanel : public Engine::Behaviour {
    AQ_COMPONENT(OptionsPanel, Engine::Behaviour)
    Engine::Ref<Engine::Button> _optionsButton;
    Engine::Ref<Popup> _optionsPopup;
    AQ_FIELDS(_optionsButton, _optionsPopup)

public:
    void Awake() override;

private:
    void OptionsButton_OnClick();
};

}  // namespace UI::MainMenu
