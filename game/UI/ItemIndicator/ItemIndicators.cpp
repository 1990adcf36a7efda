// Registration of the indicators and the items they follow.
#include "Game/Collectible/ItemManager.h"
#include "UI/ItemIndicator/ChestItemIndicator.h"
#include "UI/ItemIndicator/KeyItemIndicator.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::ItemIndicator::KeyItemIndicator)
AQ_REGISTER_COMPONENT(UI::ItemIndicator::ChestItemIndicator)

namespace UI::ItemIndicator {

// Looks the key up afresh on each call, so a change of key is followed at once. Without a manager
// or a key it returns null, and the indicator skips its refresh.
Engine::GameObject* KeyItemIndicator::Item() const {
    auto* items = Game::Collectible::ItemManager::Instance();
    auto* key = items ? items->KeyItem() : nullptr;
    return key ? key->gameObject() : nullptr;
}

// Works as the key's lookup does, with the chest as the followed item.
Engine::GameObject* ChestItemIndicator::Item() const {
    auto* items = Game::Collectible::ItemManager::Instance();
    auto* chest = items ? items->ChestItem() : nullptr;
    return chest ? chest->gameObject() : nullptr;
}

}  // namespace UI::ItemIndicator
