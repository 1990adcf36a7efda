/*
 * Builds the equipment tab from the stores and carries out what the detail popup asks for. Refresh
 * rebuilds the inventory buttons and refills the material counters, slots and hero totals; it runs
 * on enable and after each change made here. Taps on a piece go through OpenDetail to the popup,
 * whose events come back to the handlers that equip, unequip or upgrade. An upgrade is checked,
 * paid for and saved as one batch before it is reported and shown. Leaving the tab clears the new
 * flags of the inventory.
 */
#include "UI/MainMenu/EquipmentScreen.h"

#include <cmath>
#include <vector>

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "Application/Telemetry/AnalyticsManager.h"
#include "Application/Utils/EnumUtils.h"
#include "UI/MainMenu/ScreenParts.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::EquipmentScreen)

namespace UI::MainMenu {

using Application::Data::Currency::CurrencyDataManager;
using Application::Data::Equipment::EquipmentDataManager;
using Application::Data::Equipment::EquipmentPieceData;
using InteractableButton::InteractableButton;

namespace {
// The manager is dereferenced without a test, so this may be called only while it exists.
// OnDisable tests the instance itself instead.
EquipmentDataManager& Store() {
    return *EquipmentDataManager::Instance();
}
}  // namespace

void EquipmentScreen::OnEnable() {
    // Each Add here has its Remove in OnDisable; without the pair, reopening the tab would leave a
    // handler connected twice and one tap would equip or pay twice.
    if (auto* detail = _equipmentPieceDetail.Get()) {
        detail->OnEquipButtonClicked.Add(this,
                                         &EquipmentScreen::EquipmentPieceDetailPanel_OnEquipButtonClicked);
        detail->OnUnEquipButtonClicked.Add(
            this, &EquipmentScreen::EquipmentPieceDetailPanel_OnUnEquipButtonClicked);
        detail->OnLevelUpButtonClicked.Add(
            this, &EquipmentScreen::EquipmentPieceDetailPanel_OnLevelUpButtonClicked);
    }
    Refresh();
}

void EquipmentScreen::OnDisable() {
    if (auto* detail = _equipmentPieceDetail.Get()) {
        detail->OnEquipButtonClicked.Remove(this,
                                            &EquipmentScreen::EquipmentPieceDetailPanel_OnEquipButtonClicked);
        detail->OnUnEquipButtonClicked.Remove(
            this, &EquipmentScreen::EquipmentPieceDetailPanel_OnUnEquipButtonClicked);
        detail->OnLevelUpButtonClicked.Remove(
            this, &EquipmentScreen::EquipmentPieceDetailPanel_OnLevelUpButtonClicked);
    }
    auto* store = EquipmentDataManager::Instance().Get();
    if (!store) return;
    // Over a copy: each clear saves the record, and a listener may change the inventory.
    const std::vector<Piece> inventory = store->GetInventoryPieces();
    for (const Piece& piece : inventory)
        if (piece && piece->IsNew) store->UnsetNewEquipmentPiece(piece);
    // Raised after the loop so that listeners, such as the badge manager, read the flags already
    // cleared. It is raised even when no piece was new.
    if (OnPiecesUnsetAsNew.HasListeners()) OnPiecesUnsetAsNew();
}

void EquipmentScreen::Refresh() {
    LoadInventory();
    LoadMaterials();
    LoadSlots();
    LoadStats();
}

void EquipmentScreen::LoadInventory() {
    // The loop below walks a copy of the child list, so changes to the list while children are
    // removed cannot upset it.
    Engine::Transform* container = _inventoryContainer.Get();
    if (!container) return;
    // Switched off at once so that this frame's layout leaves them out; gone at the end of the frame.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(container->children())) {
        child->gameObject()->SetActive(false);
        Engine::Destroy(child->gameObject());
    }
    if (!_equipmentPieceButtonPrefab) return;
    for (const Piece& piece : Store().GetInventoryPieces()) {
        auto* button = Engine::Instantiate<EquipmentPieceButton>(_equipmentPieceButtonPrefab, container);
        // One template serves the whole inventory, so the first failure ends the loop instead of
        // logging the same error for each piece.
        if (!button) {
            Engine::Log::Error("EquipmentScreen: the piece template carries no EquipmentPieceButton");
            return;
        }
        button->gameObject()->SetActive(true);
        button->Initialize(piece, true, true, false);
        // These buttons are newly made on each load, so no Remove is needed before the Add, unlike
        // for the slots.
        button->OnClicked.Add(this, &EquipmentScreen::InventoryEquipmentPieceButton_OnClicked);
    }
}

