#pragma once
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace UI::MainMenu {

/// The leave-match button: a press ends the match early with an "Exit" report, counts the attempt at
/// the current node and loads the main menu; nothing is paid and the node stays. Only the first press
/// of a match that has not ended does anything.
class ReturnToMainMenu : public Engine::Behaviour {
    AQ_COMPONENT(ReturnToMainMenu, Engine::Behaviour)
    AQ_METHODS(BackToMainMenu)

public:
    /// Bound to the button's click in content.
    void BackToMainMenu();
};

}  // namespace UI::MainMenu
