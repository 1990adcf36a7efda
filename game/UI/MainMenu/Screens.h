#pragma once
#include "engine/serialize/Enum.h"

namespace UI::MainMenu {

/// The main menu's five tab screens, in tab-bar order.
AQ_ENUM(Screens, int, SHOP = 0, EQUIPMENT = 1, BATTLE = 2, PATH = 3, EVOLUTION = 4)

}  // namespace UI::MainMenu
