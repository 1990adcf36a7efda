#pragma once
#include "Game/Collectible/XpItem.h"

namespace Game::Collectible {

/// An experience coin: pooled, its pickup counts for a coin step.
class CoinItem : public XpItem {
    AQ_COMPONENT(CoinItem, XpItem)
public:
    /// Deactivates the item and returns it to its pool.
    void DisableItem() override;
    void FlyToLayoutPosition() override { SendQuestIcon(Quest::StepType::Coin); }
    bool IsQuestItem() const override;

protected:
    void OnObtainedBy(Unit::Hero::HeroItemHolder& holder, Unit::Hero::Hero& hero) override;
};

}  // namespace Game::Collectible
