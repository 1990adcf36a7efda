#pragma once
// The hero arena of the hero tests with the match's quest side: the current level's quest (written by
// the test), the quest, quest-icon, item and score managers, a display with the quest panel, the icons'
// holder and the key and chest indicators, and keys and chests made where a test puts them. Heroes come
// from the shipped templates through the hero manager.
#include <string>
#include <vector>

#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Application/Utils/SceneService.h"
#include "Game/Collectible/ChestItem.h"
#include "Game/Collectible/ItemManager.h"
#include "Game/Collectible/KeyItem.h"
#include "Game/Collectible/QuestGoalManager.h"
#include "Game/Map/PlaceHolders/IKeyChestSpawner.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Quest/QuestPanel.h"
#include "Game/Quest/Vfx/QuestParticleManager.h"
#include "Game/Score/ScoreManager.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "engine/core/Find.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/Game/Unit/Hero/HeroFixture.h"

namespace AqTest {

/// Makes the heroes' keys and chests from the shipped templates at the spots a test sets, as the
/// placeholder manager will.
class TestKeysAndChests : public Engine::Behaviour, public Game::Map::PlaceHolders::IKeyChestSpawner {
    AQ_COMPONENT(TestKeysAndChests, Engine::Behaviour)
public:
    void Awake() override { Application::Utils::SceneService<IKeyChestSpawner>::Set(this); }
    void OnDestroy() override { Application::Utils::SceneService<IKeyChestSpawner>::Clear(this); }
    void SpawnKey(int heroIndex) override {
        keys[Slot(heroIndex)] = Make<Game::Collectible::KeyItem>("Key", heroIndex);
    }
    void SpawnChest(int heroIndex) override {
        chests[Slot(heroIndex)] = Make<Game::Collectible::ChestItem>("Chest", heroIndex);
    }
    Game::Collectible::KeyItem* KeyItem(int heroIndex) const override {
        return heroIndex >= 0 && heroIndex < 4 ? keys[size_t(heroIndex)].Get() : nullptr;
    }
    Game::Collectible::ChestItem* ChestItem(int heroIndex) const override {
        return heroIndex >= 0 && heroIndex < 4 ? chests[size_t(heroIndex)].Get() : nullptr;
    }
    Engine::Vector3 keySpots[4] = {{4, 0, 0}, {-4, 0, 0}, {0, 0, 4}, {0, 0, -4}};
    Engine::Vector3 chestSpots[4] = {{8, 0, 0}, {-8, 0, 0}, {0, 0, 8}, {0, 0, -8}};
    Engine::Ref<Game::Collectible::KeyItem> keys[4];
    Engine::Ref<Game::Collectible::ChestItem> chests[4];

private:
    static size_t Slot(int heroIndex) { return size_t(std::clamp(heroIndex, 0, 3)); }
    template <class T>
    T* Make(const char* kind, int heroIndex) {
        static const char* colors[] = {"Green", "Blue", "Orange", "Yellow"};
        auto t = Engine::AssetDatabase::Current().LoadTemplate(std::string("templates/Collectibles/") + kind +
                                                               colors[Slot(heroIndex)] + ".json");
        const Engine::Vector3 at =
            std::string(kind) == "Key" ? keySpots[Slot(heroIndex)] : chestSpots[Slot(heroIndex)];
        Engine::GameObject* g = Engine::Instantiate(*t, at, Engine::Math::Identity());
        T* item = g->GetComponent<T>();
        item->Initialize(heroIndex);
        g->SetActive(true);
        return item;
    }
};

class QuestTestBase : public HeroTestBase {
protected:
    void SetUp() override {
        HeroTestBase::SetUp();
        Engine::Log::Capture quiet;
        Spawn(R"({"name": "Progress", "components": [{"$type": "ProgressionDataManager"}]})");
        std::string levels;
        for (const std::string& quest : Quests())
            levels += std::string(levels.empty() ? "" : ",") + R"({"$type": "LevelData",
                "ChapterSprite": "chapter_meadows", "SceneNumber": 3, "SceneTitle": "Test", "GoldAmountOnCompletion": 0,
                "IsFinalNode": false, "GoldAmountOnFinalNodeCompletion": 0, "IsTutorial": false,
                "EnemyHealthMultiplier": 1, "EnemyDamageMultiplier": 1,
                "AvailableVillainSkills": [{"$asset": "data/Skills/Villain/Slime.json"}], "QuestData": )" +
                      quest + "}";
        Spawn(R"({"name": "Nodes", "components": [{"$type": "NodeManager", "_levelsData": [)" + levels +
              "]}]}");
        questSide = Spawn(R"({"name": "QuestSide", "id": "side", "components": [
            {"$type": "QuestManager"},
            {"$type": "QuestParticleManager", "_questParticle": {"$asset": "templates/UI/QuestIcon.json"},
             "_questParticleHolder": {"$ref": "icons", "component": "RectTransform"}, "_questParticlesPoolAmount": 4},
            {"$type": "ItemManager", "_xpItem": {"$asset": "templates/Collectibles/Coin.json"}, "_xpItemHolder": {"$ref": "coins"},
             "_soulItem": {"$asset": "templates/Collectibles/Soul.json"}, "_soulItemHolder": {"$ref": "souls"},
             "_coinHotSpot": {"$asset": "templates/Collectibles/CoinHotSpot.json"}, "_coinHotSpotsHolder": {"$ref": "spots"}},
            {"$type": "ScoreManager"}, {"$type": "TestKeysAndChests"}, {"$type": "EnemyManager"}],
          "children": [{"id": "coins", "name": "Coins"}, {"id": "souls", "name": "Souls"}, {"id": "spots", "name": "Spots"},
            {"id": "display", "name": "Display", "transform": {"$type": "RectTransform"}, "components": [{"$type": "Canvas", "_sortingOrder": 20}],
             "children": [{"$template": "templates/UI/QuestPanel.json", "id": "panel"},
                          {"$template": "templates/UI/QuestGoals.json", "id": "goals"},
                          {"id": "icons", "name": "QuestIcons", "transform": {"$type": "RectTransform",
                           "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}}]}]})");
        quests = Game::Quest::QuestManager::Instance();
        icons = Game::Quest::Vfx::QuestParticleManager::Instance();
        items = Game::Collectible::ItemManager::Instance();
        scores = Game::Score::ScoreManager::Instance();
        places = questSide->GetComponent<TestKeysAndChests>();
        panel = Engine::FindObjectOfType<Game::Quest::QuestPanel>();
        goals = Engine::FindObjectOfType<Game::Collectible::QuestGoalManager>();
    }

    /// The quests of the node list's levels, one level each (JSON: a reference or an inline asset); the
    /// first is the current level's until UseQuest picks another.
    virtual std::vector<std::string> Quests() const {
        return {R"({"$asset": "data/Quests/CollectCoins.json"})"};
    }
    /// The level with that quest becomes the current one: quests assigned from now on are its quest.
    void UseQuest(int index) {
        Application::Data::Progression::ProgressionDataManager::Instance()->SetNode(index);
    }

    /// The player's hero and `computerHeroes` computer heroes seated through the hero manager, their
    /// actions on, and the match's quest set-up up to every hero's quest.
    void StartMatch(int computerHeroes = 0, bool assign = true) {
        Engine::Log::Capture quiet;
        const char* npcs[] = {BlueTemplate, OrangeTemplate, YellowTemplate};
        std::vector<Game::Unit::Hero::Hero*> others;
        for (int i = 0; i < computerHeroes; ++i)
            others.push_back(SpawnHero(npcs[i], {-3.0f + 3.0f * float(i), 0, -6}));
        player = SpawnHero(PlayerTemplate, {0, 0, 0});
        heroes->Initialize(player, others, computerHeroes == 0);
        heroes->EnableHeroes();
        items->Initialize();
        quests->Initialize();
        scores->Initialize(heroes->Heroes());
        panel->Initialize();
        if (!assign) return;
        for (int i = 0; i < heroes->NumberOfHeroes(); ++i) quests->AssignQuest(i);
    }

    Engine::GameObject* questSide = nullptr;
    Game::Quest::QuestManager* quests = nullptr;
    Game::Quest::Vfx::QuestParticleManager* icons = nullptr;
    Game::Collectible::ItemManager* items = nullptr;
    Game::Score::ScoreManager* scores = nullptr;
    TestKeysAndChests* places = nullptr;
    Game::Quest::QuestPanel* panel = nullptr;
    Game::Collectible::QuestGoalManager* goals = nullptr;
    Game::Unit::Hero::Hero* player = nullptr;
};

}  // namespace AqTest

// Registered once per test program, whichever of its sources include this.
inline const Engine::ComponentRegistrar<AqTest::TestKeysAndChests> testKeysAndChestsRegistrar;
