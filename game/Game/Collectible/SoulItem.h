#pragma once
#include <vector>

#include "Game/Collectible/XpItem.h"

namespace Game::Collectible {

/// A soul an enemy leaves: pooled, its experience counts as souls and its pickup for a soul step. The
/// souls in play are listed (in the order they came out), so computer heroes find them without walking
/// the scenes.
class SoulItem : public XpItem {
    AQ_COMPONENT(SoulItem, XpItem)
public:
    void OnEnable() override;
    void OnDisable() override;
    /// The enabled souls on active objects.
    static const std::vector<SoulItem*>& All();

    /// Deactivates the item and returns it to its pool.
    void DisableItem() override;
    void FlyToLayoutPosition() override { SendQuestIcon(Quest::StepType::Soul); }
    bool IsQuestItem() const override;

protected:
    void OnObtainedBy(Unit::Hero::HeroItemHolder& holder, Unit::Hero::Hero& hero) override;
    bool GivesSoulXp() const override { return true; }
};

}  // namespace Game::Collectible
