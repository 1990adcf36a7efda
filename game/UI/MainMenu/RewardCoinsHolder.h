#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Text.h"

namespace UI::MainMenu {

/// The small coin-amount label of the rewards panel ("x120").
class RewardCoinsHolder : public Engine::Behaviour {
    AQ_COMPONENT(RewardCoinsHolder, Engine::Behaviour)
    Engine::Ref<Engine::Text> _levelText;
    AQ_FIELDS(_levelText)

public:
    static constexpr const char* AmountMark = "x";

    void Initialize(int amount);
};

}  // namespace UI::MainMenu
