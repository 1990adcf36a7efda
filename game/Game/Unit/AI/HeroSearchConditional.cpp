/*
 * Passes an enemy's current target on to its behaviour tree by copying it from the Enemy component
 * into a shared variable.
 */
#include "Game/Unit/AI/HeroSearchConditional.h"

#include "Game/Unit/Enemy/Enemy.h"
#include "engine/behaviour/TaskRegistry.h"

AQ_REGISTER_TASK(Game::Unit::AI::HeroSearchConditional)

namespace Game::Unit::AI {

Engine::TaskStatus HeroSearchConditional::OnUpdate() {
    auto* enemy = GetComponent<Enemy::Enemy>();
    Engine::Transform* target = enemy ? enemy->TargetTransform() : nullptr;
    // Returns before the write, so _target keeps its earlier value on Failure.
    if (!target) return Engine::TaskStatus::Failure;
    _target = Engine::Ref<Engine::Transform>(target);
    return Engine::TaskStatus::Success;
}

}  // namespace Game::Unit::AI
