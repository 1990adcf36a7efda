/*
 * Publishes one component as the scene's hero list, enemy list and pre-placed enemy list through
 * the scene services. Set-up code fills it with AddHero and AddEnemy, and combat code reads it
 * through the interfaces. Entries leave the lists only through Clear, so a reader has to cope with
 * one that no longer resolves.
 */
#include "Sandbox/SandboxRoster.h"

#include <algorithm>

#include "Application/Utils/SceneService.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Sandbox::SandboxRoster)

namespace Sandbox {

using Application::Utils::SceneService;

void SandboxRoster::Awake() {
    SceneService<Game::Unit::IHeroRoster>::Set(this);
    // An enemy manager of the scene answers for the enemies, whichever of the two wakes first.
    if (!SceneService<Game::Unit::IEnemyRoster>::Get()) SceneService<Game::Unit::IEnemyRoster>::Set(this);
    SceneService<Game::Unit::Enemy::IPlaceHolderEnemyList>::Set(this);
}

void SandboxRoster::OnDestroy() {
    SceneService<Game::Unit::IHeroRoster>::Clear(this);
    SceneService<Game::Unit::IEnemyRoster>::Clear(this);
    SceneService<Game::Unit::Enemy::IPlaceHolderEnemyList>::Clear(this);
}

void SandboxRoster::AddEnemy(Game::Unit::Enemy::Enemy* enemy) {
    if (std::find(_enemies.begin(), _enemies.end(), enemy) == _enemies.end()) _enemies.emplace_back(enemy);
}

void SandboxRoster::Clear() {
    _heroes.clear();
    _enemies.clear();
}

Game::Unit::Unit* SandboxRoster::HeroUnit(int heroIndex) const {
    // A hero whose Ref no longer resolves keeps its index and is still counted by NumberOfHeroes,
    // so callers must check the result even for an index in range.
    return heroIndex >= 0 && size_t(heroIndex) < _heroes.size() ? _heroes[size_t(heroIndex)].Get() : nullptr;
}

void SandboxRoster::GetAllEnemies(std::vector<Game::Unit::Enemy::Enemy*>& out) const {
    out.clear();
    for (auto& ref : _enemies) {
        Game::Unit::Enemy::Enemy* enemy = ref.Get();
        if (enemy && enemy->gameObject()->activeInHierarchy() && enemy->enabled()) out.push_back(enemy);
    }
}

}  // namespace Sandbox
