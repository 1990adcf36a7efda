/*
 * Switches the badge on when there is a next talent upgrade and the current gold covers its price.
 * Start makes the first subscription to the gold event, OnDisable drops it and later OnEnable
 * calls take it up again. Each path that listens also refreshes at once, since gold may have
 * changed unheard.
 */
#include "UI/MainMenu/TalentsUpgradeAvailableManager.h"

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "UI/MainMenu/TalentsScreen.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::TalentsUpgradeAvailableManager)

namespace UI::MainMenu {

using Application::Data::Currency::CurrencyDataManager;

void TalentsUpgradeAvailableManager::Start() {
    _started = true;
    Subscribe();
    RefreshIndicator();
}

void TalentsUpgradeAvailableManager::OnEnable() {
    // Switched off and on again: it listens anew (it stopped when it was switched off).
    if (!_started) return;
    Subscribe();
    RefreshIndicator();
}

void TalentsUpgradeAvailableManager::OnDisable() {
    if (auto* currency = CurrencyDataManager::Instance().Get())
        currency->OnGoldUpdated.Remove(this, &TalentsUpgradeAvailableManager::OnGoldUpdated);
}

void TalentsUpgradeAvailableManager::Subscribe() {
    auto* currency = CurrencyDataManager::Instance().Get();
    if (!currency) return;
    // Removing first keeps the handler from being registered twice when Subscribe runs again.
    currency->OnGoldUpdated.Remove(this, &TalentsUpgradeAvailableManager::OnGoldUpdated);
    currency->OnGoldUpdated.Add(this, &TalentsUpgradeAvailableManager::OnGoldUpdated);
}

void TalentsUpgradeAvailableManager::RefreshIndicator() {
    auto* badge = _indicator.Get();
    if (!badge) return;
    auto* currency = CurrencyDataManager::Instance().Get();
    const int cost = TalentsScreen::NextUpgradeCost(_talentsData.get());
    // NoUpgrade is -1, which a balance of zero would pass, so it is ruled out before the
    // comparison. Gold equal to the price is enough.
    badge->SetActive(currency && cost != TalentsScreen::NoUpgrade && currency->CurrentGold() >= cost);
}

void TalentsUpgradeAvailableManager::OnGoldUpdated(int) {
    RefreshIndicator();
}

}  // namespace UI::MainMenu
