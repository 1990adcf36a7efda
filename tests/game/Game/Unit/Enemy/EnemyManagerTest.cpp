/*
 * Drives the enemy manager through its public calls and checks how slot stock recharges, when a
 * summon request is refused, queued or carried out, and how markers and enemies travel from their
 * pools to the field and back. Tests activate a slot with a skill and then set its stock by hand,
 * so a summon doesn't have to wait for a recharge. A summon in an enabled slot puts a marker on
 * the field and the enemy appears later, so time is stepped before anything that needs a living
 * enemy. Table tests call TearDown and SetUp for each row, so rows share no stock, pools or
 * experience.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Game/Map/PlaceHolders/Enemies/SlimeEnemyPlaceHolder.h"
#include "Game/Unit/Enemy/EnemySpawner.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "game/Game/Unit/VillainFixture.h"

namespace {

using namespace Game::Unit::Enemy;
using Status = Game::Unit::Enemy::EnemySlotStatus;

class EnemyManagerTest : public AqTest::VillainTest {
protected:
    // Leaves the manager with filled pools, four empty slots and filling switched off. A test that
    // changes the level or loops over table rows can call TearDown and SetUp again to get back to
    // this state.
    void SetUp() override {
        VillainTest::SetUp();
        InitializeManager();
    }
    /// A reachable point of the floor away from the hero.
    static Engine::Vector3 Near(float x, float z = 0) { return {x, 0, z}; }
    /// Steps until every marker out of the pool has gone back (their enemies have appeared).
    void SummonsDone() { Seconds(2); }
    // Counts the markers that are in use. The manager's list keeps a marker after it has gone back
    // to its pool, so the size of the list would count too many; the active state tells the two
    // apart.
    int ActiveMarkers() const {
        int count = 0;
        // The list holds references that may no longer resolve, hence the null check before the
        // object is touched.
        for (const auto& m : manager->EnemySpawners())
            if (m.Get() && m->gameObject()->activeInHierarchy()) ++count;
        return count;
    }
};

TEST_F(EnemyManagerTest, SetUpFillsOnePoolPerKindToItsLargestStockAndThirtyMarkers) {
    for (Type t : {Type::Slime, Type::Mushroom, Type::Crab, Type::Bat, Type::Crocodile}) {
        SCOPED_TRACE(Engine::ToString(t));
        const EnemyManager::EnemyPool* pool = manager->EnemyPoolOf(t);
        ASSERT_NE(pool, nullptr);
        // Every enemy a kind can need at its largest stock is made up front and waits inactive.
        EXPECT_EQ(pool->CountInactive(), manager->GetEnemyAmountFromData(t));
        EXPECT_EQ(pool->CountActive(), 0);
    }
    EXPECT_EQ(manager->EnemySpawnerPool()->CountInactive(), EnemyManager::EnemySpawnerPoolCapacity);
    // Slots are numbered from 1 to 4. Slot 0 means "none", which is what the selection reports
    // until a first skill is activated.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(manager->GetSlotStatus(slot), Status::Empty);
    EXPECT_EQ(manager->SelectedSlot(), 0);
    EXPECT_FALSE(manager->CanFillSlots());
}

TEST_F(EnemyManagerTest, AKindTheLevelDoesNotOfferIsAMissingField) {
    // The level has to be swapped before the teardown and the new set-up, because the manager
    // reads its kinds while it is initialised. The new level offers Slime alone.
    level = InlineLevel(InlineSkill("Slime", 4));
    TearDown();
    SetUp();
    // A try block takes the place of EXPECT_THROW because the exact text is checked too. FAIL
    // catches the case where the call returns normally.
    try {
        manager->GetEnemyAmountFromData(Type::Crab);
        FAIL() << "no exception";
    } catch (const Engine::MissingFieldException& e) {
        EXPECT_STREQ(e.what(), "_availableVillainSkills does not have a entry for Crab");
    }
    EXPECT_THROW(manager->GetEnemyPrefabFromData(Type::Bat), Engine::MissingFieldException);
    // Asking for the pool of a kind that isn't offered answers null, unlike the two data getters
    // above, which throw.
    EXPECT_EQ(manager->EnemyPoolOf(Type::Crab), nullptr);
}

// Recharge: at most one enemy per frame, the excess of the timer dropped, nothing while full.
TEST_F(EnemyManagerTest, SlotRechargeTable) {
    // The recharge and maximum go into the first entry of the skill's arrays; the amount and timer
    // are what the slot must show after the given number of frames.
    struct Case {
        const char* name;
        float recharge;
        int maximum;
        double frame;
        int frames;
        int amount;
        float timer;
    };
    // Frames of at most 1/3 s: longer ones are clamped by the frame clock.
    const Case cases[] = {
        {"3 s, 2 at most, quarter-second frames: one after 3 s", 3, 2, 0.25, 12, 1, 0},
        {"... two after 6 s", 3, 2, 0.25, 24, 2, 0},
        {"... and the timer waits at 0 while full", 3, 2, 0.25, 30, 2, 0},
        {"1 s in 0.3 s frames: the 0.2 s past the mark is dropped", 1, 5, 0.3, 4, 1, 0},
        {"... so the second comes after 8 frames, not 7", 1, 5, 0.3, 7, 1, 0.9f},
        {"a recharge shorter than a frame still adds one per frame", 0.1f, 5, 0.25, 3, 3, 0},
        {"a frame just short of the recharge adds nothing", 2, 5, 0.25, 7, 0, 1.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Only the first entry of each array varies. A slot that was never upgraded reads that
        // one, so the other entries just fill the arrays up.
        manager->ActivateEnemyPool(1, Skill("Slime", R"({"RechargeTime": [)" + std::to_string(c.recharge) +
                                                         R"(, 1, 1, 1], "MaxAmount": [)" +
                                                         std::to_string(c.maximum) + ", 6, 6, 6]}"));
        // Timers stand still until filling is started, so leaving this out would give 0 enemies in
        // every row.
        manager->StartFillingSlots();
        for (int i = 0; i < c.frames; ++i) rt().Step(c.frame);
        EXPECT_EQ(manager->GetSlotAmount(1), c.amount);
        // The tolerance is for frame times such as 0.3 s, which don't add up exactly in floating
        // point.
        EXPECT_NEAR(manager->SlotCooldown(1), c.timer, 1e-4);
    }
}

// Reaching the maximum stops the timer without resetting it, so the time already waited counts
// towards the next enemy once a summon makes room.
TEST_F(EnemyManagerTest, AFullSlotsTimerStaysWhereItStoppedAndResumesAfterASummon) {
    manager->ActivateEnemyPool(
        1, Skill("Slime", R"({"RechargeTime": [2, 1, 1, 1], "MaxAmount": [1, 6, 6, 6]})"));
    manager->StartFillingSlots();
    // Six frames of 0.25 s make 1.5 s, short of the 2 s recharge, so no enemy has been added yet.
    for (int i = 0; i < 6; ++i) rt().Step(0.25);
    manager->SetEnemyAmount(1, 1);  // full with 1.5 s on the timer
    // Another 2.5 s would carry a running timer well past the recharge, so an unchanged 1.5 s
    // proves that it stood still.
    for (int i = 0; i < 10; ++i) rt().Step(0.25);
    EXPECT_FLOAT_EQ(manager->SlotCooldown(1), 1.5f);
    EXPECT_TRUE(manager->IsSlotFull(1));
    // A full slot reports no time left, although its stopped timer is still 0.5 s short of the
    // recharge.
    EXPECT_FLOAT_EQ(manager->GetSlotTimeLeftFraction(1), 0.0f);
    ASSERT_TRUE(manager->SpawnEnemyInSlotAt(1, Near(3), false));
    // With room in the slot the fraction is worked out again: (2 - 1.5) / 2 = 0.25.
    EXPECT_FLOAT_EQ(manager->GetSlotTimeLeftFraction(1), 0.25f);
    rt().Step(0.25);
    rt().Step(0.25);
    EXPECT_EQ(manager->GetSlotAmount(1), 1) << "full again half a second later";
}

// Two separate switches hold recharging back: the manager's permission to fill and the status of
// the slot. Each is tested with the other one set to allow it.
TEST_F(EnemyManagerTest, NothingRechargesBeforeFillingStartsOrInADisabledSlot) {
    manager->ActivateEnemyPool(1, Skill("Slime", R"({"RechargeTime": [0.5, 1, 1, 1]})"));
    manager->ActivateEnemyPool(2, Skill("Bat", R"({"RechargeTime": [0.5, 1, 1, 1]})"));
    // Two seconds are four recharge periods of 0.5 s, so a timer that ran at all would show up in
    // the stock.
    Seconds(2);
    EXPECT_EQ(manager->GetSlotAmount(1), 0) << "before StartFillingSlots";
    manager->StartFillingSlots();
    // Disabled after filling has started, so that only the slot status can be what stops the
    // recharge.
    manager->DisableEnemies();
    Seconds(2);
    EXPECT_EQ(manager->GetSlotAmount(1), 0);
    EXPECT_EQ(manager->GetSlotAmount(2), 0);
}

TEST_F(EnemyManagerTest, SummonRequestTable) {
    // The amount is the stock before the request. The last three fields are read straight after
    // it, with no frame stepped in between.
    struct Case {
        const char* name;
        Status status;
        int amount;
        Engine::Vector3 point;
        bool canFlyOrShoot;
        bool accepted;
        int amountAfter;
        int markers;
        size_t queued;
    };
    // The second point lies outside the walkable floor. A walker is refused there, while a kind
    // that flies or shoots is content with a path that leads only part of the way.
    const Engine::Vector3 reachable{4, 0, 4}, offTheMesh{26, 0, 0};
    const Case cases[] = {
        {"an empty slot", Status::Empty, 3, reachable, false, false, 3, 0, 0},
        {"no stock", Status::Enabled, 0, reachable, false, false, 0, 0, 0},
        {"a point the hero cannot walk to", Status::Enabled, 2, offTheMesh, false, false, 2, 0, 0},
        {"the same point for a kind that flies or shoots (a partial path)", Status::Enabled, 2, offTheMesh,
         true, true, 1, 1, 0},
        {"an enabled slot summons at once", Status::Enabled, 2, reachable, false, true, 1, 1, 0},
        {"a disabled slot spends and queues the point", Status::Disabled, 2, reachable, false, true, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The row for an empty slot skips the activation, yet its stock is still set to 3. The
        // refusal therefore comes from the status and not from a lack of stock.
        if (c.status != Status::Empty) manager->ActivateEnemyPool(1, ShippedSkill("Slime"));
        // Disabling has to follow the activation, since it is the filled slot whose status must
        // change.
        if (c.status == Status::Disabled) manager->DisableEnemies();
        manager->SetEnemyAmount(1, c.amount);
        const int xp = counter->TotalXp();
        EXPECT_EQ(manager->SpawnEnemyInSlotAt(1, c.point, c.canFlyOrShoot), c.accepted);
        EXPECT_EQ(manager->GetSlotAmount(1), c.amountAfter);
        EXPECT_EQ(ActiveMarkers(), c.markers);
        EXPECT_EQ(manager->SlotQueueLength(1), c.queued);
        // Experience is tied to the marker and not to the spent stock: the disabled row uses up
        // one enemy but pays nothing while the point waits in the queue.
        EXPECT_EQ(counter->TotalXp() > xp, c.markers > 0) << "a summon pays the villain";
    }
}

TEST_F(EnemyManagerTest, AQueueDrainsOnlyWhileItsSlotIsEnabledAndFillingIsAllowed) {
    manager->ActivateEnemyPool(1, ShippedSkill("Slime"));
    manager->SetEnemyAmount(1, 3);
    manager->DisableEnemies();
    // Both requests are accepted although the slot is disabled, and each takes its enemy from the
    // stock at once, from 3 down to 1.
    ASSERT_TRUE(manager->SpawnEnemyInSlotAt(1, Near(3), false));
    ASSERT_TRUE(manager->SpawnEnemyInSlotAt(1, Near(-3), false));
    manager->StartFillingSlots();
    Frames(5);
    EXPECT_EQ(manager->SlotQueueLength(1), 2u) << "the slot is disabled";
    manager->EndRound();  // filling stops; slots and queues stay
    // This enables the slot again, so the missing permission to fill is the one thing left that
    // can hold the queue back.
    manager->EnableActions();
    Frames(5);
    EXPECT_EQ(manager->SlotQueueLength(1), 2u) << "filling is not allowed";
    manager->StartFillingSlots();
    // A single frame empties the whole queue; it isn't limited to one summon per frame as
    // recharging is.
    Frames(1);
    EXPECT_EQ(manager->SlotQueueLength(1), 0u);
    EXPECT_EQ(ActiveMarkers(), 2);
    EXPECT_EQ(manager->GetSlotAmount(1), 1) << "queued summons do not spend again";
}

TEST_F(EnemyManagerTest, VillainExperiencePerSummonAndPerHit) {
    std::vector<int> gains;
    // Each payment is recorded separately, so a hit that paid twice would show up even if the
    // total happened to fit.
    manager->OnVillainScoreGained.Add([&](int xp) { gains.push_back(xp); });
    auto slime = ShippedSkill("Slime");
    manager->ActivateEnemyPool(1, slime);
    // Raised by one level so that the payment must come from entry 1 of the table. Reading entry 0
    // regardless of the level would be noticed where the two differ.
    manager->UpgradeEnemyPool(1);  // level 1
    manager->SetEnemyAmount(1, 1);
    ASSERT_TRUE(manager->SpawnEnemyInSlotAt(1, Near(3), false));
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0], slime->Data()->VillainXpPerSpawn()[1]);
    // The enemy is still under its marker. That doesn't matter here, because its hit events are
    // raised by hand below and the manager is listening from the summon on.
    Enemy* e = manager->SpawnedEnemies(1).front().Get();
    struct Hit {
        float damage, factor;
        int xp;
    };
    // The payment is damage times factor, rounded up: 12.5 x 0.5 = 6.25 gives 7, 10 x 0.6 gives 6,
    // and 0.1 x 0.5 = 0.05 still gives 1. A factor of 0 pays 0.
    for (Hit h : {Hit{12.5f, 0.5f, 7}, Hit{12.5f, 0, 0}, Hit{10, 0.6f, 6}, Hit{0.1f, 0.5f, 1}}) {
        gains.clear();
        const int before = counter->TotalXp();
        e->OnEnemyContactDamageHit.Invoke({h.damage, h.factor, {0, 0, 0}});
        e->OnEnemyProjectileHit.Invoke({h.damage, h.factor, {0, 0, 0}});
        // Two entries are expected even for a payment of 0, so the event is raised for worthless
        // hits as well.
        EXPECT_EQ(gains, (std::vector<int>{h.xp, h.xp})) << h.damage << " x " << h.factor;
        EXPECT_EQ(counter->TotalXp(), before + 2 * h.xp);
    }
}

TEST_F(EnemyManagerTest, ASummonedSlimesContactHitsOnTheHeroPayTheVillain) {
    auto slime = ShippedSkill("Slime");
    manager->ActivateEnemyPool(1, slime);
    manager->SetEnemyAmount(1, 1);
    // Placed 0.4 from the hero, so the slime touches it soon after appearing.
    ASSERT_TRUE(
        manager->SpawnEnemyInSlotAt(1, hero->transform()->position() + Engine::Vector3(0.4f, 0, 0), false));
    // Taken after the summon so that the payment for summoning stays out of the difference.
    const int afterSummon = counter->TotalXp();
    float dealt = 0;
    hero->health()->OnDamaged.Add(
        [&](const Game::Unit::Stats::Health::OnDamagedEventArgs& a) { dealt += a.DamageAmount; });
    Seconds(4);
    ASSERT_GT(dealt, 0) << "the slime hurt the hero";
    const float perHit = slime->Data()->BaseAttack() * slime->Data()->AttackModifierPerLevel()[0];
    // The number of hits is derived from the damage the hero really took; rounding removes the
    // floating-point error of the sum.
    const int hits = int(std::lround(dealt / perHit));
    // Rounding up happens for each hit and not on the total. Three hits worth 1.2 each would pay 3
    // x 2 = 6, where rounding the sum of 3.6 would give 4.
    EXPECT_EQ(counter->TotalXp() - afterSummon,
              hits * int(std::ceil(perHit * slime->Data()->VillainXpFactorPerHit()[0])));
}

// The manager must listen to a pooled enemy exactly once, however often it is reused. A listener
// added again on each summon would relay the second death twice.
TEST_F(EnemyManagerTest, ASummonedDeathIsRelayedOnceAlsoAcrossPoolReuseAndAPreplacedOneNever) {
    int relays = 0;
    manager->OnEnemyDead.Add([&](const Enemy::OnEnemyDeadArgs&) { ++relays; });
    manager->ActivateEnemyPool(1, ShippedSkill("Bat"));
    manager->SetEnemyAmount(1, 10);
    std::set<Enemy*> seen;
    for (int life = 0; life < 4; ++life) {
        ASSERT_TRUE(manager->SpawnEnemyInSlotAt(1, Near(3), true));
        Enemy* e = manager->SpawnedEnemies(1).back().Get();
        seen.insert(e);
        // The bat has to be brought in and appear before it can be killed.
        SummonsDone();
        e->health()->Damage(1e6f, {0, 0, 0}, false, true, 0, 0, true);
        // Checked before any frame is stepped, so the relay happens within the damage call itself.
        EXPECT_EQ(relays, life + 1);
        Seconds(2);  // the die animation hides it and it goes back to its pool
        EXPECT_FALSE(e->gameObject()->activeSelf());
    }
    EXPECT_EQ(seen.size(), 1u) << "one pooled bat served every life";
    EXPECT_EQ(manager->SpawnedEnemies(1).size(), 1u) << "and is listed once";
    EXPECT_EQ(manager->EnemySpawners().size(), 1u);

    placedEnemies->Initialize();  // no placeholders: nothing to make
    auto* pm = Engine::GameObject::Create("Holder");
    pm->AddComponent<Game::Map::PlaceHolders::Enemies::SlimeEnemyPlaceHolder>();
    // The second call finds the placeholder just created and makes one slime for it.
    placedEnemies->Initialize();
    Enemy* placed = placedEnemies->GetSlimeEnemy();
    ASSERT_NE(placed, nullptr);
    // A pre-placed enemy doesn't pass through a marker, so the steps a marker would cause are done
    // by hand: register it, place it on the mesh, show it, let it appear and enable it.
    roster->AddEnemy(placed);
    placed->UpdatePositionInNavmesh(Near(-3));
    placed->gameObject()->SetActive(true);
    placed->Appear();
    placed->EnableActions();
    Seconds(1);
    const int xp = counter->TotalXp();
    placed->health()->Damage(1e6f, {0, 0, 0}, false, true, 0, 0, true);
    // The count is still 4, one for each life of the bat above.
    EXPECT_EQ(relays, 4) << "pre-placed deaths are not relayed";
    EXPECT_EQ(counter->TotalXp(), xp);
}

TEST_F(EnemyManagerTest, GetAllEnemiesListsEachEnemyOnceWhateverTheNumberOfSummons) {
    manager->ActivateEnemyPool(1, ShippedSkill("Bat"));
    manager->ActivateEnemyPool(2, ShippedSkill("Slime"));
    Enemy* placed = SpawnEnemy("Crab", {-5, 0, 5});  // listed by the roster as pre-placed
    // Three summons a round make 18 in all. The lists must stay at the number of distinct enemies
    // instead of growing with every summon.
    for (int round = 0; round < 6; ++round) {
        manager->SetEnemyAmount(1, 2);
        manager->SetEnemyAmount(2, 1);
        manager->SpawnEnemyInSlotAt(1, Near(3, 2), true);
        manager->SpawnEnemyInSlotAt(1, Near(-3, 2), true);
        manager->SpawnEnemyInSlotAt(2, Near(0, 4), false);
        SummonsDone();
        auto all = AllEnemies();
        // Two bats, one slime and the pre-placed crab.
        EXPECT_EQ(all.size(), 4u);
        EXPECT_EQ(std::set<Enemy*>(all.begin(), all.end()).size(), all.size()) << "no duplicates";
        EXPECT_EQ(all.back(), placed) << "pre-placed enemies come after the summoned";
        for (Enemy* e : all)
            if (e != placed) e->health()->Damage(1e6f, {0, 0, 0}, false, true, -1, 0, false);
        EXPECT_EQ(AllEnemies().size(), 4u) << "dying enemies stay listed until they vanish";
        Seconds(2);
    }
    EXPECT_EQ(manager->SpawnedEnemies(1).size(), 2u);
    EXPECT_EQ(manager->SpawnedEnemies(2).size(), 1u);
    // Three markers at once are the most a round needs, so later rounds have to reuse the earlier
    // ones.
    EXPECT_LE(manager->EnemySpawners().size(), 3u);
}

TEST_F(EnemyManagerTest, AnEnemyUnderItsMarkerIsListedOnlyOnceItIsBroughtIn) {
    manager->ActivateEnemyPool(1, ShippedSkill("Slime"));
    manager->SetEnemyAmount(1, 1);
    manager->SpawnEnemyInSlotAt(1, Near(3), false);
    EXPECT_TRUE(AllEnemies().empty()) << "hidden under the marker";
    // The shipped marker brings its enemy in after 0.6 s, so at 0.7 s the enemy is shown but still
    // in its appear animation.
    Seconds(0.7);
    ASSERT_EQ(AllEnemies().size(), 1u) << "appearing";
    EXPECT_FALSE(AllEnemies()[0]->IsAlive()) << "not enabled before its appear animation ends";
}

// The match's end pauses what is on the field, an enemy in its appear animation included, and
// freezes a marker that has not brought its enemy in.
TEST_F(EnemyManagerTest, TheMatchsEndPausesEnemiesMidAppearAndFreezesMarkers) {
    manager->ActivateEnemyPool(1, ShippedSkill("Slime"));
    manager->SetEnemyAmount(1, 2);
    manager->SpawnEnemyInSlotAt(1, Near(3), false);
    Seconds(0.7);  // brought in at 0.6 s, appearing
    manager->SpawnEnemyInSlotAt(1, Near(-3), false);
    // Entries follow the order of the summons. This list holds an enemy from the moment it is
    // summoned, even while it is hidden under its marker.
    Enemy* appearing = manager->SpawnedEnemies(1)[0].Get();
    Enemy* waiting = manager->SpawnedEnemies(1)[1].Get();
    manager->DisableEnemies();
    // Long enough for both the marker and the appear animation to have finished, had they not been
    // paused.
    Seconds(3);
    EXPECT_TRUE(appearing->gameObject()->activeSelf());
    EXPECT_FALSE(appearing->IsEnemyEnabled()) << "its appear animation stays frozen";
    EXPECT_FALSE(waiting->gameObject()->activeSelf()) << "its marker never brings it in";
    EXPECT_EQ(manager->GetSlotStatus(1), Status::Disabled);
    // Both go on from where they stopped: the first slime finishes appearing and the second one is
    // still brought in.
    manager->EnableActions();
    Seconds(2);
    EXPECT_TRUE(appearing->IsAlive());
    EXPECT_TRUE(waiting->IsAlive());
}

TEST_F(EnemyManagerTest, AnUpgradeRescalesLivingEnemiesAndThoseStillUnderAMarker) {
    auto slime = ShippedSkill("Slime");
    const auto& hp = slime->Data()->HpModifierPerLevel();
    const float base = slime->Data()->BaseHp();
    manager->ActivateEnemyPool(1, slime);
    manager->SetEnemyAmount(1, 2);
    manager->SpawnEnemyInSlotAt(1, Near(3), false);
    SummonsDone();
    Enemy* living = manager->SpawnedEnemies(1)[0].Get();
    // Taking half the base health leaves exactly half only because the first level's modifier is
    // 1; the expected value after the upgrade relies on that.
    living->health()->Damage(base / 2, {0, 0, 0}, false, true, -1, 0, false);
    // No time is stepped after this summon, so the second slime is still hidden when the upgrade
    // comes.
    manager->SpawnEnemyInSlotAt(1, Near(-3), false);
    Enemy* hidden = manager->SpawnedEnemies(1)[1].Get();
    ASSERT_FALSE(hidden->gameObject()->activeSelf());
    manager->UpgradeEnemyPool(1);
    // Slot levels count from 1 while enemy levels are zero-based indexes into the tables, so slot
    // level 2 goes with enemy level 1.
    EXPECT_EQ(manager->GetSlotLevel(1), 2);
    EXPECT_EQ(living->Level(), 1);
    EXPECT_FLOAT_EQ(living->health()->CurrentHp(), base * hp[1] / 2) << "the same share of health";
    EXPECT_EQ(hidden->Level(), 1) << "it comes in at the new level";
    EXPECT_FLOAT_EQ(hidden->health()->MaxHp(), base * hp[1]);
}

TEST_F(EnemyManagerTest, SlotQueries) {
    EXPECT_EQ(manager->GetFirstFreeSlot(), 1);
    EXPECT_EQ(manager->PendingSkillChoicesToFinish(), 0);
    manager->ActivateEnemyPool(1, Skill("Slime", "{}", 3));
    EXPECT_EQ(manager->SelectedSlot(), 1);
    // A new slot starts at level 1, so a skill that stacks up to 3 leaves two choices open.
    EXPECT_EQ(manager->PendingSkillChoicesToFinish(), 2);
    EXPECT_EQ(manager->GetSlotByType(Type::Slime), 1);
    EXPECT_EQ(manager->GetSlotByType(Type::Crab), 0);
    manager->ActivateEnemyPool(2, ShippedSkill("Crab"));
    manager->ActivateEnemyPool(3, ShippedSkill("Bat"));
    manager->ActivateEnemyPool(4, ShippedSkill("Mushroom"));
    EXPECT_EQ(manager->GetFirstFreeSlot(), 0);
    // Every upgrade raises the level by one, so each slot ends exactly at its maximum and nothing
    // is left to choose.
    for (int slot = 1; slot <= 4; ++slot)
        while (manager->GetSlotLevel(slot) < manager->SlotData(slot)->MaxStackAmount())
            manager->UpgradeEnemyPool(slot);
    EXPECT_EQ(manager->PendingSkillChoicesToFinish(), 0);
    // A slot number outside 1 to 4 throws and isn't clamped to the nearest slot.
    EXPECT_THROW(manager->ActivateEnemyPool(5, ShippedSkill("Crab")), Engine::NotImplementedException);
    EXPECT_THROW(manager->GetSlotAmount(0), Engine::NotImplementedException);
}

TEST_F(EnemyManagerTest, FliesOrShootsByKindAndEmptySlotsAnswerWithoutAKind) {
    const std::pair<Type, bool> kinds[] = {{Type::Slime, false},
                                           {Type::Mushroom, true},
                                           {Type::Crab, false},
                                           {Type::Bat, true},
                                           {Type::Crocodile, true}};
    for (auto [type, flies] : kinds)
        EXPECT_EQ(EnemyManager::EnemyFliesOrShoots(type), flies) << Engine::ToString(type);
    // A value that belongs to none of the five kinds throws instead of counting as a walker.
    EXPECT_THROW(EnemyManager::EnemyFliesOrShoots(Type(3)), Engine::NotImplementedException);
    // An empty slot gives neutral answers: no flying, no sprite, not full and no time left. Its
    // level still reads 1.
    EXPECT_FALSE(manager->EnemyInSlot2FliesOrShoots());
    EXPECT_EQ(manager->GetEnemy2SlotStatus(), Status::Empty);
    EXPECT_EQ(manager->GetEnemy2Level(), 1);
    EXPECT_FALSE(manager->GetEnemy2Sprite());
    EXPECT_FALSE(manager->IsEnemy2Full());
    EXPECT_EQ(manager->GetEnemy2TimeLeftFraction(), 0.0f);
    manager->ActivateEnemyPool2(Skill("Bat", R"({"RechargeTime": [0, 1, 1, 1]})"));
    EXPECT_TRUE(manager->EnemyInSlot2FliesOrShoots());
    EXPECT_EQ(manager->GetEnemy2TimeLeftFraction(), 0.0f) << "a recharge time of 0 divides nothing";
}

TEST_F(EnemyManagerTest, TheSelectedSlotSummonsOnlyWhileFillingAndOnlyFromAFilledSlot) {
    manager->ActivateEnemyPool(1, ShippedSkill("Slime"));
    manager->ActivateEnemyPool(2, ShippedSkill("Bat"));
    manager->SetEnemyAmount(1, 1);
    manager->SetEnemyAmount(2, 1);
    // Summoning by the selected slot asks for the filling permission, a check that the calls
    // naming a slot directly don't make.
    EXPECT_FALSE(manager->SpawnEnemyAt(Near(3))) << "filling has not started";
    manager->StartFillingSlots();
    manager->SelectedSlot(3);  // empty: ignored
    // The first activation selected slot 1. Neither the second activation nor the attempt to pick
    // an empty slot has moved the selection.
    EXPECT_EQ(manager->SelectedSlot(), 1);
    manager->SelectedSlot(2);
    // The caller passes no flag here; the manager works out from the kind in the slot whether a
    // partial path will do.
    EXPECT_TRUE(manager->SpawnEnemyAt({26, 0, 0})) << "the bat's partial path is enough";
    EXPECT_EQ(manager->GetSlotAmount(2), 0);
    EXPECT_EQ(manager->GetSlotAmount(1), 1);
}

TEST_F(EnemyManagerTest, EndRoundReturnsEverythingAndEmptiesThePools) {
    manager->ActivateEnemyPool(1, ShippedSkill("Slime"));
    manager->SetEnemyAmount(1, 2);
    manager->StartFillingSlots();
    manager->SpawnEnemyInSlotAt(1, Near(3), false);
    SummonsDone();
    manager->SpawnEnemyInSlotAt(1, Near(-3), false);  // still under its marker
    // Kept as a reference and not as a raw pointer, so that it can be tested after the enemy has
    // been destroyed.
    Engine::Ref<Enemy> summoned = manager->SpawnedEnemies(1)[0];
    manager->EndRound();
    Frames(1);
    EXPECT_FALSE(manager->CanFillSlots());
    EXPECT_TRUE(manager->SpawnedEnemies(1).empty());
    EXPECT_TRUE(manager->EnemySpawners().empty());
    // Markers return and the pool is then cleared, so none are left waiting either.
    EXPECT_EQ(manager->EnemySpawnerPool()->CountInactive(), 0);
    EXPECT_EQ(manager->EnemyPoolOf(Type::Slime)->CountAll(), 0) << "the enemy under a marker went back too";
    EXPECT_FALSE(summoned) << "cleared pools destroy their enemies";
    EXPECT_EQ(manager->GetSlotStatus(1), Status::Enabled) << "slots stay as they are";
    EXPECT_TRUE(AllEnemies().empty());
}

TEST_F(EnemyManagerTest, ThePeakOfEnemiesAliveCountsSummonedAndPreplacedOnesAtOnceAndRestartsPerMatch) {
    manager->ActivateEnemyPool(1, ShippedSkill("Bat"));
    // Ten is enough for the seven bats summoned below, so no summon fails for lack of stock.
    manager->SetEnemyAmount(1, 10);
    // Spreads the summons along x from -3 in steps of 2 and waits until they are alive.
    // ASSERT_TRUE leaves only the lambda when it fails, not the test.
    auto summon = [&](int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(manager->SpawnEnemyInSlotAt(1, Near(-3 + 2 * i, 2), true));
        SummonsDone();
    };
    // Kills the first living enemies in the list, up to the given count, and passes over those
    // that are dead or still hidden.
    auto kill = [&](int count) {
        for (const auto& ref : manager->SpawnedEnemies(1))
            if (Enemy* e = ref.Get(); count > 0 && e->IsAlive()) {
                e->health()->Damage(1e6f, {0, 0, 0}, false, true, -1, 0, false);
                --count;
            }
    };
    SpawnEnemy("Crab", {-5, 0, 5});  // pre-placed, alive from the start
    EXPECT_EQ(manager->PeakAliveEnemies(), 1);
    summon(1);
    manager->SpawnEnemyInSlotAt(1, Near(3), true);  // under its marker: not alive yet
    EXPECT_EQ(manager->CountAliveEnemies(), 2);
    EXPECT_EQ(manager->PeakAliveEnemies(), 2);
    SummonsDone();
    summon(1);
    // The crab and three bats are alive together: one from the first summon, the one that waited
    // under its marker and the latest.
    EXPECT_EQ(manager->PeakAliveEnemies(), 4);
    kill(3);
    Seconds(2);  // the dead vanish and go back to their pool
    // All three bats are dead, which leaves the crab.
    EXPECT_EQ(manager->CountAliveEnemies(), 1);
    summon(2);
    EXPECT_EQ(manager->CountAliveEnemies(), 3);
    EXPECT_EQ(manager->PeakAliveEnemies(), 4) << "fewer at once than before, whatever the summons in all";
    summon(2);
    // The crab and four bats make five, so the peak moves only now that four has been passed.
    EXPECT_EQ(manager->PeakAliveEnemies(), 5);

    InitializeManager();  // the next match
    EXPECT_EQ(manager->PeakAliveEnemies(), 0);
}

}  // namespace
