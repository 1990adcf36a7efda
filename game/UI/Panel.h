#pragma once
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace UI {

/// The base of the match panels: it shows and hides its object and offers one leave to the main menu,
/// bound to a button in content (the first press loads, later presses do nothing).
class Panel : public Engine::Behaviour {
    AQ_COMPONENT(Panel, Engine::Behaviour)
    AQ_METHODS(Exit)

public:
    /// Activates the panel's object.
    virtual void Show();
    /// Deactivates the panel's object.
    virtual void Hide();
    /// Loads the main menu with the loading screen, once.
    void Exit();
    bool IsLoading() const { return _isLoading; }

protected:
    bool _isLoading = false;
};

}  // namespace UI
