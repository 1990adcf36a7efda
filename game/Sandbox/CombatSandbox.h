#pragma once
#include <memory>
#include <vector>
#include "engine/core/Behaviour.h"

#include "Application/Data/Unit/Enemy/EnemyData.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "Sandbox/HealthBarLink.h"
#include "Sandbox/SandboxRoster.h"

namespace Sandbox {

/// One enemy of the test bed: its kind, where it stands and, when it walks, the point it walks to and
/// back from.
struct SandboxSpawn {
    std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> Data;
    Engine::Vector3 Position{0.0f};
    Engine::Vector3 WalkTo{0.0f};
    bool Walks = false;
    AQ_RECORD(SandboxSpawn, Data, Position, WalkTo, Walks)
};

/// The combat test bed: it sets the projectile pools up, brings in enemies of every kind from pools of
/// their templates, walks the walking ones back and forth with their agents, tells the ranged ones to
/// fire at a fixed interval, shows a hit-point bar over each, and brings a killed enemy back after a
/// while. The enemies' own behaviour trees are taken off them.
class CombatSandbox : public Engine::Behaviour {
    AQ_COMPONENT(CombatSandbox, Engine::Behaviour)
    std::vector<SandboxSpawn> _spawns;
    Engine::Ref<SandboxRoster> _roster;
    Engine::Ref<Engine::Transform> _enemyHolder;  ///< parent of every enemy
    Engine::TemplateRef _enemyBar;                ///< a bar with a HealthBarLink, put over every enemy
    Engine::Vector3 _barOffset{0, 1.6f, 0};       ///< where the bar sits above an enemy's feet
    int _enemyLevel = 0;                          ///< level index of every enemy
    float _respawnTime = 2.5f;                    ///< seconds from a death to the next enemy there
    float _rangedShotInterval = 2.5f;             ///< seconds between two shots of a ranged enemy; 0 = never
    float _walkRefreshTime = 0.5f;                ///< seconds between two walk orders
    AQ_FIELDS(_spawns, _roster, _enemyHolder, _enemyBar, _barOffset, _enemyLevel, _respawnTime,
              _rangedShotInterval, _walkRefreshTime)

public:
    void Start() override;
    void Update() override;

    /// Brings in the enemy of spawn `index` now; nullptr when its kind has no template.
    Game::Unit::Enemy::Enemy* Spawn(size_t index);
    /// Every ranged enemy that lives fires one volley now (the crab along its line to the target).
    void FireRangedEnemies();
    /// The enemy standing at spawn `index`, if any.
    Game::Unit::Enemy::Enemy* EnemyAt(size_t index) const;
    size_t SpawnCount() const { return _spawns.size(); }
    void AddSpawn(SandboxSpawn spawn) { _spawns.push_back(std::move(spawn)); }
    void SetRangedShotInterval(float seconds) { _rangedShotInterval = seconds; }

private:
    struct Slot {
        Engine::Ref<Game::Unit::Enemy::Enemy> enemy;
        double respawnAt = -1;  ///< scaled time; negative while none is due
        bool towardWalkTo = true;
        float walkTimer = 0;
        float shotTimer = 0;
    };
    using Pool = Engine::ObjectPool<Game::Unit::Enemy::Enemy>;
    std::shared_ptr<Pool> PoolFor(const Engine::TemplateRef& prefab);
    Game::Unit::Enemy::Enemy* Create(const Engine::TemplateRef& prefab, const std::shared_ptr<Pool>& pool);
    void Enemy_OnEnemyDead(const Game::Unit::Enemy::Enemy::OnEnemyDeadArgs& args);
    void Walk(size_t index, Slot& slot, float dt);
    void Fire(Game::Unit::Enemy::Enemy* enemy);

    std::vector<Slot> _slots;
    std::vector<std::pair<const Engine::Template*, std::shared_ptr<Pool>>> _pools;
};

}  // namespace Sandbox
