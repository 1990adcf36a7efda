#pragma once
#include "UI/MainMenu/Popup.h"

namespace UI::MainMenu {

/// The options window of the main menu; it holds the music and sound switches.
class OptionsPopup : public Popup {
    AQ_COMPONENT(OptionsPopup, Popup)
};

}  // namespace UI::MainMenu
