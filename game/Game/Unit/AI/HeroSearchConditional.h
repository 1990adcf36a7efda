#pragma once
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"
#include "engine/core/Transform.h"

namespace Game::Unit::AI {

/// Success while the enemy has a target (its last search found a hero), which it writes to `_target`;
/// Failure before its first successful search.
class HeroSearchConditional : public Engine::Conditional {
    AQ_TASK(HeroSearchConditional, Engine::Conditional)
    Engine::Shared<Engine::Ref<Engine::Transform>> _target;
    AQ_FIELDS(_target)

public:
    Engine::TaskStatus OnUpdate() override;
};

}  // namespace Game::Unit::AI
