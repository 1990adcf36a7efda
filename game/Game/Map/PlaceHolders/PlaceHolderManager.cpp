/*
 * Turns the map's markers into heroes, coins and enemies, and keeps the key and chest spots until
 * an item is asked for. ReplacePlaceHolders seats the heroes through the HeroManager, whose count
 * then sizes the tables that CreateItem, KeyItem and ChestItem use. ReplaceEnemiesPlaceHolders
 * takes enemies from the pools and records them in _placeHolderEnemies, the list that the appear,
 * enable, disable and start methods walk. Other code reaches this object through Instance or
 * through the two interfaces set in Awake.
 */
#include "Game/Map/PlaceHolders/PlaceHolderManager.h"

#include "Application/Utils/SceneService.h"
#include "Application/Utils/TemplateInstances.h"
#include "Game/Collectible/ItemManager.h"
#include "Game/Map/PlaceHolders/Collectibles/ChestPlaceHolder.h"
#include "Game/Map/PlaceHolders/Collectibles/KeyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Collectibles/XpItemPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/BatEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/CrabEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/CrocodileEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/MushroomEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/SlimeEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/MapValidation.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Unit/Enemy/PlaceHolderEnemyManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Map::PlaceHolders::PlaceHolderManager)

namespace Game::Map::PlaceHolders {

using Application::Utils::SceneService;
using Unit::Enemy::Enemy;
using Unit::Hero::Hero;
using Unit::Hero::HeroColor;
using Unit::Hero::HeroManager;

// Puts this object forward under both interfaces, so that callers can ask for keys, chests or the
// enemy list without knowing this class. OnDestroy withdraws both.
void PlaceHolderManager::Awake() {
    instance_ = this;
    _placeHolderEnemies.clear();
    SceneService<IKeyChestSpawner>::Set(this);
    SceneService<Unit::Enemy::IPlaceHolderEnemyList>::Set(this);
}

void PlaceHolderManager::OnDestroy() {
    SceneService<IKeyChestSpawner>::Clear(this);
    SceneService<Unit::Enemy::IPlaceHolderEnemyList>::Clear(this);
}

// Validation comes first because it throws: on a broken map nothing has been spawned or switched
// off yet. The heroes come before the key and chest spots because the tables for those take their
// length from the hero manager's count.
void PlaceHolderManager::ReplacePlaceHolders(bool isTutorial) {
    MapValidation::Validate();
    SpawnHeroes(isTutorial);
    ReadKeyChestPlaceHolders();
    SpawnXpItems();
}

void PlaceHolderManager::ReplaceEnemiesPlaceHolders() {
    SpawnEnemies();
}

// Copies the template to the start point under _heroHolder and returns the Hero on it, or nullptr
// after logging what was missing. The colour and start slot stored on the hero are what CreateItem
// later reads to choose its key or chest template and its spot.
Hero* PlaceHolderManager::CreateHero(const Engine::TemplateRef& prefab,
                                     const Heroes::HeroStartPointPlaceHolder& start, HeroColor color) {
    if (!prefab) {
        Engine::Log::Error("{0}: no hero template for the start point {1}", gameObject()->DebugName(),
                           start.gameObject()->DebugName());
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(*prefab, start.transform()->position(),
                                                   Engine::Math::Identity(), _heroHolder.Get());
    Hero* hero = copy ? copy->GetComponent<Hero>() : nullptr;
    if (!hero) {
        Engine::Log::Error("{0}: the template {1} carries no Hero", gameObject()->DebugName(),
                           prefab->path());
        // A copy without a Hero is of no use to the caller and would otherwise stay in the scene.
        if (copy) Engine::Destroy(copy);
        return nullptr;
    }
    hero->SetColor(color);
    hero->SetHeroStartingPointIndex(start.GetPlaceHolderIndex());
    // The hero is handed over switched off, and nothing in this class switches it on again.
    copy->SetActive(false);
    return hero;
}

void PlaceHolderManager::SpawnHeroes(bool isTutorial) {
    _npcHeroInstances.clear();
    _heroStartPoints.clear();
    for (auto* start : Engine::FindObjectsOfType<Heroes::HeroStartPointPlaceHolder>())
        _heroStartPoints.emplace_back(start);
    // The draw picks a position in the list, not a slot number. With four start points and 2
    // drawn, the green hero goes to entry 2, while entries 0, 1 and 3 get blue, orange and yellow.
    const int drawn = Engine::Random::Range(0, int(_heroStartPoints.size()));
    std::vector<Hero*> npcs;
    for (size_t i = 0; i < _heroStartPoints.size(); ++i) {
        Heroes::HeroStartPointPlaceHolder* start = _heroStartPoints[i].Get();
        if (!start || !start->gameObject()->activeInHierarchy()) continue;
        if (int(i) == drawn) {
            if (Hero* hero = CreateHero(_heroGreen, *start, HeroColor::Green)) _playerHeroInstance = hero;
        } else {
            // Counts the NPC heroes made so far, not the start points passed. If the blue hero
            // cannot be made, n stays 0 and the next start point tries blue again; from the third
            // NPC on the colour is yellow.
            const size_t n = npcs.size();
            const Engine::TemplateRef& prefab = n == 0   ? _npcHeroBlue
                                                : n == 1 ? _npcHeroOrange
                                                         : _npcHeroYellow;
            const HeroColor color = n == 0 ? HeroColor::Blue : n == 1 ? HeroColor::Orange : HeroColor::Yellow;
            if (Hero* hero = CreateHero(prefab, *start, color)) {
                npcs.push_back(hero);
                _npcHeroInstances.emplace_back(hero);
            }
        }
        // Used up even when no hero could be made, unlike coin and enemy spots, which stay on when
        // they get nothing.
        start->gameObject()->SetActive(false);
    }
    HeroManager* heroes = HeroManager::Instance();
    if (!heroes) {
        Engine::Log::Error("{0}: no hero manager to seat the heroes", gameObject()->DebugName());
        return;
    }
    heroes->Initialize(_playerHeroInstance.Get(), npcs, isTutorial);
}

// Clears the items of an earlier call and records where each slot's key and chest will lie.
// Without a hero manager the count is 0, so the tables are empty and every spot stays as it is. A
// slot without a spot keeps the origin.
void PlaceHolderManager::ReadKeyChestPlaceHolders() {
    HeroManager* heroes = HeroManager::Instance();
    // The clamp keeps a negative number from turning into a huge size_t.
    const size_t count = size_t(std::max(heroes ? heroes->NumberOfHeroes() : 0, 0));
    // All four tables have the same length but not the same index: the instances go by hero index,
    // the positions by start slot.
    _keyInstances.assign(count, nullptr);
    _chestInstances.assign(count, nullptr);
    _keyPotentialPositions.assign(count, Engine::Vector3(0.0f));
    _chestPotentialPositions.assign(count, Engine::Vector3(0.0f));
    auto read = [&](PlaceHolder* spot, std::vector<Engine::Vector3>& into) {
        const int slot = spot->GetPlaceHolderIndex();
        // A spot of no hero's slot is left alone; of two spots of a slot the later one counts.
        if (slot < 0 || slot >= int(count)) return;
        into[size_t(slot)] = spot->transform()->position();
        spot->gameObject()->SetActive(false);
    };
    for (auto* spot : Engine::FindObjectsOfType<Collectibles::KeyPlaceHolder>())
        read(spot, _keyPotentialPositions);
    for (auto* spot : Engine::FindObjectsOfType<Collectibles::ChestPlaceHolder>())
        read(spot, _chestPotentialPositions);
}

// Each coin is set up before it is switched on, and the amount is set after Initialize so that
// _coinXpAmount is the value written last. A spot is switched off only once it has its coin.
void PlaceHolderManager::SpawnXpItems() {
    _placeHolderCoins.clear();
    auto* items = Collectible::ItemManager::Instance();
    if (!items) {
        Engine::Log::Error("{0}: no item manager for the map's coins", gameObject()->DebugName());
        return;
    }
    for (auto* spot : Engine::FindObjectsOfType<Collectibles::XpItemPlaceHolder>()) {
        Collectible::XpItem* coin = items->SpawnXpItem(spot->transform()->position());
        if (!coin) continue;
        coin->Initialize();
        coin->SetXpAmount(_coinXpAmount);
        coin->gameObject()->SetActive(true);
        spot->gameObject()->SetActive(false);
        _placeHolderCoins.emplace_back(coin);
    }
}

// Makes the key or chest of one hero: the hero's colour chooses the template, its start slot the
// position, and its index the table entry. T and chest must agree, because T selects the instance
// table while chest selects the template and the positions.
template <class T>
T* PlaceHolderManager::CreateItem(int heroIndex, bool chest) {
    HeroManager* heroes = HeroManager::Instance();
    Hero* hero = heroes ? heroes->GetHero(heroIndex) : nullptr;
    auto& instances = [&]() -> auto& {
        if constexpr (std::is_same_v<T, Collectible::ChestItem>)
            return _chestInstances;
        else
            return _keyInstances;
    }
    ();
    if (!hero || heroIndex >= int(instances.size())) {
        Engine::Log::Warning("{0}: no hero {1} to give a {2}", gameObject()->DebugName(), heroIndex,
                             chest ? "chest" : "key");
        return nullptr;
    }
    const Engine::TemplateRef* prefab = nullptr;
    switch (hero->GetColor()) {
        case HeroColor::Blue:
            prefab = chest ? &_chestItemBlue : &_keyItemBlue;
            break;
        case HeroColor::Orange:
            prefab = chest ? &_chestItemOrange : &_keyItemOrange;
            break;
        case HeroColor::Yellow:
            prefab = chest ? &_chestItemYellow : &_keyItemYellow;
            break;
        // Green, the player's colour, and any colour without a case of its own use the green
        // template.
        default:
            prefab = chest ? &_chestItemGreen : &_keyItemGreen;
            break;
    }
    const auto& spots = chest ? _chestPotentialPositions : _keyPotentialPositions;
    // The spot follows the slot where the hero started, not its index: hero 0 seated at slot 2
    // gets its key at spots[2]. A slot outside the table falls back to the origin.
    const int slot = hero->GetHeroStartingPointIndex();
    const Engine::Vector3 at =
        slot >= 0 && slot < int(spots.size()) ? spots[size_t(slot)] : Engine::Vector3(0.0f);
    T* item = Application::Utils::TemplateInstances::Create<T>(*prefab, _questItemsHolder.Get(), *this);
    if (!item) return nullptr;
    // The item is placed and entered in the table before Initialize and before it is switched on,
    // so anything that looks it up from then on finds it at its final position.
    item->transform()->SetPositionAndRotation(at, Engine::Math::Identity());
    // An earlier one stays where it is; the hero's is the new one.
    instances[size_t(heroIndex)] = item;
    item->Initialize(heroIndex);
    item->gameObject()->SetActive(true);
    return item;
}

void PlaceHolderManager::SpawnKey(int heroIndex) {
    CreateItem<Collectible::KeyItem>(heroIndex, false);
}

void PlaceHolderManager::SpawnChest(int heroIndex) {
    CreateItem<Collectible::ChestItem>(heroIndex, true);
}

// The range test also covers a call before ReadKeyChestPlaceHolders, when the table is still
// empty. An entry is null until the hero's key is spawned.
Collectible::KeyItem* PlaceHolderManager::KeyItem(int heroIndex) const {
    if (heroIndex < 0 || heroIndex >= int(_keyInstances.size())) return nullptr;
    return _keyInstances[size_t(heroIndex)].Get();
}

Collectible::ChestItem* PlaceHolderManager::ChestItem(int heroIndex) const {
    if (heroIndex < 0 || heroIndex >= int(_chestInstances.size())) return nullptr;
    return _chestInstances[size_t(heroIndex)].Get();
}

void PlaceHolderManager::SpawnEnemies() {
    auto* pools = Unit::Enemy::PlaceHolderEnemyManager::Instance();
    if (!pools) {
        Engine::Log::Error("{0}: no pre-placed enemy manager for the map's enemies",
                           gameObject()->DebugName());
        return;
    }
    // Handles one kind of enemy: take fetches one from the matching pool for each spot. When it
    // gives none, the spot stays on and the next spot is still tried.
    auto place = [&](const auto& spots, auto take) {
        for (PlaceHolder* spot : spots) {
            Enemy* enemy = take();
            if (!enemy) continue;
            InitializePlaceHolderEnemy(enemy, spot->transform()->position());
            spot->gameObject()->SetActive(false);
        }
    };
    place(Engine::FindObjectsOfType<Enemies::SlimeEnemyPlaceHolder>(),
          [&] { return pools->GetSlimeEnemy(); });
    place(Engine::FindObjectsOfType<Enemies::MushroomEnemyPlaceHolder>(),
          [&] { return pools->GetMushroomEnemy(); });
    place(Engine::FindObjectsOfType<Enemies::BatEnemyPlaceHolder>(), [&] { return pools->GetBatEnemy(); });
    place(Engine::FindObjectsOfType<Enemies::CrocodileEnemyPlaceHolder>(),
          [&] { return pools->GetCrocodileEnemy(); });
    place(Engine::FindObjectsOfType<Enemies::CrabEnemyPlaceHolder>(), [&] { return pools->GetCrabEnemy(); });
    // Enemies shown at once have had their actions enabled by MakeEnemyAppear, so the pause has to
    // come after all of them are placed.
    DisablePlaceHolderEnemies();
}

// The enemy is recorded even when it is not shown yet, because MakePlaceHolderEnemiesAppear finds
// it through the list later. It appears at once unless a quest manager says that enemies spawn at
// the start of a step.
void PlaceHolderManager::InitializePlaceHolderEnemy(Enemy* enemy, const Engine::Vector3& position) {
    _placeHolderEnemies.emplace_back(enemy);
    enemy->UpdatePositionInNavmesh(position);
    enemy->SetTarget();
    const Quest::QuestManager* quests = Quest::QuestManager::Instance();
    if (!quests || !quests->SpawnEnemiesOnStepStart()) MakeEnemyAppear(enemy);
}

// Used for the first showing and by MakePlaceHolderEnemiesAppear, so an enemy that is already
// visible can pass through here again.
void PlaceHolderManager::MakeEnemyAppear(Enemy* enemy) {
    enemy->gameObject()->SetActive(true);
    enemy->Appear();
    enemy->EnableActions();
}

void PlaceHolderManager::MakePlaceHolderEnemiesAppear() {
    // "Still alive" is the health's word: a paused or hidden enemy is not yet enabled, but it lives.
    for (const auto& ref : _placeHolderEnemies)
        if (Enemy* enemy = ref.Get(); enemy && enemy->health() && enemy->health()->IsAlive())
            MakeEnemyAppear(enemy);
}

// Tests neither health nor visibility, so dead and hidden enemies still in the list are enabled
// too. StartPlaceHolderEnemies is the selective way.
void PlaceHolderManager::EnablePlaceHolderEnemies() {
    for (const auto& ref : _placeHolderEnemies)
        if (Enemy* enemy = ref.Get()) enemy->EnableActions();
}

void PlaceHolderManager::DisablePlaceHolderEnemies() {
    for (const auto& ref : _placeHolderEnemies)
        if (Enemy* enemy = ref.Get()) enemy->DisableActions();
}

// Ends the pause left by SpawnEnemies. With no quest manager the second path is taken, which wakes
// only living enemies whose object is already switched on.
void PlaceHolderManager::StartPlaceHolderEnemies() {
    const Quest::QuestManager* quests = Quest::QuestManager::Instance();
    if (quests && quests->IsKillingEnemiesQuestStepEnabled(0)) {
        MakePlaceHolderEnemiesAppear();
        return;
    }
    for (const auto& ref : _placeHolderEnemies)
        if (Enemy* enemy = ref.Get();
            enemy && enemy->gameObject()->activeSelf() && enemy->health() && enemy->health()->IsAlive())
            enemy->EnableActions();
}

}  // namespace Game::Map::PlaceHolders
