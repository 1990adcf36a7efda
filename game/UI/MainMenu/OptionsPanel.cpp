/*
 * Connects the options button to the popup in Awake; a press calls Show, and closing is left to
 * the popup itself.
 */
#include "UI/MainMenu/OptionsPanel.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::OptionsPanel)

namespace UI::MainMenu {

void OptionsPanel::Awake() {
    if (auto* button = _optionsButton.Get()) button->onClick.Add(this, &OptionsPanel::OptionsButton_OnClick);
}

void OptionsPanel::OptionsButton_OnClick() {
    if (auto* popup = _optionsPopup.Get()) popup->Show();
}

}  // namespace UI::MainMenu
