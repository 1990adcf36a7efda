/*
 * Switches between the tab screens and keeps the tab bar in step. The Activate...Screen methods go
 * through Activate, which sets the five screens, records the shown one and tells the tab bar.
 * Start shows the configured screen first, then connects the tab presses. The talents screen's
 * events remove those presses while an upgrade runs and add them back when it ends, with
 * _listenersConnected preventing double connections.
 */
#include "UI/MainMenu/MainMenuMover.h"

#include "UI/MainMenu/TalentsScreen.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::MainMenuMover)

namespace UI::MainMenu {

namespace {
// An unset screen is skipped, so a menu without one of the five still switches the others.
void SetActive(const Engine::Ref<Engine::GameObject>& screen, bool active) {
    if (auto* g = screen.Get()) g->SetActive(active);
}
}  // namespace

void MainMenuMover::Start() {
    // The first screen is shown with playSound false, since no tab was pressed.
    switch (_screen) {
        case Screens::EQUIPMENT:
            ActivateEquipmentScreen(false);
            break;
        case Screens::PATH:
            ActivatePathScreen(false);
            break;
        // For these two values no screen is switched and the tab bar is not told; the objects keep
        // the active states they already have.
        case Screens::SHOP:
        case Screens::EVOLUTION:
            break;
        // Takes BATTLE as well as a value outside the enum.
        default:
            ActivateBattleScreen(false);
            break;
    }
    // The talents screen is looked up on the path screen's object; without it the tabs work as
    // usual but are not held back during upgrades.
    if (auto* screen = _pathScreen.Get())
        if (auto* talents = screen->GetComponent<TalentsScreen>()) {
            talents->OnTalentUpgradeStarted.Add(this, &MainMenuMover::TalentsScreen_OnTalentUpgradeStarted);
            talents->OnTalentUpgradeEnded.Add(this, &MainMenuMover::TalentsScreen_OnTalentUpgradeEnded);
        }
    AddListeners();
}

void MainMenuMover::OnDestroy() {
    RemoveListeners();
}

void MainMenuMover::ActivateScreens(bool enableShop, bool enableEquip, bool enableBattle, bool enablePath,
                                    bool enableEvo) {
    SetActive(_shopScreen, enableShop);
    SetActive(_equipmentScreen, enableEquip);
    SetActive(_battleScreen, enableBattle);
    SetActive(_pathScreen, enablePath);
    SetActive(_evolutionScreen, enableEvo);
}

void MainMenuMover::Activate(Screens screen, bool playSound) {
    // Each flag compares with the same value, so at most one is true: PATH gives false, false,
    // false, true, false, which also hides the screen shown before.
    ActivateScreens(screen == Screens::SHOP, screen == Screens::EQUIPMENT, screen == Screens::BATTLE,
                    screen == Screens::PATH, screen == Screens::EVOLUTION);
    _screen = screen;
    if (auto* tabs = _tabs.Get()) tabs->ChangeActiveTab(screen, playSound);
}

void MainMenuMover::ActivateEquipmentScreen(bool playSound) {
    Activate(Screens::EQUIPMENT, playSound);
}
void MainMenuMover::ActivateBattleScreen(bool playSound) {
    Activate(Screens::BATTLE, playSound);
}
void MainMenuMover::ActivatePathScreen(bool playSound) {
    Activate(Screens::PATH, playSound);
}
// Shows the shop screen when called directly, unlike MoveToShop and the shop tab's handler, whose
// bodies are empty. ActivateEvolutionScreen differs from its counterparts in the same way.
void MainMenuMover::ActivateShopScreen(bool playSound) {
    Activate(Screens::SHOP, playSound);
}
void MainMenuMover::ActivateEvolutionScreen(bool playSound) {
    Activate(Screens::EVOLUTION, playSound);
}

// The talents screen ends an upgrade each time its result panel is tapped, also after the panel has
// begun to hide: connecting only once keeps one press from switching (and sounding) several times.
void MainMenuMover::AddListeners() {
    if (_listenersConnected) return;
    if (auto* b = _shopButton.Get()) b->onClick.Add(this, &MainMenuMover::ShopButton_OnClick);
    if (auto* b = _equipmentButton.Get()) b->onClick.Add(this, &MainMenuMover::EquipmentButton_OnClick);
    if (auto* b = _battleButton.Get()) b->onClick.Add(this, &MainMenuMover::BattleButton_OnClick);
    if (auto* b = _pathButton.Get()) b->onClick.Add(this, &MainMenuMover::PathButton_OnClick);
    if (auto* b = _evolutionButton.Get()) b->onClick.Add(this, &MainMenuMover::EvolutionButton_OnClick);
    _listenersConnected = true;
}

// Does not look at the flag first, so OnDestroy may call it while an upgrade already has the tabs
// disconnected. Clearing the flag at the end is what lets the next AddListeners connect again.
void MainMenuMover::RemoveListeners() {
    if (auto* b = _shopButton.Get()) b->onClick.Remove(this, &MainMenuMover::ShopButton_OnClick);
    if (auto* b = _equipmentButton.Get()) b->onClick.Remove(this, &MainMenuMover::EquipmentButton_OnClick);
    if (auto* b = _battleButton.Get()) b->onClick.Remove(this, &MainMenuMover::BattleButton_OnClick);
    if (auto* b = _pathButton.Get()) b->onClick.Remove(this, &MainMenuMover::PathButton_OnClick);
    if (auto* b = _evolutionButton.Get()) b->onClick.Remove(this, &MainMenuMover::EvolutionButton_OnClick);
    _listenersConnected = false;
}

}  // namespace UI::MainMenu
