/*
 * Pits the villain's enemy manager and AI against the real player hero and follows one summoned
 * slime until it does damage. SetUp spawns the progress and node data before the villain side; the
 * test then hands the hero to the manager, enables the AI and spawns from slot 1 by direct call,
 * so the outcome does not wait for the AI to choose a point.
 */
#include <gtest/gtest.h>

#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/Projectile/HeroProjectileShooter.h"
#include "Game/Unit/Villain/VillainAI.h"
#include "game/Game/Unit/Hero/HeroFixture.h"
#include "game/Game/Unit/VillainFixture.h"

namespace {

using namespace Game::Unit;

// The villain against the shipped player's hero and hero manager: the hero's agent tests the summon
// points, and a summoned slime hunts the hero down and hurts it.
class VillainAndPlayerHeroTest : public AqTest::HeroTestBase {
protected:
    void SetUp() override {
        HeroTestBase::SetUp();
        AqTest::Spawn(R"({"name": "Progress", "components": [{"$type": "ProgressionDataManager"}]})");
        AqTest::Spawn(R"({"name": "Nodes", "components": [{"$type": "NodeManager",
                          "_levelsData": [{"$asset": "data/Sandbox/VillainSandbox.json"}]}]})");
        side = AqTest::SpawnVillainSide();
        manager = side->GetComponentInChildren<Enemy::EnemyManager>();
        ai = side->GetComponentInChildren<Villain::VillainAI>();
    }
    Engine::GameObject* side = nullptr;
    Enemy::EnemyManager* manager = nullptr;
    Villain::VillainAI* ai = nullptr;
};

TEST_F(VillainAndPlayerHeroTest, ASummonedSlimeHuntsAndHurtsThePlayersHero) {
    Hero::Hero* hero = PlayerHero({0, 0, -5});
    hero->GetComponent<Projectile::HeroProjectileShooter>()->SetEnabled(
        false);  // it would shoot the slime first
    manager->Initialize(hero);
    ai->EnableAI();
    EXPECT_EQ(ai->HeroAgent(), hero->GetComponent<Engine::NavMeshAgent>());
    EXPECT_EQ(manager->HeroAgent(), hero->GetComponent<Engine::NavMeshAgent>());
    manager->ActivateEnemyPool(
        1, Engine::AssetDatabase::Current().Load<Application::Data::Skill::VillainSkillData>(
               "data/Skills/Villain/Slime.json"));
    // One enemy in stock is enough: the refused spawn comes first, and the next call must still
    // succeed.
    manager->SetEnemyAmount(1, 1);
    EXPECT_FALSE(manager->SpawnEnemyInSlotAt(1, {60, 0, 0}, false))
        << "off the floor: the hero cannot walk there";
    ASSERT_TRUE(manager->SpawnEnemyInSlotAt(1, {0, 0, 4}, false));
    auto* health = hero->GetComponent<Stats::Health>();
    health->SetDamageReductionForTutorial(0);  // the fixture's match is a tutorial
    // Read after the damage reduction is zeroed and before time runs, so the later comparison
    // covers just the ten seconds of the hunt.
    const float full = health->CurrentHp();
    // The slime starts at z 4 and the hero stands at z -5, so this must cover the approach and at
    // least one hit.
    Seconds(10);
    EXPECT_LT(health->CurrentHp(), full) << "it came 9 units and hit the hero";
}

}  // namespace
