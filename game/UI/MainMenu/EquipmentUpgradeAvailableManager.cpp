/*
 * Keeps a badge lit while the equipment store reports an empty slot or a new piece. Start
 * subscribes to the currency store, the equipment store and the equipment screen, then sets the
 * badge once. RefreshIndicator works the answer out afresh from the store each time, so no state
 * has to be kept between events. OnDestroy disconnects from the two stores.
 */
#include "UI/MainMenu/EquipmentUpgradeAvailableManager.h"

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "UI/MainMenu/EquipmentScreen.h"
#include "engine/core/Find.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::EquipmentUpgradeAvailableManager)

namespace UI::MainMenu {

using Application::Data::Currency::CurrencyDataManager;
using Application::Data::Equipment::EquipmentDataManager;
using Self = EquipmentUpgradeAvailableManager;

void EquipmentUpgradeAvailableManager::Start() {
    _equipmentScreen = Engine::Ref<EquipmentScreen>(Engine::FindObjectOfType<EquipmentScreen>(true));
    // A store or screen that is missing at this point is skipped, and its events are not connected
    // later.
    if (auto* currency = CurrencyDataManager::Instance().Get())
        currency->OnGoldUpdated.Add(this, &Self::CurrencyDataManager_OnGoldUpdated);
    if (auto* store = EquipmentDataManager::Instance().Get()) {
        store->OnPieceEquipped.Add(this, &Self::EquipmentDataManager_OnPieceEquipped);
        store->OnPieceUnEquipped.Add(this, &Self::EquipmentDataManager_OnPieceUnEquipped);
    }
    if (auto* screen = _equipmentScreen.Get()) {
        screen->OnPiecesUnsetAsNew.Add(this, &Self::EquipmentScreen_OnPiecesUnsetAsNew);
        screen->OnEquipmentPieceButtonClicked.Add(this, &Self::EquipmentScreen_OnEquipmentPieceButtonClicked);
    }
    // Events report only later changes, so the starting state has to be read here.
    RefreshIndicator();
}

void EquipmentUpgradeAvailableManager::OnDestroy() {
    // The stores outlive the scene; the screen dies with it.
    if (auto* currency = CurrencyDataManager::Instance().Get())
        currency->OnGoldUpdated.Remove(this, &Self::CurrencyDataManager_OnGoldUpdated);
    if (auto* store = EquipmentDataManager::Instance().Get()) {
        store->OnPieceEquipped.Remove(this, &Self::EquipmentDataManager_OnPieceEquipped);
        store->OnPieceUnEquipped.Remove(this, &Self::EquipmentDataManager_OnPieceUnEquipped);
    }
}

void EquipmentUpgradeAvailableManager::RefreshIndicator() {
    auto* store = EquipmentDataManager::Instance().Get();
    // Without a store the badge is switched off. Either condition alone is enough to light it.
    if (auto* badge = _indicator.Get())
        badge->SetActive(store && (store->HasEmptySlots() || store->HasNewEquipmentPieces()));
}

// The new amount is not used: the badge depends on the equipment store alone.
void EquipmentUpgradeAvailableManager::CurrencyDataManager_OnGoldUpdated(int) {
    RefreshIndicator();
}

}  // namespace UI::MainMenu
