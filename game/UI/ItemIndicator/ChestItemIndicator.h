#pragma once
#include "UI/ItemIndicator/ItemIndicator.h"

namespace UI::ItemIndicator {

/// Points at the player's chest (the item manager's).
class ChestItemIndicator : public ItemIndicator {
    AQ_COMPONENT(ChestItemIndicator, ItemIndicator)
public:
    Engine::GameObject* Item() const override;
};

}  // namespace UI::ItemIndicator
