/*
 * Fills the detail popup for one piece and turns its button clicks into events that carry that
 * piece. Refresh is a routine that writes the texts, counters and costs at once, then waits
 * briefly before it sets up the piece picture. The click handlers drop their subscriptions before
 * they raise an event, and WaitAndSubscribeButtons connects them after the popup's animation time.
 * _isSlot must be right before Refresh runs, because it chooses between Equip and UnEquip.
 */
#include "UI/MainMenu/EquipmentPieceDetail.h"

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "Application/Sound/SoundManager.h"
#include "Application/Utils/TextFormat.h"
#include "UI/MainMenu/ScreenParts.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::EquipmentPieceDetail)

namespace UI::MainMenu {

using Application::Data::Currency::CurrencyDataManager;
using Application::Data::Equipment::EquipmentBaseStatType;
using Application::Data::Equipment::EquipmentDataManager;
using InteractableButton::InteractableButton;

namespace {
void SetShown(Engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (auto* t = text.Get()) t->SetText(std::move(value));
}
// A level the table has no value for counts as 0, so the window can still be filled. The upgrade
// itself does not use this fallback: the equipment screen refuses when a cost is missing.
int At(const std::vector<int>& table, int level) {
    return AtLevel(table, level).value_or(0);
}
/// "have/cost", the amount in red while it falls short.
std::string CostLine(int have, int cost) {
    // With 40 of 50 the 40 is red; with 50 of 50 the line is plain, in step with the >= that the
    // LevelUp button is given.
    return have < cost ? Engine::Format("<color=#FF1F09>{0}</color>/{1}", have, cost)
                       : Engine::Format("{0}/{1}", have, cost);
}
}  // namespace

void EquipmentPieceDetail::Initialize(Piece piece, bool isSlot) {
    // Set before the routine starts, since Refresh reads it to choose the buttons.
    _isSlot = isSlot;
    StartRoutine(Refresh(std::move(piece)));
}

// The piece is taken by value because the routine outlives the call: a reference to the caller's
// pointer could dangle after the wait.
Engine::Routine EquipmentPieceDetail::Refresh(Piece piece) {
    _equipmentPieceInstance = piece;
    auto* store = EquipmentDataManager::Instance().Get();
    auto data = store && piece ? store->GetEquipmentPieceData(piece->Id) : nullptr;
    if (!data) {
        // Only catalogue pieces can be shown, paid for or equipped.
        Engine::Log::Warning("EquipmentPieceDetail: no catalogue piece has the Id {0}; nothing to show",
                             piece ? piece->Id : -1);
        // Both "can pay" flags are false here. The texts and the other buttons keep what they
        // showed before.
        if (auto* b = _levelUpButton.Get()) b->Initialize(piece, false, false);
        co_return;
    }
    const int level = piece->Level;

    // Equip and UnEquip exclude each other. Each is given the piece before it is shown, because
    // the click handlers pass on the piece held by the button, not the one held by the popup.
    if (_isSlot) {
        if (auto* b = _unEquipButton.Get()) b->Initialize(piece);
        SetShown(_unEquipButton.Get(), true);
        SetShown(_equipButton.Get(), false);
        SetShown(_equipButtonIndicator, false);
    } else {
        if (auto* b = _equipButton.Get()) b->Initialize(piece);
        SetShown(_unEquipButton.Get(), false);
        SetShown(_equipButton.Get(), true);
        SetShown(_equipButtonIndicator, store->IsSlotEmpty(data->EquipmentPieceType()));
    }

    SetText(_titleText, data->Name());
    SetText(_descriptionText, data->Description());
    // One line per boost, with the value for the current level put into its description. Null
    // boosts are skipped, and a piece without boosts clears the text left by the previous piece.
    std::string bonus;
    for (const auto& boost : data->EquipmentBoosts())
        if (boost)
            bonus +=
                Application::Utils::FormatText(boost->EquipmentBoostDescription(),
                                               {std::to_string(At(boost->EquipmentBoostPerLevel(), level))}) +
                "\r\n";
    SetText(_bonusText, bonus);

    const std::string baseStat = std::to_string(At(data->BaseStatAmountByLevel(), level));
    // Any base stat other than Attack is shown in the health counter. The chosen counter's
    // animator is kept so that a level-up wobbles the visible one.
    const bool attack = data->EquipmentBaseStatType() == EquipmentBaseStatType::Attack;
    SetText(attack ? _attackText : _hpText, baseStat);
    SetShown(_attackCounter, attack);
    SetShown(_hpCounter, !attack);
    _counterAnimator = attack ? _attackCounterAnimator : _hpCounterAnimator;

    auto* currency = CurrencyDataManager::Instance().Get();
    // Without a currency store both amounts count as 0, so any cost above 0 shows as unpaid.
    const int gold = currency ? currency->CurrentGold() : 0;
    const int goldCost = At(data->GoldUpgradeCostPerLevel(), level);
    const int materials = currency ? currency->CurrentMaterials(data->EquipmentPieceType()) : 0;
    const int materialCost = At(data->MaterialUpgradeCostPerLevel(), level);
    SetText(_upgradeGoldText, CostLine(gold, goldCost));
    SetText(_upgradeMaterialsText, CostLine(materials, materialCost));
    if (auto* m = _upgradeMaterial.Get()) m->Initialize(data->EquipmentPieceType());
    if (auto* b = _levelUpButton.Get()) b->Initialize(piece, gold >= goldCost, materials >= materialCost);

    co_await Engine::WaitForSeconds(RefreshEquipmentPieceTime);
    // Reads the member rather than the parameter: if another Refresh has begun during the wait,
    // the picture shows the newer piece. With the inventory flag false, no new-piece badge appears
    // here.
    if (auto* b = _equipmentPieceButton.Get()) b->Initialize(_equipmentPieceInstance, false, false, false);
}

void EquipmentPieceDetail::EquipButton_OnClick(InteractableButton* button) {
    auto* sender = dynamic_cast<EquipPieceButton*>(button);
    if (!sender) return;
    // Dropped before the event is raised, so a second tap cannot send the same request again while
    // the first is being answered.
    UnsubscribeButtons();
    if (OnEquipButtonClicked.HasListeners()) OnEquipButtonClicked(sender->EquipmentPieceInstance());
}

void EquipmentPieceDetail::UnEquipButton_OnClick(InteractableButton* button) {
    auto* sender = dynamic_cast<EquipPieceButton*>(button);
    if (!sender) return;
    UnsubscribeButtons();
    if (OnUnEquipButtonClicked.HasListeners()) OnUnEquipButtonClicked(sender->EquipmentPieceInstance());
}

void EquipmentPieceDetail::LevelUpButton_OnClick(InteractableButton* button) {
    auto* sender = dynamic_cast<LevelUpPieceButton*>(button);
    if (!sender) return;
    UnsubscribeButtons();
    EnableButtons();
    // The wobble and the sound start before the listener is told, so they play even if the
    // equipment screen then refuses the upgrade.
    if (auto* a = _counterAnimator.Get()) a->SetTrigger(WobbleTrigger);
    if (auto* sound = Application::Sound::SoundManager::Instance().Get())
        sound->PlayUpgradeEquipmentPieceSound();
    if (OnLevelUpButtonClicked.HasListeners()) OnLevelUpButtonClicked(sender->EquipmentPieceInstance());
}

Engine::Routine EquipmentPieceDetail::WaitAndSubscribeButtons() {
    // Until this wait ends, taps reach none of the handlers connected below.
    co_await Engine::WaitForSeconds(AnimationDuration);
    SubscribeCloseButtons();
    SubscribePieceButtons();
}

void EquipmentPieceDetail::UnsubscribeButtons() {
    UnsubscribeCloseButtons();
    UnsubscribePieceButtons();
}

void EquipmentPieceDetail::SubscribePieceButtons() {
    UnsubscribePieceButtons();  // connected once, however often the window was shown
    if (auto* b = _equipButton.Get()) b->OnClicked.Add(this, &EquipmentPieceDetail::EquipButton_OnClick);
    if (auto* b = _unEquipButton.Get()) b->OnClicked.Add(this, &EquipmentPieceDetail::UnEquipButton_OnClick);
    if (auto* b = _levelUpButton.Get()) b->OnClicked.Add(this, &EquipmentPieceDetail::LevelUpButton_OnClick);
}

void EquipmentPieceDetail::UnsubscribePieceButtons() {
    // Each Remove must name the same object and method as its Add in SubscribePieceButtons; a
    // button added there needs its line here too.
    if (auto* b = _equipButton.Get()) b->OnClicked.Remove(this, &EquipmentPieceDetail::EquipButton_OnClick);
    if (auto* b = _unEquipButton.Get())
        b->OnClicked.Remove(this, &EquipmentPieceDetail::UnEquipButton_OnClick);
    if (auto* b = _levelUpButton.Get())
        b->OnClicked.Remove(this, &EquipmentPieceDetail::LevelUpButton_OnClick);
}

}  // namespace UI::MainMenu
