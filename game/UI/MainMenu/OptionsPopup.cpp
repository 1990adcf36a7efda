/*
 * Registers the options window as a component; its behaviour comes from Popup.
 */
#include "UI/MainMenu/OptionsPopup.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::OptionsPopup)