void EquipmentScreen::LoadMaterials() {
    // The array index is the piece type, so the order of the counters in the scene data must
    // follow the enum.
    for (size_t i = 0; i < _equipmentMaterials.size(); ++i)
        if (auto* m = _equipmentMaterials[i].Get()) m->Initialize(PieceType(int(i)), false);
}

void EquipmentScreen::LoadSlots() {
    for (PieceType type : {PieceType::Helm, PieceType::Armor, PieceType::Boots, PieceType::Cape,
                           PieceType::Locket, PieceType::Ring})
        LoadSlot(type);
}

void EquipmentScreen::LoadSlot(PieceType type) {
    auto* button = _equippedPieceSlotButtons[size_t(type)].Get();
    if (!button) return;
    Piece piece = Store().GetSlotPiece(int(type));
    // Slot buttons live on across refreshes, so the old handler goes first; otherwise each refresh
    // would add one more call per tap. Doing it before the empty check also leaves an empty slot
    // without a handler.
    button->OnClicked.Remove(this, &EquipmentScreen::SlotEquipmentPieceButton_OnClicked);
    if (!piece || piece->IsEmptySlot()) {
        button->Empty();
        return;
    }
    button->Initialize(piece, true, false, false);
    button->OnClicked.Add(this, &EquipmentScreen::SlotEquipmentPieceButton_OnClicked);
}

void EquipmentScreen::LoadStats() {
    auto* stats = _heroStats.Get();
    if (!stats) return;
    // Totals are rounded up to whole numbers: 12.1 shows as 13, and 12.0 stays 12.
    if (auto* t = _totalAttackText.Get())
        t->SetText(Engine::Format("{0}", int(std::ceil(stats->GetAttack()))));
    if (auto* t = _totalHpText.Get()) t->SetText(Engine::Format("{0}", int(std::ceil(stats->GetHp()))));
}

// The second argument ends the warning with what will not happen, as in "its detail does not
// open". Callers stop when the result is null.
std::shared_ptr<const EquipmentPieceData> EquipmentScreen::DataOf(const Piece& piece,
                                                                  const char* what) const {
    auto data = piece ? Store().GetEquipmentPieceData(piece->Id) : nullptr;
    if (!data)
        Engine::Log::Warning("EquipmentScreen: no catalogue piece has the Id {0}; {1}",
                             piece ? piece->Id : -1, what);
    return data;
}

void EquipmentScreen::OpenDetail(EquipmentPieceButton& button) {
    auto* detail = _equipmentPieceDetail.Get();
    if (!detail) return;
    // Set before the routine starts, as Refresh reads the flag when it picks Equip or UnEquip.
    detail->SetIsSlot(button.IsSlot());
    if (detail->gameObject()->activeInHierarchy())
        detail->StartRoutine(detail->Refresh(button.EquipmentPieceInstance()));
    detail->Show();
}

void EquipmentScreen::InventoryEquipmentPieceButton_OnClicked(InteractableButton* button) {
    auto* pieceButton = dynamic_cast<EquipmentPieceButton*>(button);
    if (!pieceButton) return;
    // A copy of the pointer keeps the piece alive on its own, as the Refresh below discards the
    // tapped button and the reference it holds.
    const Piece piece = pieceButton->EquipmentPieceInstance();
    if (!DataOf(piece, "its detail does not open")) return;
    // The flag is cleared before Refresh so that the rebuilt button no longer counts as new; its
    // badge can still show if the slot of its kind is empty. OpenDetail comes before Refresh
    // because it still needs the tapped button. The event goes last, when listeners can read the
    // final state.
    Store().UnsetNewEquipmentPiece(piece);
    OpenDetail(*pieceButton);
    Refresh();
    if (OnEquipmentPieceButtonClicked.HasListeners()) OnEquipmentPieceButtonClicked();
}

void EquipmentScreen::SlotEquipmentPieceButton_OnClicked(InteractableButton* button) {
    auto* pieceButton = dynamic_cast<EquipmentPieceButton*>(button);
    if (!pieceButton) return;
    if (!DataOf(pieceButton->EquipmentPieceInstance(), "its detail does not open")) return;
    // Opening a slot's piece changes nothing in the stores, so no Refresh follows.
    OpenDetail(*pieceButton);
}

