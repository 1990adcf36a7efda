#pragma once
#include "UI/MainMenu/Screens.h"
#include "UI/MainMenu/TabChanger.h"
#include "engine/ui/Button.h"

namespace UI::MainMenu {

/// The main menu's five tab screens and the tab presses: a press shows its screen only and animates
/// the tab bar. Only EQUIPMENT, BATTLE and PATH can be reached; SHOP and EVOLUTION do nothing. While
/// a talent upgrade runs the tab presses are disconnected.
class MainMenuMover : public Engine::Behaviour {
    AQ_COMPONENT(MainMenuMover, Engine::Behaviour)
    Engine::Ref<Engine::GameObject> _shopScreen;
    Engine::Ref<Engine::Button> _shopButton;
    Engine::Ref<Engine::GameObject> _equipmentScreen;
    Engine::Ref<Engine::Button> _equipmentButton;
    Engine::Ref<Engine::GameObject> _battleScreen;
    Engine::Ref<Engine::Button> _battleButton;
    Engine::Ref<Engine::GameObject> _pathScreen;  ///< carries the talents screen
    Engine::Ref<Engine::Button> _pathButton;
    Engine::Ref<Engine::GameObject> _evolutionScreen;
    Engine::Ref<Engine::Button> _evolutionButton;
    Engine::Ref<TabChanger> _tabs;
    Screens _screen = Screens::BATTLE;  ///< the screen to show first, and afterwards the screen shown
    AQ_FIELDS(_shopScreen, _shopButton, _equipmentScreen, _equipmentButton, _battleScreen, _battleButton,
              _pathScreen, _pathButton, _evolutionScreen, _evolutionButton, _tabs, _screen)

public:
    void Start() override;
    void OnDestroy() override;

    void ActivateEquipmentScreen(bool playSound);
    void ActivateBattleScreen(bool playSound);
    void ActivatePathScreen(bool playSound);
    void ActivateShopScreen(bool playSound);
    void ActivateEvolutionScreen(bool playSound);
    void ActivateScreens(bool enableShop, bool enableEquip, bool enableBattle, bool enablePath,
                         bool enableEvo);

    void MoveToEquip(bool playSound) { ActivateEquipmentScreen(playSound); }
    void MoveToBattle(bool playSound) { ActivateBattleScreen(playSound); }
    void MoveToPath(bool playSound) { ActivatePathScreen(playSound); }
    void MoveToShop(bool) {}
    void MoveToEvolution(bool) {}
    void ShowShopTooltip() {}
    void ShowEvolutionTooltip() {}

    /// Connects the five tab presses; connected tabs stay connected once (a second call adds nothing).
    void AddListeners();
    /// Disconnects every tab press added in code.
    void RemoveListeners();
    void TalentsScreen_OnTalentUpgradeStarted() { RemoveListeners(); }
    void TalentsScreen_OnTalentUpgradeEnded() { AddListeners(); }

    Screens screen() const { return _screen; }
    bool listenersConnected() const { return _listenersConnected; }

private:
    void ShopButton_OnClick() {}
    void EquipmentButton_OnClick() { ActivateEquipmentScreen(true); }
    void BattleButton_OnClick() { ActivateBattleScreen(true); }
    void PathButton_OnClick() { ActivatePathScreen(true); }
    void EvolutionButton_OnClick() {}
    void Activate(Screens screen, bool playSound);
    bool _listenersConnected = false;
};

}  // namespace UI::MainMenu
