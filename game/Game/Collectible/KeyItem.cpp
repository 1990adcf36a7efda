/*
 * Ties a key to one hero: the pull and the pickup both compare the touching hero's index with the
 * stored owner, while the base item runs the pickup steps themselves.
 */
#include "Game/Collectible/KeyItem.h"

#include "Application/Sound/SoundManager.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Unit/Hero/Hero.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Collectible::KeyItem)

namespace Game::Collectible {

void KeyItem::Initialize(int heroIndex) {
    XpItem::Initialize();
    _heroIndex = heroIndex;
}

bool KeyItem::CanItemBeObtained(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder) {
    // The base check comes first because it also remembers the experience counter that the pickup
    // pays.
    if (!XpItem::CanItemBeObtained(collider, holder)) return false;
    Unit::Hero::Hero* hero = HeroOf(collider);
    return hero && hero->HeroIndex() == _heroIndex;
}

bool KeyItem::CanItemBeMagnetized(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder) {
    Unit::Hero::Hero* hero = HeroOf(collider);
    // A hero that already has a key no longer pulls this one, yet its body can still pick it up.
    return hero && hero->HeroIndex() == _heroIndex && holder && !holder->HasKey();
}

bool KeyItem::IsQuestItem() const {
    auto* quests = Quest::QuestManager::Instance();
    return quests && quests->IsCollectKeyQuestStepEnabled(0);
}

void KeyItem::OnObtainedBy(Unit::Hero::HeroItemHolder& holder, Unit::Hero::Hero& hero) {
    holder.GainKey();
    if (hero.HeroIndex() == 0)
        if (auto* sounds = Application::Sound::SoundManager::Instance().Get())
            sounds->PlayQuestKeyCollectedSound();
}

}  // namespace Game::Collectible
