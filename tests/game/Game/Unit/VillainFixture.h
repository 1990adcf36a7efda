#pragma once
// The combat arena with the villain's side: an enemy manager with the shipped summon marker, the
// villain with its skill tracker and experience counter, its AI with the skill manager, the pre-placed
// enemy manager, a villain floor (an undrawn 10 x 10 plane at the origin) and the stand-in hero with a
// navigation agent as the player's hero 0. The level offers all five kinds unless a test changes it.
#include <memory>
#include <string>

#include "Application/Data/Skill/VillainSkillData.h"
#include "Game/Skill/VillainSkillManager.h"
#include "Game/Skill/VillainSkillTracker.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/Enemy/PlaceHolderEnemyManager.h"
#include "Game/Unit/Hero/XpLevelCounterVillain.h"
#include "Game/Unit/Villain/Villain.h"
#include "Game/Unit/Villain/VillainAI.h"
#include "engine/core/Random.h"
#include "game/Game/Unit/CombatFixture.h"

namespace AqTest {

/// The arena's villain side: villain floor, villain, AI, enemy manager and pre-placed enemy manager.
inline Engine::GameObject* SpawnVillainSide() {
    std::string placed = R"({"$type": "PlaceHolderEnemyManager", "_enemyHolder": {"$ref": "placed"})";
    for (const char* k : {"Slime", "Mushroom", "Bat", "Crocodile", "Crab"}) {
        std::string lower = k;
        lower[0] = char(std::tolower(lower[0]));
        placed += std::string(R"(, "_)") + lower + R"(Enemy": {"$asset": "templates/Enemies/)" + k +
                  R"(.json"}, "_)" + lower + R"(EnemyData": {"$asset": "data/Enemies/)" + k + R"(.json"})";
    }
    placed += "}";
    return Spawn(R"({"name": "VillainSide", "children": [
        {"id": "floor", "name": "VillainFloor", "components": [{"$type": "VillainFloor"}, {"$type": "MeshFilter", "_primitive": "Plane"}]},
        {"id": "villain", "name": "Villain", "components": [
          {"$type": "Villain", "_skillTracker": {"$ref": "villain", "component": "VillainSkillTracker"},
           "_xpLevelCounter": {"$ref": "villain", "component": "XpLevelCounterVillain"}},
          {"$type": "VillainSkillTracker", "_enemyManager": {"$ref": "manager", "component": "EnemyManager"},
           "_villainSkillManager": {"$ref": "ai", "component": "VillainSkillManager"},
           "_villain": {"$ref": "villain", "component": "Villain"}, "_initialEnemyAmount": 2},
          {"$type": "XpLevelCounterVillain", "_xpLevelData": {"$asset": "data/Villain/VillainXpLevels.json"}}]},
        {"id": "ai", "name": "VillainAI", "components": [
          {"$type": "VillainAI", "_villainSkillManager": {"$ref": "ai", "component": "VillainSkillManager"}},
          {"$type": "VillainSkillManager"}]},
        {"id": "held", "name": "Summoned"}, {"id": "placed", "name": "Placed"},
        {"id": "manager", "name": "EnemyManager", "components": [
          {"$type": "EnemyManager", "_xpLevelCounterVillain": {"$ref": "villain", "component": "XpLevelCounterVillain"},
           "_enemySpawnerPrefab": {"$asset": "templates/Enemies/EnemySpawner.json"}, "_enemyHolder": {"$ref": "held"}}]},
        {"id": "pm", "name": "PlaceHolderEnemyManager", "components": [)" +
                 placed + "]}]}");
}

class VillainTest : public CombatTest {
protected:
    using Type = Application::Data::Skill::VillainSkillType;
    using SkillData = Application::Data::Skill::VillainSkillData;

    std::string Level() const override { return level; }

