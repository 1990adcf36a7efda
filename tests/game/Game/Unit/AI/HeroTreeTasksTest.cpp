/*
 * Runs the computer heroes' behaviour-tree tasks, mostly one at a time, on a live map and checks
 * the status they end with, the tree variables they write and where the hero goes. A test first
 * lays its coins, then calls Seat, which sets up the map and the ranking and fills `npc`. Hero
 * then places one hero, and Run swaps its tree for a small one written as JSON. After some frames
 * the test reads the tree's status, and Var fetches the points the task stored. Coins have to come
 * before Seat, because the map turns them into coin lists and hot spots while it is set up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "Application/Data/Unit/ProjectileData.h"
#include "Game/Unit/AI/DetectProjectiles.h"
#include "Game/Unit/AI/EnemyFinderUtils.h"
#include "Game/Unit/AI/KillEnemy.h"
#include "Game/Unit/AI/MoveTowardsSeveral.h"
#include "Game/Unit/AI/SeekXpHotSpotRandom.h"
#include "Game/Unit/Enemy/IPlaceHolderEnemyList.h"
#include "Game/Unit/Hero/NpcHero.h"
#include "Game/Unit/Projectile/EnemyProjectile.h"
#include "engine/behaviour/BehaviorTree.h"
#include "game/Game/Map/MapFixture.h"

namespace {

using Engine::TaskStatus;
using Engine::Vector3;
using Game::Unit::Hero::NpcHero;

// Distance on the ground plane only, so a difference in height never counts: (3, 2, -2) and (3, 0,
// -2) are 0 apart.
float Flat(const Vector3& a, const Vector3& b) {
    return Engine::Math::Magnitude(Engine::Vector2(a.x - b.x, a.z - b.z));
}

/// The computer heroes' tasks on the map side's arena: four heroes seated at start points along z = -8
/// (their keys at z = 4), the map's coins and hot spots where a test lays them, the ranking, and the
/// test's enemies in play. Heroes stand with their actions off unless a test switches them on.
class HeroTreeTasksTest : public AqTest::MapTestBase {
protected:
    // Only lays the start points. The map itself waits for Seat, which leaves a test room to add
    // coins and clusters in between.
    void SetUp() override {
        MapTestBase::SetUp();
        FourHeroSpots();
    }
    // Call it once per test, before Hero: it appends to `npc`, so a second call would list the
    // heroes twice.
    void Seat() {
        SetUpMap();
        scores->Initialize(heroes->Heroes());
        // The test's enemies stand in for the pre-placed ones, so the enemy manager lists them.
        Application::Utils::SceneService<Game::Unit::Enemy::IPlaceHolderEnemyList>::Set(roster);
        // Starts at 1 because hero 0 is not one of the tree-driven heroes used here; hero i
        // therefore ends up in npc[i - 1].
        for (int i = 1; i < heroes->NumberOfHeroes(); ++i)
            npc.push_back(dynamic_cast<NpcHero*>(heroes->GetHero(i)));
    }
    /// Hero `index` (1 to 3) moved to `at` with its actions on (or off) and its tree swapped for `root`.
    NpcHero* Hero(int index, Vector3 at, bool acting = true) {
        // Index 1 is npc[0]. The access is unchecked, so Seat must have run and the index must
        // stay within 1 to 3.
        NpcHero* hero = npc[size_t(index - 1)];
        hero->transform()->SetPosition(at);
        // With `acting` false nothing is switched off here: the hero keeps the state and the tree
        // it already has, until the test calls Run.
        if (acting) {
            hero->EnableActions();
            Run(hero, R"({"$type": "Idle"})");  // not its own tree meanwhile
        }
        Frames(1);
        return hero;
    }
    // Builds a tree from JSON text and starts it on the hero. `root` and `variables` are pasted in
    // as they are, so each must be a complete JSON value. The result is the hero's tree component,
    // not the new asset, so a pointer kept from an earlier Run does not preserve that run's
    // status.
    Engine::BehaviorTree* Run(NpcHero* hero, const std::string& root, const std::string& variables = "{}") {
        auto tree = Engine::AssetDatabase::Current().FromJson<Engine::BehaviorTreeAsset>(
            Engine::Json::parse(R"({"$type": "BehaviorTreeAsset", "Variables": )" + variables +
                                R"(, "Root": )" + root + "}"),
            "behaviours/Test.json");
        Engine::BehaviorTree* bt = hero->behaviorTree();
        // Without this a finished root would start over, and the tests could not read the status
        // it ended with.
        bt->SetRestartWhenComplete(false);
        bt->SetExternalBehavior(tree);
        bt->SetEnabled(true);
        return bt;
    }
    // A variable that is missing or not a Vector3 comes back as the -99 point, far from the points
    // the tests expect, so a comparison with one of them fails instead of a null being
    // dereferenced.
    static Vector3 Var(Engine::BehaviorTree* bt, const char* name) {
        const Vector3* v = bt->GetVariableValue<Vector3>(name);
        return v ? *v : Vector3(-99.0f);
    }
    /// A map coin placeholder (laid by Seat).
    void Coin(Vector3 at) { Marker("XpItemPlaceHolder", at); }
    /// Five coins around `at`: a hot spot there once the map is set up.
    void Cluster(Vector3 at) {
        // The four outer coins lie 0.3 from the middle in opposite pairs, so the mean of all five
        // is `at` itself. The tests compare hot spots with that point to within 0.01.
        for (Vector3 d : {Vector3(0, 0, 0), Vector3(0.3f, 0, 0), Vector3(-0.3f, 0, 0), Vector3(0, 0, 0.3f),
                          Vector3(0, 0, -0.3f)})
            Coin(at + d);
    }
    // A static box standing on `at`: its centre is at height 1, so a height of 2 spans y 0 to 2. A
    // test that removes the wall and goes on walking has to rebuild the mesh itself.
    Engine::GameObject* Wall(Vector3 at, Vector3 size) {
        auto* g = AqTest::Spawn(R"({"name": "Wall", "layer": "Wall", "static": true, "components": [
            {"$type": "BoxCollider", "_center": [0, 1, 0], "_size": [)" +
                                std::to_string(size.x) + "," + std::to_string(size.y) + "," +
                                std::to_string(size.z) + "]}]}");
        g->transform()->SetPosition(at);
        // Built only after the move, or the mesh would be cut for the place where the wall was
        // spawned.
        Engine::NavMesh::Build();
        return g;
    }
    // An `hp` of 0 keeps the health the slime was spawned with; a positive one replaces it, which
    // the tests use for slimes that must outlast the hero's fire.
    Game::Unit::Enemy::Enemy* Slime(Vector3 at, float hp = 0) {
        Engine::Log::Capture quiet;
        auto* enemy = SpawnEnemy("Slime", at);
        if (hp > 0) enemy->health()->Initialize(hp, 0, 0);
        return enemy;
    }
    static constexpr const char* Sight = R"(["Wall", "Enemy"])";
    std::vector<NpcHero*> npc;
};

// --- Seeking ----------------------------------------------------------------------------------------

TEST_F(HeroTreeTasksTest, CoinSeekersPickTheNearestCoinsSpacedApartAndFailWithoutOne) {
    // Along x from the hero at (0, 0, -2): A at 2, B at 2.5, C at 4, D at 6, E at -2 (a tie with A, listed
    // after it).
    const Vector3 at[] = {{2, 0, -2}, {2.5f, 0, -2}, {4, 0, -2}, {6, 0, -2}, {-2, 0, -2}};
    // Coin i is also letter 'A' + i and entry i of the coin list, so the order of `at` links a
    // case's letters to its expected targets.
    for (const Vector3& p : at) Coin(p);
    Seat();
    NpcHero* hero = Hero(1, {0, 0, -2}, false);
    const auto& coins = placeholders->GetCoinList();
    ASSERT_EQ(coins.size(), 5u);
    // Equals the value the variables start with, so finding it again shows that the task wrote
    // nothing.
    const Vector3 unset(9, 9, 9);
    struct Case {
        const char* name;
        std::string active;  // letters of the coins lying
        const char* task;
        TaskStatus status;
        std::vector<int> targets;  // coin per target (-1: unchanged)
    };
    const char* one =
        R"({"$type": "SeekXpItem", "_detectionDistance": 10, "_targetPosition": {"$var": "T0"}})";
    // Coins closer than 1 to each other must not both become targets.
    const char* three = R"({"$type": "SeekXpItems", "_detectionDistance": 10, "_minDistanceBetweenTargets": 1,
        "_targetPosition0": {"$var": "T0"}, "_targetPosition1": {"$var": "T1"}, "_targetPosition2": {"$var": "T2"}})";
    // Traced for three targets: in "ACD" the coins lie 2 apart, so each is taken in turn. In "ABD"
    // B is 0.5 from A and is passed over, D is next, and with no coin left D fills the third
    // target too. In "AE" both coins are 2 from the hero, and the first one is every target
    // although E lies 4 from it.
    const Case cases[] = {
        {"one: no coin", "", one, TaskStatus::Failure, {-1}},
        {"one: a tie keeps the earlier coin", "AE", one, TaskStatus::Success, {0}},
        {"one: the nearest", "CD", one, TaskStatus::Success, {2}},
        {"one: out of reach",
         "D",
         R"({"$type": "SeekXpItem", "_detectionDistance": 5, "_targetPosition": {"$var": "T0"}})",
         TaskStatus::Failure,
         {-1}},
        {"three: no coin", "", three, TaskStatus::Failure, {-1, -1, -1}},
        {"three: one coin is every target", "A", three, TaskStatus::Success, {0, 0, 0}},
        {"three: spaced coins in turn", "ACD", three, TaskStatus::Success, {0, 2, 3}},
        {"three: a coin too close to the first is skipped", "ABD", three, TaskStatus::Success, {0, 3, 3}},
        {"three: a tie", "AE", three, TaskStatus::Success, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The coins outlive a case, so each one is switched on or off again here; "AE" leaves
        // coins 0 and 4 lying.
        for (size_t i = 0; i < coins.size(); ++i)
            coins[i]->gameObject()->SetActive(c.active.find(char('A' + i)) != std::string::npos);
        // Every case starts from fresh variables at (9, 9, 9), so a target left by the case before
        // cannot pass for a new one.
        auto* bt = Run(hero, c.task,
                       c.targets.size() == 1 ? R"({"T0": [9, 9, 9]})"
                                             : R"({"T0": [9, 9, 9], "T1": [9, 9, 9], "T2": [9, 9, 9]})");
        // One frame is enough: the seek tasks settle on their first tick and do not walk.
        Frames(1);
        EXPECT_EQ(bt->status(), c.status);
        for (size_t t = 0; t < c.targets.size(); ++t) {
            const Vector3 expected = c.targets[t] < 0 ? unset : at[c.targets[t]];
            EXPECT_LT(Flat(Var(bt, ("T" + std::to_string(t)).c_str()), expected), 0.01f) << "target " << t;
        }
    }
}

TEST_F(HeroTreeTasksTest, HotSpotSeekersChainEnabledSpotsAndRepeatAMissingLink) {
    // Hot spots S1 (3 from the hero), S2 (5 from S1), S3 (7 from S2, 8.6 from S1).
    const Vector3 s[] = {{3, 0, -2}, {3, 0, 3}, {-4, 0, 3}};
    for (const Vector3& p : s) Cluster(p);
    Seat();
    // Each cluster has to become exactly one spot, since the loops below use the same index for a
    // spot and for its place in `s`.
    ASSERT_EQ(hotSpots->GetHotSpots().size(), 3u);
    NpcHero* hero = Hero(1, {0, 0, -2}, false);
    const Vector3 unset(9, 9, 9);
    struct Case {
        const char* name;
        std::string enabled;  // digits of the enabled spots
        float reach;
        TaskStatus status;
        std::vector<int> chain;  // spot per target (-1: unchanged)
    };
    // With all three enabled the links are 3, 5 and 7 long, all within 10. With S1 disabled the
    // hero starts from S2, 5.8 away, rather than S3 at 6.4, and S3 then fills both remaining
    // targets. A reach of 2 falls short even of S1, 3 away.
    const Case cases[] = {
        {"three in a chain", "012", 10, TaskStatus::Success, {0, 1, 2}},
        {"a single spot is every target", "1", 10, TaskStatus::Success, {1, 1, 1}},
        {"a missing third link repeats the second", "12", 10, TaskStatus::Success, {1, 2, 2}},
        {"none enabled", "", 10, TaskStatus::Failure, {-1, -1, -1}},
        {"none in reach", "012", 2, TaskStatus::Failure, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Spots keep their state from case to case, so those not named must be disabled
        // explicitly.
        for (int i = 0; i < 3; ++i) {
            auto* spot = hotSpots->GetHotSpots()[size_t(i)].Get();
            if (c.enabled.find(char('0' + i)) != std::string::npos)
                spot->EnableCoinHotSpot();
            else
                spot->DisableCoinHotSpot();
        }
        auto* bt = Run(hero,
                       R"({"$type": "SeekXpHotSpots", "_detectionDistance": )" + std::to_string(c.reach) +
                           R"(, "_targetPosition0": {"$var": "T0"}, "_targetPosition1": {"$var": "T1"},
                          "_targetPosition2": {"$var": "T2"}})",
                       R"({"T0": [9, 9, 9], "T1": [9, 9, 9], "T2": [9, 9, 9]})");
        Frames(1);
        EXPECT_EQ(bt->status(), c.status);
        for (size_t t = 0; t < 3; ++t) {
            const Vector3 expected = c.chain[t] < 0 ? unset : s[c.chain[t]];
            EXPECT_LT(Flat(Var(bt, ("T" + std::to_string(t)).c_str()), expected), 0.01f) << "target " << t;
        }
        // The random pick walks to one link of the same chain: the single spot whichever index it draws.
        bt = Run(hero, R"({"$type": "SeekXpHotSpotRandom", "_detectionDistance": )" +
                           std::to_string(c.reach) + "}");
        Frames(1);
        auto* random = bt->FindTask<Game::Unit::AI::SeekXpHotSpotRandom>();
        // The random seeker walks to its pick itself, so it is still Running on the frame where
        // the chain seeker has already succeeded.
        EXPECT_EQ(bt->status(), c.status == TaskStatus::Success ? TaskStatus::Running : TaskStatus::Failure);
        // Only with a single enabled spot is the pick certain; in the other successful cases any
        // link of the chain may be drawn.
        if (c.enabled == "1") {
            EXPECT_LT(Flat(random->Picked(), s[1]), 0.01f);
        }
    }
}

TEST_F(HeroTreeTasksTest, SeekSoulsTakesTheNearestSoulTheHeroCanWalkUpTo) {
    Seat();
    NpcHero* hero = Hero(1, {0, 0, -2}, false);
    Wall({3, 0, -2}, {3, 2, 3});  // a block whose top no path reaches
    auto soul = [&](Vector3 at) {
        auto* item = items->SpawnSoulItem(at);
        item->Initialize();
        item->gameObject()->SetActive(true);
        return item;
    };
    // T0 has no starting value here, so only the successful run reads it.
    const char* seek =
        R"({"$type": "SeekSouls", "_detectionDistance": 10, "_targetPosition0": {"$var": "T0"}})";
    auto* bt = Run(hero, seek);
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Failure) << "no soul";
    // This soul is 3 from the hero over the ground and the next one 5, so choosing by distance
    // alone would pick the wrong one.
    soul({3, 2, -2});
    auto* reachable = soul({-5, 0, -2});
    bt = Run(hero, seek);
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Success);
    EXPECT_LT(Flat(Var(bt, "T0"), {-5, 0, -2}), 0.01f) << "the soul on the block is nearer but out of reach";
    // Leaves only the soul on the block, which must lead to Failure and not be taken for want of a
    // better one.
    reachable->gameObject()->SetActive(false);
    bt = Run(hero, seek);
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Failure);
}

// A hero ranked above the threshold stops for every enemy in its shooter's reach on its way to its key;
// one ranked below keeps walking; only standing at the key ends the task.
TEST_F(HeroTreeTasksTest, SeekKeyItemWalksToTheOwnKeyAndStopsForEnemiesOnlyWhileRankingHigh) {
    Seat();
    quests->AssignQuest(1);  // not a key-and-chest quest: the key is made by hand
    NpcHero* hero = Hero(1, {0, 0, -8});
    // Ranks count from 0, so with a threshold of 1 the hero stops at rank 0 and walks on at rank
    // 1.
    const char* seek =
        R"({"$type": "SeekKeyItem", "_rankToStopToKillEnemiesThreshold": 1, "_layers": ["Wall", "Enemy"]})";

    struct Case {
        const char* name;
        int bonus;  // score that ranks the hero first
        bool stops;
    };
    // The order matters: the 100 points stay with the hero, so the case without a bonus has to run
    // first.
    for (const Case& c : {Case{"ranked second", 0, false}, Case{"ranked first", 100, true}}) {
        SCOPED_TRACE(c.name);
        hero->transform()->SetPosition({0, 0, -8});
        hero->HeroScore()->AddScore(c.bonus);
        placeholders->SpawnKey(1);  // a new key at the spot: the last one was picked up
        // Read before the walk, because the hero picks the key up when it gets there.
        const Vector3 key = placeholders->KeyItem(1)->transform()->position();
        // About 4.5 from the hero's start. The huge health keeps it alive while the hero stands
        // and shoots, so the hero has a reason to stay put for all 12 frames.
        auto* slime = Slime({-4, 0, -6}, 1e6f);
        auto* bt = Run(hero, seek);
        Frames(12);
        EXPECT_EQ(scores->RankByHero(1), c.stops ? 0 : 1);
        EXPECT_EQ(hero->movement()->IsMoving(), !c.stops);
        EXPECT_EQ(bt->status(), TaskStatus::Running) << "standing for an enemy is not arriving";
        // With the slime gone, a hero that had stopped must set off again by itself under the same
        // tree.
        slime->gameObject()->SetActive(false);
        // The frame limit makes a hero that never arrives fail the check below instead of hanging
        // the test.
        for (int frame = 0; frame < 600 && bt->status() == TaskStatus::Running; ++frame) Frames(1);
        EXPECT_EQ(bt->status(), TaskStatus::Success);
        EXPECT_LT(Flat(hero->transform()->position(), key), 0.6f);
    }

    // No key was spawned for hero 2, so the task has no point to walk to.
    NpcHero* keyless = Hero(2, {4, 0, -8});
    const Vector3 before = keyless->transform()->position();
    auto* bt = Run(keyless, seek);
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Success) << "no key: done at once";
    Frames(10);
    EXPECT_LT(Flat(keyless->transform()->position(), before), 0.05f) << "and no walk to an unset point";
}

// --- Walking ----------------------------------------------------------------------------------------

TEST_F(HeroTreeTasksTest, MoveTowardsSeveralSucceedsAfterTheThirdArrivalAndLeavesNothingBehindWhenLeftEarly) {
    Seat();
    NpcHero* hero = Hero(1, {0, 0, -8});
    const char* several = R"({"$type": "MoveTowardsSeveral", "_targetPosition0": {"$var": "T0"},
        "_targetPosition1": {"$var": "T1"}, "_targetPosition2": {"$var": "T2"}})";
    // Three sides of a rectangle, 3, 4 and 3 long. The end lies only 4 from the start, so the
    // final position alone would not prove that the corners were visited.
    const char* targets = R"({"T0": [3, 0, -8], "T1": [3, 0, -4], "T2": [0, 0, -4]})";
    auto* bt = Run(hero, several, targets);
    auto* task = bt->FindTask<Game::Unit::AI::MoveTowardsSeveral>();
    std::vector<int> seen;
    for (int frame = 0; frame < 600 && bt->status() != TaskStatus::Success; ++frame) {
        Frames(1);
        // Notes the target only when it changes, and only while the task runs. Succeeding at the
        // second arrival would leave {0, 1}.
        if (bt->status() == TaskStatus::Running && (seen.empty() || seen.back() != task->CurrentTarget()))
            seen.push_back(task->CurrentTarget());
    }
    EXPECT_EQ(bt->status(), TaskStatus::Success);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2})) << "running until the third arrival";
    EXPECT_LT(Flat(hero->transform()->position(), {0, 0, -4}), 0.6f);

    // Left after its first arrival for another walk: the next arrival must not send the hero on to T2.
    hero->transform()->SetPosition({0, 0, -8});
    bt = Run(hero, several, targets);
    task = bt->FindTask<Game::Unit::AI::MoveTowardsSeveral>();
    // Runs just until the first arrival moves the target on to 1, so the tree is swapped in the
    // middle of the second leg.
    for (int frame = 0; frame < 600 && task->CurrentTarget() < 1; ++frame) Frames(1);
    ASSERT_EQ(task->CurrentTarget(), 1);
    bt = Run(hero, R"({"$type": "MoveTowards", "_targetPosition": [-3, 0, -8]})");
    // Long enough for the 3 to 4 units of the new walk and for a stray order to show afterwards:
    // T2 is 5 from the new end point, far outside the 0.6 allowed.
    Seconds(4);
    EXPECT_EQ(bt->status(), TaskStatus::Success);
    EXPECT_LT(Flat(hero->transform()->position(), {-3, 0, -8}), 0.6f) << "it stays where the new walk ended";
    EXPECT_FALSE(hero->movement()->IsMoving());
}

TEST_F(HeroTreeTasksTest, PlayerStayStandsTheHeroAndGivesItsMovementBackUnlessTheHeroStopped) {
    Seat();
    struct Case {
        const char* name;
        float stay;
        // Brings the stay to its end; `movesAgain` then says whether the movement must be enabled
        // afterwards.
        std::function<void(NpcHero*, Engine::BehaviorTree*)> end;
        bool movesAgain;
    };
    // The 0.35 seconds outlast the whole stay of 0.3, however much of it has already passed. The
    // other two stays last 5 seconds, so only the lambda can end them.
    const Case cases[] = {
        {"its time passes", 0.3f, [&](NpcHero*, Engine::BehaviorTree*) { Seconds(0.35f); }, true},
        {"left early", 5, [&](NpcHero*, Engine::BehaviorTree* bt) { bt->SetEnabled(false); }, true},
        {"the hero dies", 5,
         [&](NpcHero* h, Engine::BehaviorTree*) {
             h->health()->Damage(1e6f, {0, 0, 0}, false, true, -1, 0, false);
         },
         false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // A hero of its own for each case, at x -4, 0 and 4, since a case may leave its hero dead
        // or with its tree off.
        NpcHero* hero = Hero(int(i) + 1, {4.0f * float(i) - 4, 0, -8});
        // Sets the hero walking first, so that the stay has a movement to interrupt. The Idle tree
        // from Hero does not interfere.
        hero->npcMovement()->MoveTowards(hero->transform()->position() + Vector3(0, 0, 10));
        Frames(5);
        ASSERT_TRUE(hero->movement()->IsMoving());
        auto* bt = Run(hero, R"({"$type": "PlayerStay", "_stayTime": )" + std::to_string(c.stay) + "}");
        Frames(2);
        EXPECT_FALSE(hero->movement()->IsMoving());
        EXPECT_FALSE(hero->movement()->IsEnabled());
        EXPECT_FLOAT_EQ(hero->agent()->speed(), 0) << "the agent stands too";
        // Taken after the stay has begun, so the 10 frames that follow measure only drift while
        // standing.
        const Vector3 stood = hero->transform()->position();
        Frames(10);
        EXPECT_LT(Flat(hero->transform()->position(), stood), 0.1f);
        {
            Engine::Log::Capture quiet;
            c.end(hero, bt);
        }
        EXPECT_EQ(hero->movement()->IsEnabled(), c.movesAgain);
    }
    // Hero 1 again, whose stay ended by running out of time, so it is alive and free to act.
    NpcHero* hero = npc[0];
    hero->EnableActions();
    auto* bt = Run(hero, R"({"$type": "PlayerStay", "_stayTime": 0})");
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Success) << "a stay of 0 ends on the first tick";
}

TEST_F(HeroTreeTasksTest, PlayerMinimumLevelReadsTheTreesOwnHero) {
    Seat();
    {
        Engine::Log::Capture quiet;
        npc[1]->GainXp(20 + 30);  // level 2
    }
    // Both trees run the same task with the same limit at the same time, so their different
    // results can only come from each one reading its own hero's level.
    const char* below = R"({"$type": "PlayerMinimumLevel", "_searchXpTillHeroLevel": 1})";
    auto* low = Run(Hero(1, {-4, 0, -8}, false), below);
    auto* high = Run(Hero(2, {0, 0, -8}, false), below);
    Frames(1);
    EXPECT_EQ(low->status(), TaskStatus::Success);
    EXPECT_EQ(high->status(), TaskStatus::Failure);
}

// --- Fighting ---------------------------------------------------------------------------------------

TEST_F(HeroTreeTasksTest, DetectEnemyStandsOnlyForTheNearestEnemyInSightAndBehindAWallLooksForASightPoint) {
    Seat();
    // Its actions stay off, so the hero neither shoots the slimes nor leaves the spot that the
    // distances are measured from.
    NpcHero* hero = Hero(1, {0, 0, -8}, false);
    Slime({0, 0, -4});  // the nearest, behind the wall below
    // 5 away against 4 for the first slime, both within the detection distance of 8.
    Slime({5, 0, -8});  // farther, in sight
    // Starts with a comma because it is appended to the fields of a task object that is still
    // open.
    const std::string layers = std::string(R"(, "_layers": )") + Sight;
    const std::string detect =
        R"({"$type": "DetectEnemy", "_enemyDetectionDistance": 8, "_targetPosition": {"$var": "T"})" +
        layers + "}";
    const std::string behind =
        R"({"$type": "DetectEnemyBehindWall", "_enemyDetectionDistance": 8, "_minLineOfSightDistance": 2,
        "_maxLineOfSightDistance": 5, "_maxFindAttempts": 8, "_targetPosition": {"$var": "T"})" +
        layers + "}";

    auto* bt = Run(hero, detect);
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Success) << "no wall yet: the nearest is in sight";
    EXPECT_LT(Flat(Var(bt, "T"), hero->transform()->position()), 0.01f) << "it stands where it is";

    // Covers x -2 to 2 around z = -6, between the hero at z = -8 and the first slime at z = -4.
    // The line to the second slime runs along z = -8 and stays free.
    auto* wall = Wall({0, 0, -6}, {4, 2, 0.5f});
    bt = Run(hero, detect);
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Failure) << "the nearest is hidden, whatever else is in sight";
    bt = Run(hero, behind);
    Frames(1);
    // Stops the test here on failure, as T would then hold no sight point to check.
    ASSERT_EQ(bt->status(), TaskStatus::Success);
    const Vector3 point = Var(bt, "T");
    EXPECT_GT(Flat(point, hero->transform()->position()), 1.0f);
    // Asks for sight across every layer, which is stricter than the two layers the task was given.
    EXPECT_TRUE(Game::Unit::AI::EnemyFinderUtils::IsEnemyVisibleFromPosition(
        point, {0, 0, -4}, Engine::LayerMask::Everything()));
    Engine::Object::DestroyImmediate(wall);
}

TEST_F(HeroTreeTasksTest, DetectMeleeEnemiesSendsTheHeroAlongTheEnemysFacingUnlessNoMeshIsThere) {
    Seat();
    struct Case {
        const char* name;
        Vector3 hero, enemy;
        float yaw;  // the enemy's facing, degrees about the vertical
        float reach;
        TaskStatus status;
        Vector3 expected;
    };
    // Success puts the point 5 beyond the hero along the enemy's facing: 0 + 5 = 5. The second
    // reach of 1.5 is less than the 2 between them. In the third case 17 + 5 = 22 lies past the
    // floor's edge, so the variable keeps its (9, 9, 9).
    const Case cases[] = {
        {"facing +x", {0, 0, -8}, {-2, 0, -8}, 90, 3, TaskStatus::Success, {5, 0, -8}},
        {"too far", {0, 0, -8}, {-2, 0, -8}, 90, 1.5f, TaskStatus::Failure, {9, 9, 9}},
        {"off the floor", {17, 0, -8}, {15, 0, -8}, 90, 3, TaskStatus::Failure, {9, 9, 9}},
    };
    NpcHero* hero = Hero(1, {0, 0, -8}, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->transform()->SetPosition(c.hero);
        auto* slime = Slime(c.enemy);
        slime->transform()->SetRotation(Engine::Math::Euler(0, c.yaw, 0));
        auto* bt = Run(hero,
                       R"({"$type": "DetectMeleeEnemies", "_enemyDetectionDistance": )" +
                           std::to_string(c.reach) + R"(, "_targetPosition": {"$var": "T"}})",
                       R"({"T": [9, 9, 9]})");
        Frames(1);
        EXPECT_EQ(bt->status(), c.status);
        EXPECT_LT(Flat(Var(bt, "T"), c.expected), 0.2f);
        // Hidden so that the next case meets only its own slime.
        slime->gameObject()->SetActive(false);
    }
}

TEST_F(HeroTreeTasksTest, KillEnemyEndsWithTheEnemysDeathTheTimeOrNoEnemyAndWalksToASightPoint) {
    Seat();
    enum class Cover { None, Later, Wide };  // a short wall once the fight is on; a wide one from the start
    struct Case {
        const char* name;
        Vector3 enemy;
        Cover cover;
        bool killedMeanwhile;
        float seconds;
        TaskStatus status;
    };
    // The kill time below is 1 second, so 1.05 ends just after it. The enemy at z = 10 is 18 from
    // the hero, well outside the reach of 6.
    const Case cases[] = {
        {"another kills it", {3, 0, -8}, Cover::None, true, 0.05f, TaskStatus::Success},
        {"the time runs out", {3, 0, -8}, Cover::None, false, 1.05f, TaskStatus::Failure},
        {"none in reach", {0, 0, 10}, Cover::None, false, 0.05f, TaskStatus::Failure},
        {"hidden after a while: it walks to a sight point",
         {0, 0, -4},
         Cover::Later,
         false,
         0.2f,
         TaskStatus::Running},
        {"hidden with no sight point near: the time still runs out",
         {0, 0, -3},
         Cover::Wide,
         false,
         1.05f,
         TaskStatus::Failure},
    };
    NpcHero* hero = Hero(1, {0, 0, -8});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->transform()->SetPosition({0, 0, -8});
        // Ends a walk left over from the previous case, which would carry the hero away from its
        // start again.
        hero->npcMovement()->StopMoving();
        Engine::GameObject* wall = c.cover == Cover::Wide ? Wall({0, 0, -6}, {20, 2, 0.5f}) : nullptr;
        // Health of 1e6 outlasts the hero's own fire, so a Success can only come from the 1e7
        // damage dealt below.
        auto* enemy = Slime(c.enemy, 1e6f);
        auto* bt =
            Run(hero, R"({"$type": "KillEnemy", "_enemyDetectionDistance": 6, "_minLineOfSightDistance": 2,
            "_maxLineOfSightDistance": 5, "_maxFindAttempts": 8, "_timeToKillMax": 1, "_layers": ["Wall", "Enemy"]})");
        // The task has to take its target before the enemy may die; with no enemy from the start
        // it would fail instead of succeeding.
        Frames(1);
        if (c.cover == Cover::Later) {
            Frames(10);  // in sight and standing meanwhile: its movement reports an arrival every frame
            wall = Wall({0, 0, -6}, {4, 2, 0.5f});
        }
        if (c.killedMeanwhile) enemy->health()->Damage(1e7f, {0, 0, 0}, false, true, 2, 0, false);
        Seconds(c.seconds);
        EXPECT_EQ(bt->status(), c.status);
        if (c.cover == Cover::Later) {
            EXPECT_TRUE(bt->FindTask<Game::Unit::AI::KillEnemy>()->HasPointOfSight());
            EXPECT_TRUE(hero->movement()->IsMoving()) << "on its way, not failed by a stale arrival";
        }
        enemy->gameObject()->SetActive(false);
        if (wall) Engine::Object::DestroyImmediate(wall);
        // Rebuilt once the wall is gone, so that the next case starts on open floor.
        Engine::NavMesh::Build();
    }
}

TEST_F(HeroTreeTasksTest, DetectProjectilesRunsOutOfAnIncomingShotsPath) {
    Seat();
    NpcHero* hero = Hero(1, {0, 0, -8});
    auto shotTemplate =
        Engine::AssetDatabase::Current().LoadTemplate("templates/Projectiles/MushroomSpore.json");
    auto shotData = Engine::AssetDatabase::Current().Load<Application::Data::Unit::ProjectileData>(
        "data/Enemies/Projectiles/MushroomSpore.json");
    auto shoot = [&](Vector3 from, Vector3 direction) {
        Engine::GameObject* g = Engine::Instantiate(*shotTemplate, from, Engine::Math::Identity());
        auto* shot = g->GetComponent<Game::Unit::Projectile::EnemyProjectile>();
        shot->Initialize(1, 2, direction, hero, shotData);
        return shot;
    };
    // CHANCE is not valid JSON; `run` puts a number in its place before the text is parsed.
    const std::string dodge = R"({"$type": "Sequence", "$children": [
        {"$type": "DetectProjectiles", "_targetPosition": {"$var": "Evade"}, "_heroLayer": ["Hero"],
         "_projectileDetectionDistance": 4, "_evadeChance": CHANCE, "_projectileTrajectoryDistance": 6,
         "_minSafePositionDistance": 2, "_maxSafePositionDistance": 4, "_maxFindSafePositionAttempts": 6},
        {"$type": "MoveTowards", "_targetPosition": {"$var": "Evade"}}]})";
    auto run = [&](const char* chance) {
        std::string tree = dodge;
        tree.replace(tree.find("CHANCE"), 6, chance);
        return Run(hero, tree, R"({"Evade": [9, 9, 9]})");
    };

    auto* bt = run("1");
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Failure) << "no shot";

    // 3 from the hero and so within the detection distance of 4, but flying along x, it will not
    // hit.
    auto* away = shoot({0, 0.5f, -5}, {1, 0, 0});  // close, heading elsewhere
    bt = run("1");
    Frames(2);
    EXPECT_LT(Flat(Var(bt, "Evade"), hero->transform()->position()), 0.6f) << "it stands and fires back";
    // Removed so that the checks below concern the incoming shot alone.
    away->gameObject()->SetActive(false);

    auto* incoming = shoot({0, 0.5f, -5}, {0, 0, -1});  // 3 ahead, straight at it
    bt = run("0");
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Failure) << "a run that drew no evasion";
    const Vector3 start = hero->transform()->position();
    bt = run("1");
    Frames(1);
    const Vector3 evade = Var(bt, "Evade");
    EXPECT_EQ(bt->status(), TaskStatus::Running) << "on its way";
    // The shot flies straight along z, so its path is a line of constant x and the difference in x
    // is the distance from that path.
    EXPECT_GT(std::abs(evade.x - incoming->transform()->position().x),
              Game::Unit::AI::DetectProjectiles::PathHalfWidth)
        << "out of the shot's path";
    // Slightly under the task's minimum of 2, which leaves some room for where the point finally
    // lands.
    EXPECT_GE(Flat(evade, start), 1.5f);
    Seconds(0.3f);
    EXPECT_GT(Flat(hero->transform()->position(), start), 0.5f) << "the hero moves away";

    // Watched while the rest of its branch runs, it lists each close shot once, however many ticks pass.
    incoming->gameObject()->SetActive(false);
    // Placed relative to the hero, which has moved away by now: again 3 ahead and within the
    // distance of 4.
    shoot(hero->transform()->position() + Vector3(0, 0.5f, 3), {0, 0, -1});
    // The Self abort has the Sequence check its first child again while Idle runs, so the five
    // frames give the same shot several chances to be listed twice.
    bt = Run(hero, R"({"$type": "Sequence", "_abortType": "Self", "$children": [
        {"$type": "DetectProjectiles", "_targetPosition": {"$var": "Evade"}, "_projectileDetectionDistance": 4},
        {"$type": "Idle"}]})");
    Frames(5);
    auto* detect = bt->FindTask<Game::Unit::AI::DetectProjectiles>();
    EXPECT_EQ(bt->status(), TaskStatus::Running);
    EXPECT_EQ(detect->CloseProjectiles().size(), 1u);
}

}  // namespace
