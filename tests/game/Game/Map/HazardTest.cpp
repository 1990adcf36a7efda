/*
 * Checks what contact thorns cost a hero and an enemy, first by asking CalculateDamage directly
 * and then by letting time run with both standing on them. SetUp spawns the progression manager
 * and a list of three levels, and UseLevel picks the one whose enemy damage multiplier applies. A
 * level has to be chosen before the damage is worked out.
 */
#include <gtest/gtest.h>

#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Game/Map/Stats/EnvironmentContactDamage.h"
#include "engine/physics/CharacterBody.h"
#include "game/Game/Unit/Hero/HeroFixture.h"

namespace {

using Game::Map::Stats::EnvironmentContactDamage;

/// The shipped thorns (regular damage 6, reduced 2, the level's multiplier on) on the hero arena; the
/// node list holds levels whose enemy damage multipliers are 1, 1.5 and -2.
class HazardTest : public AqTest::HeroTestBase {
protected:
    void SetUp() override {
        HeroTestBase::SetUp();
        std::string levels;
        // The order here fixes the numbers UseLevel takes: node 0 has multiplier 1, node 1 has 1.5
        // and node 2 has -2.
        for (const char* multiplier : {"1", "1.5", "-2"})
            levels += std::string(levels.empty() ? "" : ",") +
                      R"({"$type": "LevelData", "ChapterSprite": "chapter_meadows", "SceneNumber": 3,
                "SceneTitle": "Test", "GoldAmountOnCompletion": 0, "IsFinalNode": false,
                "GoldAmountOnFinalNodeCompletion": 0, "IsTutorial": false, "EnemyHealthMultiplier": 1,
                "EnemyDamageMultiplier": )" +
                      multiplier +
                      R"(, "AvailableVillainSkills": [{"$asset": "data/Skills/Villain/Slime.json"}],
                "QuestData": {"$asset": "data/Quests/KillEnemies.json"}})";
        AqTest::Spawn(R"({"name": "Progress", "components": [{"$type": "ProgressionDataManager"}]})");
        AqTest::Spawn(R"({"name": "Nodes", "components": [{"$type": "NodeManager", "_levelsData": [)" +
                      levels + "]}]}");
    }
    void UseLevel(int node) {
        Application::Data::Progression::ProgressionDataManager::Instance()->SetNode(node);
    }
    // The damage component is looked up through the children as well, so it need not sit on the
    // template's root.
    EnvironmentContactDamage* Thorns(Engine::Vector3 at) {
        auto t = Engine::AssetDatabase::Current().LoadTemplate("templates/Tiles/Thorns.json");
        Engine::GameObject* g = Engine::Instantiate(*t, at, Engine::Math::Identity());
        return g->GetComponentInChildren<EnvironmentContactDamage>();
    }
};

TEST_F(HazardTest, AStandingHeroTakesTheReducedDamageAMovingOneOrAnEnemyTheRegularTimesTheLevelsMultiplier) {
    auto* hero = PlayerHero({0, 0, 0});
    auto* enemy = SpawnEnemy("Slime", {6, 0, 0});
    // Well away from both units, so the amounts come from the direct calls below and not from
    // touching.
    EnvironmentContactDamage* thorns = Thorns({20, 0, 0});
    Frames(1);
    const struct {
        int level;
        const char* who;
        float expected;
    } cases[] = {
        {0, "standing", 2}, {0, "moving", 6}, {0, "enemy", 6},    {1, "standing", 3},
        {1, "moving", 9},   {1, "enemy", 9},  {2, "standing", 0}, {2, "moving", 0},  // never a heal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " on level " + std::to_string(c.level));
        UseLevel(c.level);
        // The cast gives both branches one pointer type; the hero's body then converts to the base
        // collider.
        const Engine::Collider* toucher = std::string(c.who) == "enemy"
                                              ? static_cast<Engine::Collider*>(enemy->triggerCollider())
                                              : hero->GetComponent<Engine::CharacterBody>();
        // Set for every case, since the hero keeps the state of the one before. In the enemy cases
        // the hero stands still, so their 6 and 9 cannot come from a moving hero.
        if (std::string(c.who) == "moving")
            hero->movement()->StartMovement();
        else
            hero->movement()->StopMovement();
        // On level 1 the reduced 2 becomes 2 x 1.5 = 3 and the regular 6 becomes 9; on level 2 the
        // product is negative and ends at 0.
        EXPECT_FLOAT_EQ(thorns->CalculateDamage(toucher), c.expected);
    }
    EXPECT_TRUE(thorns->IgnoresDefense());
}

TEST_F(HazardTest, ThornsHitThroughDefenceOncePerCooldownAndTheirKillsCountForNoHero) {
    UseLevel(1);
    auto* hero = PlayerHero({0, 0, 0});
    hero->MakeHeroUnbeatableForTutorial();  // a damage reduction of 100
    auto* enemy = SpawnEnemy("Slime", {8, 0, 0});
    Thorns({0, 0, 0});
    Thorns({8, 0, 0});
    auto* heroHealth = hero->health();
    auto* enemyHealth = enemy->health();
    // Read before any time runs, so the first hit is part of the difference.
    const float heroBefore = heroHealth->CurrentHp(), enemyBefore = enemyHealth->CurrentHp();
    // A value no expectation uses, so the -1 at the end also proves that the death handler ran.
    int killer = 99;
    enemyHealth->OnDead.Add(
        [&](const Game::Unit::Stats::Health::OnDeadEventArgs& a) { killer = a.DamagerIndex; });
    // The extra 0.05 s leaves room for the second hit to land inside the window.
    Seconds(2.05);
    EXPECT_FLOAT_EQ(heroBefore - heroHealth->CurrentHp(), 2 * 3.0f);    // two cooldowns, standing
    EXPECT_FLOAT_EQ(enemyBefore - enemyHealth->CurrentHp(), 2 * 9.0f);  // the regular damage
    Seconds(2.0);
    EXPECT_FALSE(enemyHealth->IsAlive());
    EXPECT_EQ(killer, -1);
}

}  // namespace
