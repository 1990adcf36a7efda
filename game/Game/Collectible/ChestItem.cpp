/*
 * Adds ownership and a key requirement to the XP item's pickup rules, and decides when taking the
 * chest counts for the player's quest. The owner test lives in CanItemBeMagnetized, and
 * CanItemBeObtained combines it with the base check, so pulling and picking up cannot disagree
 * about who may have the chest.
 */
#include "Game/Collectible/ChestItem.h"

#include "Application/Sound/SoundManager.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Unit/Hero/Hero.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Collectible::ChestItem)

namespace Game::Collectible {

// Until this overload runs the owner index is 0, the player's, so a chest meant for another hero
// must not be set up through the inherited Initialize alone.
void ChestItem::Initialize(int heroIndex) {
    XpItem::Initialize();
    _heroIndex = heroIndex;
}

bool ChestItem::CanItemBeObtained(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder) {
    return XpItem::CanItemBeObtained(collider, holder) && CanItemBeMagnetized(collider, holder);
}

bool ChestItem::CanItemBeMagnetized(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder) {
    Unit::Hero::Hero* hero = HeroOf(collider);
    // A collider without a hero or a missing holder is refused. The key is asked for on each call,
    // so the chest opens up as soon as its owner gains one.
    return hero && hero->HeroIndex() == _heroIndex && holder && holder->HasKey();
}

bool ChestItem::IsQuestItem() const {
    auto* quests = Quest::QuestManager::Instance();
    if (!quests) return false;
    if (quests->IsCollectChestQuestStepEnabled(0)) return true;
    // Without this the chest, taken while the key's icon still flies, would be gone for good with
    // nothing counted, and the quest could no longer be finished.
    auto* heroes = Unit::Hero::HeroManager::Instance();
    Unit::Hero::Hero* player = heroes ? heroes->GetHero(0) : nullptr;
    // Both halves are needed: the key step alone would also be true before the key has been picked
    // up.
    return quests->IsCollectKeyQuestStepEnabled(0) && player && player->itemHolder() &&
           player->itemHolder()->HasKey();
}

// The chest is credited to whichever hero took it, but the sound plays for the player alone.
void ChestItem::OnObtainedBy(Unit::Hero::HeroItemHolder& holder, Unit::Hero::Hero& hero) {
    holder.GainChest();
    if (hero.HeroIndex() == 0)
        if (auto* sounds = Application::Sound::SoundManager::Instance().Get())
            sounds->PlayQuestChestCollectedSound();
}

}  // namespace Game::Collectible
