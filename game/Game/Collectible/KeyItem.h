#pragma once
#include "Game/Collectible/XpItem.h"

namespace Game::Collectible {

/// A hero's own key: only that hero can pull it (while it holds no key) or pick it up. Not pooled; it
/// stays inactive once taken.
class KeyItem : public XpItem {
    AQ_COMPONENT(KeyItem, XpItem)
public:
    using XpItem::Initialize;
    /// The base set-up, then the owner.
    void Initialize(int heroIndex);
    int HeroIndex() const { return _heroIndex; }

    bool CanItemBeObtained(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder) override;
    bool CanItemBeMagnetized(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder) override;
    void FlyToLayoutPosition() override { SendQuestIcon(Quest::StepType::Key); }
    bool IsQuestItem() const override;

protected:
    void OnObtainedBy(Unit::Hero::HeroItemHolder& holder, Unit::Hero::Hero& hero) override;

private:
    int _heroIndex = 0;
};

}  // namespace Game::Collectible
