/*
 * Shows one kind of equipment material: an icon picked by type and the amount owned. Initialize
 * sets icon, amount and animator state; UpdateAmount can then change the number alone.
 */
#include "UI/MainMenu/EquipmentMaterial.h"

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "engine/core/Format.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::EquipmentMaterial)

namespace UI::MainMenu {

using Application::Data::Currency::CurrencyDataManager;
using Application::Data::Equipment::EquipmentPieceType;

void EquipmentMaterial::OnEnable() {
    // Plays the state chosen by Initialize again whenever the object is switched on; a state of 0
    // plays nothing.
    if (_state != 0)
        if (auto* a = _animator.Get()) a->Play(_state);
}

void EquipmentMaterial::Initialize(EquipmentPieceType type, bool isReward) {
    _state = isReward ? Hidden : Normal;
    if (auto* a = _animator.Get()) a->Play(_state);
    // The type is the index into the sprite list; one beyond its end keeps the current icon.
    if (auto* i = _equipmentPieceTypeIcon.Get(); i && size_t(type) < _equipmentTypeSprites.size())
        i->SetSprite(_equipmentTypeSprites[size_t(type)]);
    auto* currency = CurrencyDataManager::Instance().Get();
    UpdateAmount(currency ? currency->CurrentMaterials(type) : 0);
}

void EquipmentMaterial::UpdateAmount(int amount) {
    if (auto* t = _materialAmountText.Get()) t->SetText(Engine::Format("{0} {1}", Times, amount));
}

const Engine::SpriteRef& EquipmentMaterial::GetSprite() const {
    // Static, so the returned reference stays valid when there is no icon to take a sprite from.
    static const Engine::SpriteRef none;
    auto* i = _equipmentPieceTypeIcon.Get();
    return i ? i->sprite() : none;
}

}  // namespace UI::MainMenu
