/*
 * Adds three things to the base item: a list of the enabled souls, a return to the pool when the
 * item is put away, and a soul credited to the holder on pickup.
 */
#include "Game/Collectible/SoulItem.h"

#include "Game/Quest/QuestManager.h"
#include "Game/Unit/Hero/HeroItemHolder.h"
#include "engine/core/EnabledList.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Collectible::SoulItem)

namespace Game::Collectible {

void SoulItem::OnEnable() {
    XpItem::OnEnable();
    Engine::EnabledList<SoulItem>::Add(this);
}

void SoulItem::OnDisable() {
    Engine::EnabledList<SoulItem>::Remove(this);
    XpItem::OnDisable();
}

const std::vector<SoulItem*>& SoulItem::All() {
    return Engine::EnabledList<SoulItem>::Items();
}

void SoulItem::DisableItem() {
    // Replaces the base's plain deactivation, so a pickup and GainXp both give the soul back.
    DeactivateIntoPool();
}

bool SoulItem::IsQuestItem() const {
    auto* quests = Quest::QuestManager::Instance();
    return quests && quests->IsCollectSoulsQuestStepEnabled(0);
}

void SoulItem::OnObtainedBy(Unit::Hero::HeroItemHolder& holder, Unit::Hero::Hero& /*hero*/) {
    holder.GainSoul();
}

}  // namespace Game::Collectible
