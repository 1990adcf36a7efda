#pragma once
#include "Game/Collectible/XpItem.h"

namespace Game::Collectible {

/// A hero's own chest: only that hero can pull or pick it up, and only while it holds its key. Not
/// pooled; it stays inactive once taken.
class ChestItem : public XpItem {
    AQ_COMPONENT(ChestItem, XpItem)
public:
    using XpItem::Initialize;
    /// The base set-up, then the owner.
    void Initialize(int heroIndex);
    int HeroIndex() const { return _heroIndex; }
    void UnlockChest() {}

    bool CanItemBeObtained(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder) override;
    bool CanItemBeMagnetized(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder) override;
    void FlyToLayoutPosition() override { SendQuestIcon(Quest::StepType::Chest); }
    /// The player is on its chest step, or still on its key step with the key in hand (the key's icon
    /// has not landed yet; the chest's icon, sent after it, lands after it).
    bool IsQuestItem() const override;

protected:
    void OnObtainedBy(Unit::Hero::HeroItemHolder& holder, Unit::Hero::Hero& hero) override;

private:
    int _heroIndex = 0;
};

}  // namespace Game::Collectible
