#pragma once
#include <memory>

#include "Application/Data/Unit/Enemy/EnemyData.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "engine/serialize/Template.h"

namespace Game::Unit::Enemy {

/// The pools of the enemies a map's author placed: one per kind, exactly as large as the number of
/// that kind's active placeholders in the loaded scenes, filled with enemies set up once, when made, at
/// level index 1. Nothing subscribes to their events, so they pay the villain nothing and the enemy
/// manager does not relay their deaths.
class PlaceHolderEnemyManager : public Engine::Behaviour {
    AQ_COMPONENT(PlaceHolderEnemyManager, Engine::Behaviour)
    Engine::Ref<Engine::Transform> _enemyHolder;  ///< parent of the enemies made here
    Engine::TemplateRef _slimeEnemy, _mushroomEnemy, _batEnemy, _crocodileEnemy, _crabEnemy;
    /// The ranged kinds' data must be their own classes (checked when the scene is read).
    std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> _slimeEnemyData, _mushroomEnemyData,
        _batEnemyData, _crocodileEnemyData, _crabEnemyData;
    AQ_FIELDS(_enemyHolder, _slimeEnemy, _mushroomEnemy, _batEnemy, _crocodileEnemy, _crabEnemy,
              _slimeEnemyData, _mushroomEnemyData, _batEnemyData, _crocodileEnemyData, _crabEnemyData)

public:
    using EnemyPool = Engine::ObjectPool<Enemy>;
    static constexpr int StartingEnemyLevel = Application::Data::Unit::Enemy::EnemyData::StartingEnemyLevel;
    static constexpr int MaxPoolSize = 10000;

    static PlaceHolderEnemyManager* Instance() { return instance_.Get(); }

    void Awake() override;
    /// Checks that each kind's data is the class its enemy reads; a wrong one is logged with the field.
    void OnAfterDeserialize() override;

    /// Builds and fills the five pools (slime, mushroom, bat, crocodile, crab).
    void Initialize();
    /// One enemy of the kind, inactive and already set up; nullptr when the pool cannot make one.
    Enemy* GetSlimeEnemy() { return Take(_slimeEnemyPool); }
    Enemy* GetMushroomEnemy() { return Take(_mushroomEnemyPool); }
    Enemy* GetBatEnemy() { return Take(_batEnemyPool); }
    Enemy* GetCrocodileEnemy() { return Take(_crocodileEnemyPool); }
    Enemy* GetCrabEnemy() { return Take(_crabEnemyPool); }

    const EnemyPool* SlimeEnemyPool() const { return _slimeEnemyPool.get(); }
    const EnemyPool* MushroomEnemyPool() const { return _mushroomEnemyPool.get(); }
    const EnemyPool* BatEnemyPool() const { return _batEnemyPool.get(); }
    const EnemyPool* CrocodileEnemyPool() const { return _crocodileEnemyPool.get(); }
    const EnemyPool* CrabEnemyPool() const { return _crabEnemyPool.get(); }

private:
    using Data = std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData>;
    std::shared_ptr<EnemyPool> CreateEnemyPool(const Engine::TemplateRef& prefab, const Data& data,
                                               int numberOfEnemies);
    static void FillEnemyPool(EnemyPool& pool, int numberOfEnemies);
    Enemy* CreatePooledEnemy(const Engine::TemplateRef& prefab, const Data& data,
                             const std::shared_ptr<EnemyPool>& pool);
    static Enemy* Take(const std::shared_ptr<EnemyPool>& pool) { return pool ? pool->Get() : nullptr; }

    std::shared_ptr<EnemyPool> _slimeEnemyPool, _mushroomEnemyPool, _batEnemyPool, _crocodileEnemyPool,
        _crabEnemyPool;
    static inline Engine::Ref<PlaceHolderEnemyManager> instance_;
};

}  // namespace Game::Unit::Enemy
