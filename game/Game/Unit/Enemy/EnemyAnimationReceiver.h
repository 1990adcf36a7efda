#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Enemy {

/// On an enemy's model: relays the model's animation events (the end of the appear animation, the point
/// of the die animation where the enemy has vanished) to the enemy.
class EnemyAnimationReceiver : public Engine::Behaviour {
    AQ_COMPONENT(EnemyAnimationReceiver, Engine::Behaviour)
    AQ_METHODS(OnAppeared, OnHidden)

public:
    Engine::Event<> OnEnemyAppeared;
    Engine::Event<> OnEnemyHidden;

    void OnAppeared() {
        if (OnEnemyAppeared.HasListeners()) OnEnemyAppeared.Invoke();
    }
    void OnHidden() {
        if (OnEnemyHidden.HasListeners()) OnEnemyHidden.Invoke();
    }
};

}  // namespace Game::Unit::Enemy