void EquipmentScreen::EquipmentPieceDetailPanel_OnEquipButtonClicked(Piece piece) {
    if (auto* detail = _equipmentPieceDetail.Get()) detail->Hide();
    // The change must come before Refresh, which shows what the stores hold at that moment.
    if (auto* manager = _equipmentManager.Get()) manager->EquipPiece(piece);
    Refresh();
}

void EquipmentScreen::EquipmentPieceDetailPanel_OnUnEquipButtonClicked(Piece piece) {
    if (auto* detail = _equipmentPieceDetail.Get()) detail->Hide();
    if (auto* manager = _equipmentManager.Get()) manager->UnEquipPiece(piece);
    Refresh();
}

void EquipmentScreen::EquipmentPieceDetailPanel_OnLevelUpButtonClicked(Piece piece) {
    auto data = DataOf(piece, "it cannot be upgraded");
    if (!data) return;
    // Kept from before the upgrade: it picks the cost, names the level in the warning and is what
    // a failed save goes back to. With level 4, shown as Lv.5, the cost for 4 pays the step to
    // Lv.6.
    const int level = piece->Level;
    const auto materialCost = AtLevel(data->MaterialUpgradeCostPerLevel(), level);
    const auto goldCost = AtLevel(data->GoldUpgradeCostPerLevel(), level);
    auto& currency = *CurrencyDataManager::Instance();
    const auto kind = data->EquipmentPieceType();
    // The order matters: a missing cost is ruled out before either cost is dereferenced. A missing
    // cost refuses the upgrade instead of making it free, while a cost equal to the balance
    // passes.
    if (piece->IsAtMaxLevel() || !materialCost || !goldCost || currency.CurrentGold() < *goldCost ||
        currency.CurrentMaterials(kind) < *materialCost) {
        Engine::Log::Warning(
            "EquipmentScreen: {0} at Lv.{1} cannot be upgraded now (top level, or not enough "
            "gold or materials); nothing was spent",
            data->Name(), level + 1);
        return;
    }
    {
        // What is paid and what it buys reach the store together, whatever stops the game meanwhile.
        Engine::PlayerPrefs::Batch batch;
        // Both payments, the new level and the upgrade count belong inside the batch. A step moved
        // below Commit could be stored without the others, for example gold gone but no level
        // gained.
        currency.RemoveGold(*goldCost);
        currency.RemoveMaterials(kind, *materialCost);
        piece->Upgrade();
        Store().SaveEquipment();
        Store().IncreaseNumberOfEquipmentUpgrades();
        if (!batch.Commit()) {
            // Nothing was paid (a full disk): the record in memory must not keep the level either, or a
            // later save would store it unpaid.
            piece->Level = level;
            Refresh();
            return;
        }
    }
    // Sent after the commit, so a failed save reports nothing, and after the payment, so the
    // balances read there are the new ones.
    SendAnalytics(piece, *goldCost, *materialCost, *data);
    // The popup stays open after an upgrade, so it is filled again with the new level and its next
    // cost. The Refresh after it also updates the arrows of the other slots, which may no longer
    // be affordable.
    if (auto* detail = _equipmentPieceDetail.Get()) StartRoutine(detail->Refresh(piece));
    Refresh();
}

void EquipmentScreen::SendAnalytics(const Piece& piece, int goldCost, int materialCost,
                                    const EquipmentPieceData& data) {
    using Application::Telemetry::SoftCurrencyModificationType;
    using Application::Telemetry::SoftCurrencyType;
    auto* analytics = Application::Telemetry::AnalyticsManager::Instance().Get();
    if (!analytics) return;
    auto& currency = *CurrencyDataManager::Instance();
    // The level goes out as stored, counted from 0, so it is one lower than the "Lv." on screen.
    analytics->EquipmentUpgrade(data.Name(), piece->Level, Store().GetNumberOfEquipmentUpgrades());
    // Spending is sent as a negative change beside the balance left: paying 200 out of 500 sends
    // -200 and 300.
    analytics->SoftCurrencyBalanceChange(SoftCurrencyType::Gold, -goldCost, currency.CurrentGold(),
                                         SoftCurrencyModificationType::EquipmentLevelUp);
    if (materialCost > 0)
        analytics->SoftCurrencyBalanceChange(
            Application::Utils::EnumUtils::SoftCurrencyTypeByPieceType(data.EquipmentPieceType()),
            -materialCost, currency.CurrentMaterials(data.EquipmentPieceType()),
            SoftCurrencyModificationType::EquipmentLevelUp);
}

}  // namespace UI::MainMenu
