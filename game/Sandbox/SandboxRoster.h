#pragma once
#include <vector>
#include "engine/core/Behaviour.h"

#include "Game/Unit/Enemy/Enemy.h"
#include "Game/Unit/Enemy/IPlaceHolderEnemyList.h"
#include "Game/Unit/IEnemyRoster.h"
#include "Game/Unit/IHeroRoster.h"

namespace Sandbox {

/// The combat test bed's stand-in for the hero and enemy managers: it lists the heroes enemies go for
/// and the enemies heroes aim at. Beside an enemy manager (which then answers for the enemies) its
/// enemies are the map's pre-placed ones, listed after the summoned.
class SandboxRoster : public Engine::Behaviour,
                      public Game::Unit::IHeroRoster,
                      public Game::Unit::IEnemyRoster,
                      public Game::Unit::Enemy::IPlaceHolderEnemyList {
    AQ_COMPONENT(SandboxRoster, Engine::Behaviour)
public:
    void Awake() override;
    void OnDestroy() override;

    void AddHero(Game::Unit::Unit* hero) { _heroes.emplace_back(hero); }
    void AddEnemy(Game::Unit::Enemy::Enemy* enemy);
    void Clear();

    int NumberOfHeroes() const override { return int(_heroes.size()); }
    Game::Unit::Unit* HeroUnit(int heroIndex) const override;
    /// The active, enabled enemies in the order they were added.
    void GetAllEnemies(std::vector<Game::Unit::Enemy::Enemy*>& out) const override;
    const std::vector<Engine::Ref<Game::Unit::Enemy::Enemy>>& Enemies() const { return _enemies; }
    const std::vector<Engine::Ref<Game::Unit::Enemy::Enemy>>& GetEnemyList() const override {
        return _enemies;
    }

private:
    std::vector<Engine::Ref<Game::Unit::Unit>> _heroes;
    std::vector<Engine::Ref<Game::Unit::Enemy::Enemy>> _enemies;
};

}  // namespace Sandbox
