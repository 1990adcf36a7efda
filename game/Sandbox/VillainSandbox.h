#pragma once
#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/Enemy/PlaceHolderEnemyManager.h"
#include "Game/Unit/Villain/Villain.h"
#include "Game/Unit/Villain/VillainAI.h"
#include "Sandbox/SandboxRoster.h"
#include "engine/core/Behaviour.h"

namespace Sandbox {

/// Plays the match controller's part for the villain in the test bed: it sets the enemy manager up
/// with the player's hero (hero 0 of the roster), puts a pre-placed enemy on every enemy placeholder and lets
/// them act, and starts the villain (its slots, its experience and its AI) after a delay, or at once on the V
/// key.
class VillainSandbox : public Engine::Behaviour {
    AQ_COMPONENT(VillainSandbox, Engine::Behaviour)
    Engine::Ref<Game::Unit::Enemy::EnemyManager> _enemyManager;
    Engine::Ref<Game::Unit::Enemy::PlaceHolderEnemyManager> _placeHolderEnemyManager;
    Engine::Ref<Game::Unit::Villain::Villain> _villain;
    Engine::Ref<Game::Unit::Villain::VillainAI> _villainAI;
    Engine::Ref<SandboxRoster> _roster;  ///< lists the pre-placed enemies for the heroes' searches
    float _villainStartDelay =
        2;  ///< seconds from the start to the villain's first move; V starts it at once
    AQ_FIELDS(_enemyManager, _placeHolderEnemyManager, _villain, _villainAI, _roster, _villainStartDelay)

public:
    void Start() override;
    void Update() override;

    /// The match's start for the villain: slots filling, villain initialised, AI on.
    void StartVillain();
    bool IsVillainStarted() const { return _villainStarted; }

private:
    void PlacePreplacedEnemies();
    template <class THolder>
    void Place(Game::Unit::Enemy::Enemy* (Game::Unit::Enemy::PlaceHolderEnemyManager::*take)());

    float _time = 0;
    bool _villainStarted = false;
};

}  // namespace Sandbox
