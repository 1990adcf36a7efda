#pragma once
// The arena's map side over the quest arena: the placeholder manager with the shipped hero, key and
// chest templates, the pre-placed enemy pools and the coin hot spots; and placeholders made where a test
// puts them.
#include <string>
#include <vector>

#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Game/Collectible/ItemManager.h"
#include "Game/Map/CoinHotSpotManager.h"
#include "Game/Map/PlaceHolders/PlaceHolderManager.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Unit/Enemy/PlaceHolderEnemyManager.h"
#include "game/Game/QuestFixture.h"

namespace AqTest {

class MapTestBase : public QuestTestBase {
protected:
    void SetUp() override {
        QuestTestBase::SetUp();
        Engine::Log::Capture quiet;
        std::string enemyKinds;
        for (const char* kind : {"slime", "mushroom", "bat", "crocodile", "crab"}) {
            std::string file = kind;
            file[0] = char(std::toupper(file[0]));
            enemyKinds += std::string(R"(, "_)") + kind + R"(Enemy": {"$asset": "templates/Enemies/)" + file +
                          R"(.json"}, "_)" + kind + R"(EnemyData": {"$asset": "data/Enemies/)" + file +
                          R"(.json"})";
        }
        std::string templates;
        for (const char* color : {"Blue", "Green", "Orange", "Yellow"})
            templates += std::string(R"(, "_keyItem)") + color +
                         R"(": {"$asset": "templates/Collectibles/Key)" + color + R"(.json"}, "_chestItem)" +
                         color + R"(": {"$asset": "templates/Collectibles/Chest)" + color + R"(.json"})";
        // Spawned after the quest side's stand-in, so the placeholder manager makes the keys and chests.
        mapSide = Spawn(R"({"name": "MapSide", "id": "side", "components": [
            {"$type": "PlaceHolderManager", "_heroGreen": {"$asset": "templates/Heroes/PlayerHero.json"},
             "_npcHeroBlue": {"$asset": "templates/Heroes/NpcHeroBlue.json"},
             "_npcHeroOrange": {"$asset": "templates/Heroes/NpcHeroOrange.json"},
             "_npcHeroYellow": {"$asset": "templates/Heroes/NpcHeroYellow.json"}, "_coinXpAmount": 3)" +
                        templates + R"(},
            {"$type": "PlaceHolderEnemyManager", "_enemyHolder": {"$ref": "enemies"})" +
                        enemyKinds + R"(},
            {"$type": "CoinHotSpotManager", "_hotSpotRespawnTime": 5}],
          "children": [{"id": "enemies", "name": "Enemies"}]})");
        placeholders = Game::Map::PlaceHolders::PlaceHolderManager::Instance();
        hotSpots = Game::Map::CoinHotSpotManager::Instance();
    }

    /// A placeholder of the class at a position (its slot for start points, keys and chests).
    Engine::GameObject* Marker(const std::string& type, Engine::Vector3 at, int slot = 0,
                               const std::string& name = "") {
        return Spawn(R"({"name": ")" + (name.empty() ? type : name) + R"(", "transform": {"position": [)" +
                     std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) +
                     R"(]}, "components": [{"$type": ")" + type + R"(", "_playerIndex": )" +
                     std::to_string(slot) + "}]}");
    }
    /// Four start points along z = -8 (slots 0 to 3 unless given), their key spots at z = 4 and chest
    /// spots at z = 8, each at x = 4 x slot - 6.
    void FourHeroSpots(std::vector<int> slots = {0, 1, 2, 3}) {
        for (size_t i = 0; i < slots.size(); ++i)
            Marker("HeroStartPointPlaceHolder", {4.0f * float(i) - 6, 0, -8}, slots[i],
                   "Start " + std::to_string(i));
        for (int slot = 0; slot < 4; ++slot) {
            Marker("KeyPlaceHolder", {4.0f * float(slot) - 6, 0, 4}, slot, "Key " + std::to_string(slot));
            Marker("ChestPlaceHolder", {4.0f * float(slot) - 6, 0, 8}, slot, "Chest " + std::to_string(slot));
        }
    }
    /// The match's set-up as far as the map's side goes: item pools, placeholders, hot spots, quests.
    void SetUpMap(bool isTutorial = false) {
        Engine::Log::Capture quiet;
        items->Initialize();
        placeholders->ReplacePlaceHolders(isTutorial);
        hotSpots->Initialize();
        quests->Initialize();
    }

    Engine::GameObject* mapSide = nullptr;
    Game::Map::PlaceHolders::PlaceHolderManager* placeholders = nullptr;
    Game::Map::CoinHotSpotManager* hotSpots = nullptr;
};

}  // namespace AqTest
