#pragma once
#include <vector>

#include "Game/Collectible/ChestItem.h"
#include "Game/Collectible/KeyItem.h"
#include "Game/Collectible/XpItem.h"
#include "Game/Map/PlaceHolders/Heroes/HeroStartPointPlaceHolder.h"
#include "Game/Map/PlaceHolders/IKeyChestSpawner.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "Game/Unit/Enemy/IPlaceHolderEnemyList.h"
#include "Game/Unit/Hero/Hero.h"
#include "engine/serialize/Template.h"

namespace Game::Map::PlaceHolders {

/// Replaces the map's placeholders when it has arrived: the heroes at the start points (the player's at
/// a random one) in their colours, the key and chest spots of every hero slot, a pooled coin on every
/// coin placeholder, a pooled enemy on every enemy placeholder; later the heroes' keys and chests when
/// their quests ask for them, and the pre-placed enemies' appearance. Placeholders are found by type in
/// every loaded scene and switched off once used.
class PlaceHolderManager : public Engine::Behaviour,
                           public IKeyChestSpawner,
                           public Unit::Enemy::IPlaceHolderEnemyList {
    AQ_COMPONENT(PlaceHolderManager, Engine::Behaviour)
    Engine::TemplateRef _heroGreen;  ///< the player's hero
    Engine::TemplateRef _npcHeroBlue, _npcHeroOrange, _npcHeroYellow;
    Engine::TemplateRef _keyItemBlue, _keyItemGreen, _keyItemOrange, _keyItemYellow;
    Engine::TemplateRef _chestItemBlue, _chestItemGreen, _chestItemOrange, _chestItemYellow;
    int _coinXpAmount = 1;                             ///< experience of each map coin
    Engine::Ref<Engine::Transform> _heroHolder;        ///< parent of the heroes (none: the scene's roots)
    Engine::Ref<Engine::Transform> _questItemsHolder;  ///< parent of the keys and chests
    AQ_FIELDS(_heroGreen, _npcHeroBlue, _npcHeroOrange, _npcHeroYellow, _keyItemBlue, _keyItemGreen,
              _keyItemOrange, _keyItemYellow, _chestItemBlue, _chestItemGreen, _chestItemOrange,
              _chestItemYellow, _coinXpAmount, _heroHolder, _questItemsHolder)

public:
    static PlaceHolderManager* Instance() { return instance_.Get(); }
    void Awake() override;
    void OnDestroy() override;

    /// Checks the map (MapValidation), then the heroes, the key and chest spots and the coins, in that order.
    void ReplacePlaceHolders(bool isTutorial);
    /// The pre-placed enemies, once their pools exist; they are left paused.
    void ReplaceEnemiesPlaceHolders();
    void SpawnKey(int heroIndex) override;
    void SpawnChest(int heroIndex) override;
    /// Every pre-placed enemy whose health still lives appears (again) and acts.
    void MakePlaceHolderEnemiesAppear();
    void EnablePlaceHolderEnemies();
    void DisablePlaceHolderEnemies();
    /// At the start of play: when hero 0's quest starts on an enemy step the pre-placed enemies appear
    /// now (no step change will call them); otherwise those already shown resume and hidden ones keep
    /// waiting for their step.
    void StartPlaceHolderEnemies();

    Collectible::KeyItem* KeyItem(int heroIndex) const override;
    Collectible::ChestItem* ChestItem(int heroIndex) const override;
    const std::vector<Engine::Ref<Collectible::XpItem>>& GetCoinList() const { return _placeHolderCoins; }
    const std::vector<Engine::Ref<Unit::Enemy::Enemy>>& GetEnemyList() const override {
        return _placeHolderEnemies;
    }
    const std::vector<Engine::Ref<Heroes::HeroStartPointPlaceHolder>>& HeroStartPoints() const {
        return _heroStartPoints;
    }

private:
    void SpawnHeroes(bool isTutorial);
    void ReadKeyChestPlaceHolders();
    void SpawnXpItems();
    void SpawnEnemies();
    void InitializePlaceHolderEnemy(Unit::Enemy::Enemy* enemy, const Engine::Vector3& position);
    void MakeEnemyAppear(Unit::Enemy::Enemy* enemy);
    Unit::Hero::Hero* CreateHero(const Engine::TemplateRef& prefab,
                                 const Heroes::HeroStartPointPlaceHolder& start, Unit::Hero::HeroColor color);
    template <class T>
    T* CreateItem(int heroIndex, bool chest);

    std::vector<Engine::Ref<Heroes::HeroStartPointPlaceHolder>> _heroStartPoints;
    Engine::Ref<Unit::Hero::Hero> _playerHeroInstance;
    std::vector<Engine::Ref<Unit::Hero::Hero>> _npcHeroInstances;
    std::vector<Engine::Vector3> _keyPotentialPositions, _chestPotentialPositions;
    std::vector<Engine::Ref<Collectible::KeyItem>> _keyInstances;
    std::vector<Engine::Ref<Collectible::ChestItem>> _chestInstances;
    std::vector<Engine::Ref<Collectible::XpItem>> _placeHolderCoins;
    std::vector<Engine::Ref<Unit::Enemy::Enemy>> _placeHolderEnemies;
    static inline Engine::Ref<PlaceHolderManager> instance_;
};

}  // namespace Game::Map::PlaceHolders
