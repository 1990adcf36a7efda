#pragma once
#include "Game/Unit/Enemy/Enemy.h"
#include "Game/Unit/Unit.h"
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"

namespace Game::Unit::Enemy {

/// A task that moves an enemy with its navigation-mesh agent (or holds it still); each tick returns
/// Move(). The enemy is the Enemy component on the tree's object.
class EnemyMovement : public Engine::Action {
    AQ_TASK(EnemyMovement, Engine::Action)
public:
    Engine::TaskStatus OnUpdate() override { return Move(); }
    virtual Engine::TaskStatus Move() = 0;

protected:
    Enemy* enemy() const { return GetComponent<Enemy>(); }
    /// The enemy's agent (nullptr without one).
    Engine::NavMeshAgent* Agent() const { return _enemyAgent.Get(); }
    void TakeAgent() { _enemyAgent = GetComponent<Engine::NavMeshAgent>(); }
    /// The agent on exactly while `on`.
    void SetAgentEnabled(bool on) const {
        if (auto* agent = _enemyAgent.Get(); agent && agent->enabled() != on) agent->SetEnabled(on);
    }

    Engine::Ref<Engine::NavMeshAgent> _enemyAgent;
};

/// The hero unit on `target`'s object (a hero is the only unit enemies target), or nullptr.
inline Unit* HeroOf(Engine::Transform* target) {
    return target ? target->gameObject()->GetComponent<Unit>() : nullptr;
}

}  // namespace Game::Unit::Enemy