    void SetUp() override {
        CombatTest::SetUp();
        hero = SpawnHero({0, 0, -6});
        hero->gameObject()->AddComponent<Engine::NavMeshAgent>(
            Engine::NavMeshAgentDef{.agentTypeID = 0, .speed = 0});
        side = SpawnVillainSide();
        manager = side->GetComponentInChildren<Game::Unit::Enemy::EnemyManager>();
        villain = side->GetComponentInChildren<Game::Unit::Villain::Villain>();
        tracker = side->GetComponentInChildren<Game::Skill::VillainSkillTracker>();
        counter = side->GetComponentInChildren<Game::Unit::Hero::XpLevelCounterVillain>();
        ai = side->GetComponentInChildren<Game::Unit::Villain::VillainAI>();
        skills = side->GetComponentInChildren<Game::Skill::VillainSkillManager>();
        placedEnemies = side->GetComponentInChildren<Game::Unit::Enemy::PlaceHolderEnemyManager>();
    }

    /// The enemy manager set up for the match with the stand-in hero.
    void InitializeManager() { manager->Initialize(hero); }

    /// A villain skill of a shipped kind whose enemy data takes `overrides` (merged over the shipped
    /// file) and which stacks `maxStack` times.
    std::shared_ptr<const SkillData> Skill(const std::string& kind, const std::string& overrides = "{}",
                                           int maxStack = 4) {
        auto& db = Engine::AssetDatabase::Current();
        Engine::Json data = db.LoadJson("data/Enemies/" + kind + ".json");
        data.merge_patch(Engine::Json::parse(overrides));
        Engine::Json skill = {
            {"$type", "VillainSkillData"}, {"Name", kind}, {"Description", ""}, {"Sprite", nullptr},
            {"MaxStackAmount", maxStack},  {"Type", kind}, {"Data", data}};
        return db.FromJson<SkillData>(skill, "data/Test/" + kind + ".json");
    }
    std::shared_ptr<const SkillData> ShippedSkill(const std::string& kind) {
        return Engine::AssetDatabase::Current().Load<SkillData>("data/Skills/Villain/" + kind + ".json");
    }
    /// An inline level offering `skills` (JSON array entries), first-chapter multipliers.
    static std::string InlineLevel(const std::string& skills) {
        return R"({"$type": "LevelData", "ChapterSprite": null, "SceneNumber": 3, "SceneTitle": "",
                   "GoldAmountOnCompletion": 0, "GoldAmountOnFinalNodeCompletion": 0,
                   "QuestData": {"$asset": "data/Quests/KillEnemies.json"},
                   "EnemyHealthMultiplier": 1, "EnemyDamageMultiplier": 1, "AvailableVillainSkills": [)" +
               skills + "]}";
    }
    static std::string InlineSkill(const char* kind, int maxStack) {
        return std::string(R"({"$type": "VillainSkillData", "Name": ")") + kind +
               R"(", "Description": "", "Sprite": null, "MaxStackAmount": )" + std::to_string(maxStack) +
               R"(, "Type": ")" + kind + R"(", "Data": {"$asset": "data/Enemies/)" + kind + R"(.json"}})";
    }

    /// The enemies GetAllEnemies lists now.
    std::vector<Game::Unit::Enemy::Enemy*> AllEnemies() const {
        std::vector<Game::Unit::Enemy::Enemy*> all;
        manager->GetAllEnemies(all);
        return all;
    }

    std::string level = R"({"$asset": "data/Sandbox/VillainSandbox.json"})";
    Sandbox::StandInHero* hero = nullptr;
    Engine::GameObject* side = nullptr;
    Game::Unit::Enemy::EnemyManager* manager = nullptr;
    Game::Unit::Villain::Villain* villain = nullptr;
    Game::Skill::VillainSkillTracker* tracker = nullptr;
    Game::Unit::Hero::XpLevelCounterVillain* counter = nullptr;
    Game::Unit::Villain::VillainAI* ai = nullptr;
    Game::Skill::VillainSkillManager* skills = nullptr;
    Game::Unit::Enemy::PlaceHolderEnemyManager* placedEnemies = nullptr;
};

}  // namespace AqTest
