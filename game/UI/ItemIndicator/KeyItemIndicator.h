#pragma once
#include "UI/ItemIndicator/ItemIndicator.h"

namespace UI::ItemIndicator {

/// Points at the player's key (the item manager's).
class KeyItemIndicator : public ItemIndicator {
    AQ_COMPONENT(KeyItemIndicator, ItemIndicator)
public:
    Engine::GameObject* Item() const override;
};

}  // namespace UI::ItemIndicator
