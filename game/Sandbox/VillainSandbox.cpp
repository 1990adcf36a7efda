/*
 * Drives the enemies' side of the test bed. Start hands the roster's first hero to the enemy
 * manager and then swaps the map's enemy placeholders for live enemies taken from the placeholder
 * manager. Update counts down to StartVillain, which runs once and can also be called from
 * outside.
 */
#include "Sandbox/VillainSandbox.h"

#include "Application/Utils/SceneService.h"
#include "Game/Map/PlaceHolders/Enemies/BatEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/CrabEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/CrocodileEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/MushroomEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/SlimeEnemyPlaceHolder.h"
#include "Game/Unit/IHeroRoster.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Sandbox::VillainSandbox)

namespace Sandbox {

namespace Holders = Game::Map::PlaceHolders::Enemies;
using Game::Unit::Enemy::PlaceHolderEnemyManager;

void VillainSandbox::Start() {
    // The player's hero: hero 0 of the scene's roster (the hero manager's).
    auto* heroes = Application::Utils::SceneService<Game::Unit::IHeroRoster>::Get();
    Game::Unit::Unit* hero = heroes ? heroes->HeroUnit(0) : nullptr;
    if (auto* enemies = _enemyManager.Get()) enemies->Initialize(hero);
    if (auto* placed = _placeHolderEnemyManager.Get()) {
        placed->Initialize();
        PlacePreplacedEnemies();
    }
}

// Walks the scene's holders of one type and takes one enemy for each through the given manager
// method. The manager is used unchecked, so it must resolve before the call, as Start makes sure.
template <class THolder>
void VillainSandbox::Place(Game::Unit::Enemy::Enemy* (PlaceHolderEnemyManager::*take)()) {
    PlaceHolderEnemyManager* placed = _placeHolderEnemyManager.Get();
    for (THolder* holder : Engine::FindObjectsOfType<THolder>()) {
        Game::Unit::Enemy::Enemy* enemy = (placed->*take)();
        // When the manager has no enemy to give, the holder stays active and the loop goes on with
        // the next one.
        if (!enemy) continue;
        if (auto* roster = _roster.Get()) roster->AddEnemy(enemy);
        // The enemy gets its position and target while it is still to be activated, so it does not
        // show up or act from its old place.
        enemy->UpdatePositionInNavmesh(holder->transform()->position());
        enemy->SetTarget();
        enemy->gameObject()->SetActive(true);
        enemy->Appear();
        enemy->EnableActions();
        holder->gameObject()->SetActive(false);
    }
}

void VillainSandbox::PlacePreplacedEnemies() {
    Place<Holders::SlimeEnemyPlaceHolder>(&PlaceHolderEnemyManager::GetSlimeEnemy);
    Place<Holders::MushroomEnemyPlaceHolder>(&PlaceHolderEnemyManager::GetMushroomEnemy);
    Place<Holders::BatEnemyPlaceHolder>(&PlaceHolderEnemyManager::GetBatEnemy);
    Place<Holders::CrocodileEnemyPlaceHolder>(&PlaceHolderEnemyManager::GetCrocodileEnemy);
    Place<Holders::CrabEnemyPlaceHolder>(&PlaceHolderEnemyManager::GetCrabEnemy);
}

void VillainSandbox::StartVillain() {
    // Update and outside callers can both get here; the flag keeps the slots, the villain and its
    // AI from being started twice.
    if (_villainStarted) return;
    _villainStarted = true;
    if (auto* enemies = _enemyManager.Get()) enemies->StartFillingSlots();
    if (auto* villain = _villain.Get()) villain->Initialize();
    if (auto* ai = _villainAI.Get()) ai->EnableAI();
    Engine::Log::Info("{0}: the villain is summoning", gameObject()->DebugName());
}

void VillainSandbox::Update() {
    if (_villainStarted) return;
    _time += Engine::Time::deltaTime();
    // With a delay of 2 and frames of 0.5 s, the fourth Update reaches 2.0 and starts the villain.
    if (_time >= _villainStartDelay || Engine::Keyboard::GetKeyDown(Engine::KeyCode::V)) StartVillain();
}

}  // namespace Sandbox
