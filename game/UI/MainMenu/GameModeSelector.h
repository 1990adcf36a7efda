#pragma once
#include "UI/MainMenu/Popup.h"
#include "engine/ui/Text.h"

namespace UI::MainMenu {

/// The battle button: shows the energy a match costs, coloured by whether the energy suffices, and on a
/// press spends it and loads the arena for the saved node, or shows the energy popup when it is short.
class GameModeSelector : public Engine::Behaviour {
    AQ_COMPONENT(GameModeSelector, Engine::Behaviour)
    Engine::Ref<Popup> _energyPopup;             ///< says the energy is short
    float _energyCostToStartGame = 5;            ///< energy spent by one match started from the menu
    Engine::Ref<Engine::Text> _buttonTextX;      ///< the mark beside the cost
    Engine::Ref<Engine::Text> _buttonTextValue;  ///< the cost
    Engine::Color _buttonTextColorEnergyOk = Engine::Color::White();
    Engine::Color _buttonTextColorEnergyMissing = Engine::Color::Red();
    AQ_FIELDS(_energyPopup, _energyCostToStartGame, _buttonTextX, _buttonTextValue, _buttonTextColorEnergyOk,
              _buttonTextColorEnergyMissing)
    AQ_METHODS(StartGameRegular)

public:
    void Start() override;
    void LateUpdate() override;

    /// Reads the energy and colours the cost: the ok colour while the cost is at most the energy's whole
    /// units.
    void EnergyUpdate();
    /// The press: spends the cost and loads the arena once, or shows the energy popup.
    void StartGameRegular();

    bool isLoading() const { return _isLoading; }

private:
    bool _isLoading = false;
    float _timeToWaitTillNextUpdateInSeconds = 0;  ///< until the energy is read again
};

}  // namespace UI::MainMenu
