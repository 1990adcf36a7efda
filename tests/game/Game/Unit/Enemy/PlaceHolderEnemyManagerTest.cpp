/*
 * Checks the manager that supplies enemies placed on the map beforehand, as opposed to those the
 * villain summons. Tests put placeholder objects into the scene first and call Initialize
 * afterwards, because that call sizes one pool per kind from the placeholders it finds. They then
 * draw enemies through the getters and compare their level, stats and rewards with the shipped
 * data.
 */
#include <gtest/gtest.h>

#include "Game/Map/PlaceHolders/Enemies/CrabEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/CrocodileEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/SlimeEnemyPlaceHolder.h"
#include "Game/Unit/Enemy/CrocodileEnemy.h"
#include "engine/core/Log.h"
#include "game/Game/Unit/VillainFixture.h"

namespace {

using namespace Game::Unit::Enemy;
namespace Holders = Game::Map::PlaceHolders::Enemies;

class PlaceHolderEnemyManagerTest : public AqTest::VillainTest {
protected:
    // Makes a bare object that carries only the placeholder component T. Call it before the
    // manager's Initialize, which does the counting.
    template <class T>
    void Holder(Engine::Vector3 at, bool active = true) {
        auto* g = Engine::GameObject::Create("Holder");
        g->transform()->SetPosition(at);
        g->AddComponent<T>();
        g->SetActive(active);
    }
};

TEST_F(PlaceHolderEnemyManagerTest, PoolsAreSizedByTheActivePlaceholdersOfEachKind) {
    // Three holders at x 0, 1 and 2 give a slime pool of three, all still waiting inside it.
    for (int i = 0; i < 3; ++i) Holder<Holders::SlimeEnemyPlaceHolder>({float(i), 0, 3});
    Holder<Holders::CrabEnemyPlaceHolder>({0, 0, 5}, false);  // switched off: not counted
    placedEnemies->Initialize();
    EXPECT_EQ(placedEnemies->SlimeEnemyPool()->CountAll(), 3);
    EXPECT_EQ(placedEnemies->SlimeEnemyPool()->CountInactive(), 3);
    // Kinds without an active placeholder still get a pool, but an empty one. The crab belongs
    // here because its only holder is off.
    for (const auto* pool : {placedEnemies->MushroomEnemyPool(), placedEnemies->BatEnemyPool(),
                             placedEnemies->CrocodileEnemyPool(), placedEnemies->CrabEnemyPool()})
        EXPECT_EQ(pool->CountAll(), 0);
}

TEST_F(PlaceHolderEnemyManagerTest, PreplacedEnemiesUseTableEntryOneWhateverTheVillainsProgress) {
    Holder<Holders::SlimeEnemyPlaceHolder>({2, 0, 3});
    Holder<Holders::CrocodileEnemyPlaceHolder>({-2, 0, 3});
    InitializeManager();
    // Moves the villain's own slime pool past its starting level first, so a preplaced slime that
    // followed it would not come out at level 1.
    manager->ActivateEnemyPool(1, ShippedSkill("Slime"));
    manager->UpgradeEnemyPool(1);
    manager->UpgradeEnemyPool(1);
    placedEnemies->Initialize();
    Enemy* slime = placedEnemies->GetSlimeEnemy();
    auto* croc = dynamic_cast<CrocodileEnemy*>(placedEnemies->GetCrocodileEnemy());
    ASSERT_NE(slime, nullptr);
    ASSERT_NE(croc, nullptr) << "the crocodile's own class, set up with its own data";
    EXPECT_FALSE(slime->gameObject()->activeSelf()) << "handed out inactive";
    EXPECT_EQ(slime->Level(), PlaceHolderEnemyManager::StartingEnemyLevel);
    const auto data = Data("Slime");
    // Index 1 of each modifier table is the entry for level 1, so the expected values are the base
    // values times that entry.
    EXPECT_FLOAT_EQ(slime->health()->MaxHp(), data->BaseHp() * data->HpModifierPerLevel()[1]);
    EXPECT_FLOAT_EQ(slime->MaxSpeed(), data->BaseMovementSpeed() * data->MovementSpeedModifierPerLevel()[1]);
    EXPECT_EQ(croc->Level(), 1);
    EXPECT_NE(croc->rangedEnemyData(), nullptr);
    // The single slime holder gave a pool of one, and that slime was taken above, so this call
    // finds the pool empty.
    EXPECT_EQ(placedEnemies->GetSlimeEnemy()->Level(), 1)
        << "an empty pool makes another, set up the same way";
}

TEST_F(PlaceHolderEnemyManagerTest, APreplacedEnemysHitsAndDeathPayTheVillainNothing) {
    Holder<Holders::SlimeEnemyPlaceHolder>({0.4f, 0, -6});  // beside the hero
    InitializeManager();
    int relays = 0;
    manager->OnEnemyDead.Add([&](const Enemy::OnEnemyDeadArgs&) { ++relays; });
    placedEnemies->Initialize();
    Enemy* slime = placedEnemies->GetSlimeEnemy();
    // The getter hands the slime out inactive, so the test finishes the job: list it, put it on
    // the navigation mesh, switch it on, let it appear and then allow it to act.
    roster->AddEnemy(slime);
    slime->UpdatePositionInNavmesh({0.4f, 0, -6});
    slime->gameObject()->SetActive(true);
    slime->Appear();
    slime->EnableActions();
    float dealt = 0;
    // Adds up the damage the hero really takes. Without a hit landing, the zero XP below would
    // prove nothing.
    hero->health()->OnDamaged.Add(
        [&](const Game::Unit::Stats::Health::OnDamagedEventArgs& a) { dealt += a.DamageAmount; });
    Seconds(4);
    EXPECT_GT(dealt, 0) << "it hurts the hero";
    // Damager 0 is used so that the death is one that could pay; both the XP and the relayed
    // deaths must stay at zero all the same.
    slime->health()->Damage(1e6f, {0, 0, 0}, false, true, 0, 0, true);
    EXPECT_EQ(counter->TotalXp(), 0);
    EXPECT_EQ(relays, 0);
    // No time is stepped after the kill, so the slime is still in the list while it dies.
    auto all = AllEnemies();
    ASSERT_EQ(all.size(), 1u) << "listed after the summoned ones, dying";
}

TEST_F(PlaceHolderEnemyManagerTest, RangedKindsNeedTheirOwnDataClasses) {
    // Must be open before the spawn, since the wrong data type is reported while the component is
    // being loaded.
    Engine::Log::Capture log;
    auto* g = AqTest::Spawn(R"({"name": "Wrong", "components": [{"$type": "PlaceHolderEnemyManager",
        "_crocodileEnemy": {"$asset": "templates/Enemies/Crocodile.json"},
        "_crocodileEnemyData": {"$asset": "data/Enemies/Slime.json"}}]})");
    EXPECT_EQ(log.Count(Engine::Log::Level::Error,
                        "_crocodileEnemyData: must be a CrocodileEnemyData, found a EnemyData"),
              1u)
        << ::testing::PrintToString(log.Texts(Engine::Log::Level::Error));
    // With a crocodile holder present, Initialize has a reason to build one, so the null result
    // comes from the rejected data and not from an empty map.
    Holder<Holders::CrocodileEnemyPlaceHolder>({0, 0, 3});
    auto* wrong = g->GetComponent<PlaceHolderEnemyManager>();
    wrong->Initialize();
    EXPECT_EQ(wrong->GetCrocodileEnemy(), nullptr) << "no crocodile is set up with a slime's data";
}

}  // namespace
