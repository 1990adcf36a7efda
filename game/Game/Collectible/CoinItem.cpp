/*
 * Gives the XP item its coin behaviour: the pickup is credited to the holder, and disabling the
 * item sends it back to its pool for reuse.
 */
#include "Game/Collectible/CoinItem.h"

#include "Game/Quest/QuestManager.h"
#include "Game/Unit/Hero/HeroItemHolder.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Collectible::CoinItem)

namespace Game::Collectible {

void CoinItem::DisableItem() {
    DeactivateIntoPool();
}

bool CoinItem::IsQuestItem() const {
    auto* quests = Quest::QuestManager::Instance();
    // Without a quest manager the coin is simply not a quest item; index 0 is the player.
    return quests && quests->IsCollectCoinsQuestStepEnabled(0);
}

void CoinItem::OnObtainedBy(Unit::Hero::HeroItemHolder& holder, Unit::Hero::Hero& /*hero*/) {
    holder.GainCoin();
}

}  // namespace Game::Collectible
