/*
 * Fills one equipment piece button from a piece instance and its catalogue entry, or shows it as
 * an empty slot. Initialize and Empty record what they set up in _shown and _empty, and OnEnable
 * reads both to restore that look when the button wakes. The two CanShow methods decide the badge
 * and the arrow from the stored piece and flags, so Initialize calls them after those are set.
 */
#include "UI/MainMenu/EquipmentPieceButton.h"

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "UI/MainMenu/ScreenParts.h"
#include "engine/core/Format.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::EquipmentPieceButton)

namespace UI::MainMenu {

using Application::Data::Currency::CurrencyDataManager;
using Application::Data::Equipment::EquipmentDataManager;

// The base call comes first because it enables the button; run last, it would undo the Disable of
// an empty slot. A reward has _shown false, so waking does not play Normal for it.
void EquipmentPieceButton::OnEnable() {
    InteractableButton::OnEnable();
    if (_shown)
        if (auto* a = _animator.Get()) a->Play(Normal);
    if (_empty) Disable();  // waking enabled it again
}

void EquipmentPieceButton::Initialize(Piece piece, bool animateClick, bool isInventoryPiece, bool isReward) {
    _shown = !isReward;
    _empty = false;
    if (!isReward)
        if (auto* a = _animator.Get()) a->SetTrigger(Normal);
    _equipmentPieceInstance = std::move(piece);
    _animateClick = animateClick;
    _isInventoryPiece = isInventoryPiece;
    auto* store = EquipmentDataManager::Instance().Get();
    _equipmentPieceData = store && _equipmentPieceInstance
                              ? store->GetEquipmentPieceData(_equipmentPieceInstance->Id)
                              : nullptr;
    // Without an entry, the method leaves before the texts, pictures and Enable, but the piece
    // itself stays stored and EquipmentPieceInstance returns it.
    if (!_equipmentPieceData) return;

    // Stored levels count from 0, so level 4 shows as "Lv.5".
    if (auto* t = _levelText.Get())
        t->SetText(Engine::Format("{0}{1}", Level, _equipmentPieceInstance->Level + 1));
    if (auto* i = _pieceIcon.Get()) i->SetSprite(_equipmentPieceData->Sprite());
    if (auto* i = _slotIcon.Get()) {
        size_t kind = size_t(_equipmentPieceData->EquipmentPieceType());
        if (kind < _equipmentTypeSprites.size()) i->SetSprite(_equipmentTypeSprites[kind]);
    }
    SetShown(_filledSlot, true);
    SetShown(_emptySlot, false);
    SetShown(_newPieceIndicator, CanShowNewItemIndicator());
    bool arrow = CanShowUpgradeArrow();
    SetShown(_upgradeArrow, arrow);
    if (arrow)
        if (auto* a = _upgradeArrowAnimator.Get()) a->Play(Idle, AnimationLayer, AnimationTime);
    Enable();
}

void EquipmentPieceButton::Empty() {
    _shown = true;
    _empty = true;
    if (auto* a = _animator.Get()) a->Play(Normal);
    SetShown(_filledSlot, false);
    SetShown(_emptySlot, true);
    SetShown(_upgradeArrow, false);
    SetShown(_newPieceIndicator, false);
    Disable();
}

bool EquipmentPieceButton::CanShowNewItemIndicator() const {
    if (!_isInventoryPiece || !_equipmentPieceInstance) return false;
    if (_equipmentPieceInstance->IsNew) return true;
    auto* store = EquipmentDataManager::Instance().Get();
    return store && _equipmentPieceData && store->IsSlotEmpty(_equipmentPieceData->EquipmentPieceType());
}

// Only slot buttons can pass. Level 28 is the last that may show the arrow, as 29 is the top. A
// cost missing for the level hides it too, and having exactly the cost is enough.
bool EquipmentPieceButton::CanShowUpgradeArrow() const {
    if (!_isSlot || !_equipmentPieceInstance || !_equipmentPieceData) return false;
    const int level = _equipmentPieceInstance->Level;
    if (level >= MaxEquipmentLevel - 1) return false;
    auto gold = AtLevel(_equipmentPieceData->GoldUpgradeCostPerLevel(), level);
    auto materials = AtLevel(_equipmentPieceData->MaterialUpgradeCostPerLevel(), level);
    auto* currency = CurrencyDataManager::Instance().Get();
    if (!gold || !materials || !currency) return false;
    return currency->CurrentGold() >= *gold &&
           currency->CurrentMaterials(_equipmentPieceData->EquipmentPieceType()) >= *materials;
}

const Engine::SpriteRef& EquipmentPieceButton::GetSprite() const {
    // The method returns a reference, so the fallback must outlive the call.
    static const Engine::SpriteRef none;
    auto* i = _pieceIcon.Get();
    return i ? i->sprite() : none;
}

}  // namespace UI::MainMenu
