/*
 * Builds a fresh world for each test and offers helpers that put enemies, a hero and small
 * behaviour trees into it. SetUp spawns the progression objects, the floor, the pools and the
 * roster, and builds the navigation mesh last, once the floor is there. SpawnEnemy makes an enemy
 * without a tree and hands it to Place, which sets it up, shows it and enters it in the shared
 * roster; RunTree can give it a tree afterwards. A derived fixture changes the level by overriding
 * Level.
 */
#pragma once
// A small arena for combat tests: the progression managers enemies read their level from, a walled
// floor with a navigation mesh, the projectile pools and a roster standing in for the hero and enemy
// managers.
#include <memory>
#include <string>

#include "Application/Data/Unit/Enemy/EnemyData.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "Game/Unit/Projectile/HeroProjectileManager.h"
#include "Sandbox/SandboxRoster.h"
#include "Sandbox/StandInHero.h"
#include "engine/behaviour/BehaviorTreeAsset.h"
#include "engine/navigation/NavMesh.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Instantiate.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace AqTest {

// A derived fixture that overrides SetUp must call this one before using `roster` or `pools`,
// which are null until then.
class CombatTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Spawn(R"({"name": "Progress", "components": [{"$type": "ProgressionDataManager"}]})");
        // Level is called from SetUp and not from a constructor, so a derived fixture's override
        // takes effect. Its text becomes the single entry of the level array.
        Spawn(R"({"name": "Nodes", "components": [{"$type": "NodeManager", "_levelsData": [)" + Level() +
              "]}]}");
        // The box of 10 by 10 scaled by 4 gives a floor of 40 by 40, from -20 to 20 on x and z.
        // Its centre at -0.5 puts the top at y = 0.
        Spawn(R"({"name": "Floor", "layer": "Walkable", "static": true, "transform": {"scale": [4, 1, 4]},
                  "components": [{"$type": "BoxCollider", "_center": [0, -0.5, 0], "_size": [10, 1, 10]},
                                 {"$type": "NavMeshSurface"}]})");
        std::string managers = R"({"name": "Pools", "children": [)";
        // Each pair holds the manager's component type, which also names its object, and the
        // projectile template it uses. The loop's count of 4 has to follow this table.
        const char* kinds[][2] = {{"HeroProjectileManager", "HeroArrow"},
                                  {"EnemyProjectileManagerCrab", "CrabShot"},
                                  {"EnemyProjectileManagerCrocodile", "CrocodileShot"},
                                  {"EnemyProjectileManagerMushroom", "MushroomSpore"}};
        // The children are joined with a comma before each but the first. Child i gets the id "m"
        // plus i and refers to itself as the holder of its projectiles: m1 is the crab manager
        // with CrabShot.
        for (int i = 0; i < 4; ++i)
            managers += std::string(i ? "," : "") + R"({"id": "m)" + std::to_string(i) + R"(", "name": ")" +
                        kinds[i][0] + R"(", "components": [{"$type": ")" + kinds[i][0] +
                        R"(", "_projectilePrefab": {"$asset": "templates/Projectiles/)" + kinds[i][1] +
                        R"(.json"}, "_projectilesHolder": {"$ref": "m)" + std::to_string(i) + R"("}}]})";
        managers += "]}";
        pools = Spawn(managers);
        for (auto* m : pools->GetComponentsInChildren<Game::Unit::Projectile::ProjectileManager>())
            m->Initialize();
        roster = Spawn(R"({"name": "Roster", "components": [{"$type": "SandboxRoster"}]})")
                     ->GetComponent<Sandbox::SandboxRoster>();
        // Comes after the floor is spawned. A static object added later, such as a wall, needs
        // another build to count.
        Engine::NavMesh::Build();
    }

    /// The current level's asset (JSON: a reference or an inline asset).
    virtual std::string Level() const { return R"({"$asset": "data/Levels/01_MeadowDash.json"})"; }

    // `kind` is the file name without its ending, so it must match a file in data/Enemies exactly.
    std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> Data(const std::string& kind) {
        return Engine::AssetDatabase::Current().Load<Application::Data::Unit::Enemy::EnemyData>(
            "data/Enemies/" + kind + ".json");
    }

    /// An enemy of a kind from its shipped template without its behaviour tree, set up at `level`,
    /// placed, shown and (with `appear`) stepped until its appear animation has enabled it.
    Game::Unit::Enemy::Enemy* SpawnEnemy(const std::string& kind, Engine::Vector3 position,
                                         bool appear = true, int level = 0) {
        auto data = Data(kind);
        // Made on the first spawn and shared by all later ones. Its `create` returns null, so it
        // produces no enemies: each is instantiated from its template below.
        if (!pool)
            pool = std::make_shared<Engine::ObjectPool<Game::Unit::Enemy::Enemy>>(
                Engine::ObjectPoolDef<Game::Unit::Enemy::Enemy>{
                    .create = [] { return (Game::Unit::Enemy::Enemy*)nullptr; }});
        Engine::GameObject* copy = Engine::Instantiate(*data->EnemyPrefab());
        auto* enemy = copy->GetComponent<Game::Unit::Enemy::Enemy>();
        enemy->Pool = pool;
        // The combat tests place their enemies and keep them where they stand: no behaviour tree.
        enemy->behaviorTree()->SetExternalBehavior(nullptr);
        // Switched off until Place has given it data, level and position, so it is not shown half
        // set up.
        copy->SetActive(false);
        Place(enemy, data, position, level);
        // With `appear` false the animation has still been started by Place, but the caller has to
        // step the frames before the enemy is enabled.
        if (appear) Frames(40);
        return enemy;
    }
    // The order counts: data and level come first, then the position on the navigation mesh, and
    // only then is the enemy activated and its appearing started.
    void Place(Game::Unit::Enemy::Enemy* enemy,
               const std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData>& data,
               Engine::Vector3 position, int level = 0) {
        enemy->Initialize(data, level);
        enemy->UpdatePositionInNavmesh(position);
        enemy->gameObject()->SetActive(true);
        enemy->Appear();
        roster->AddEnemy(enemy);
    }

    /// The stand-in hero (Ranger data) at `position`; its shooter starts switched off.
    Sandbox::StandInHero* SpawnHero(Engine::Vector3 position, float invulnerability = 0) {
        // The parts find each other by id: the shooter on "hero" takes its anchors from "rig", and
        // the rig's three anchors sit 0.5 out, with the side ones 0.3 to either side. The capsule,
        // 1.8 high around 0.9, reaches from the ground up.
        std::string json = R"({"id": "hero", "name": "Hero", "layer": "Hero", "components": [
            {"$type": "StandInHero", "_heroData": {"$asset": "data/Heroes/Ranger.json"},
             "_health": {"$ref": "hero", "component": "Health"},
             "_shooter": {"$ref": "hero", "component": "HeroProjectileShooter"}},
            {"$type": "Health", "_invulnerabilityTime": )" +
                           std::to_string(invulnerability) + R"(},
            {"$type": "CapsuleCollider", "_isTrigger": true, "_center": [0, 0.9, 0], "_radius": 0.45, "_height": 1.8},
            {"$type": "StandStillMovement"},
            {"$type": "HeroProjectileShooter", "_rotatingAnchors": {"$ref": "rig", "component": "RotatingAnchors"},
             "_movement": {"$ref": "hero", "component": "StandStillMovement"}}],
          "children": [{"id": "rig", "name": "Rig", "transform": {"position": [0, 0.9, 0]},
            "components": [{"$type": "RotatingAnchors", "_unitFinder": {"$ref": "rig", "component": "EnemyFinder"},
               "_centerAnchor": {"$ref": "c"}, "_leftAnchor": {"$ref": "l"}, "_rightAnchor": {"$ref": "r"},
               "_rotationSpeed": 100, "_refreshTargetTime": 0.2},
              {"$type": "EnemyFinder", "_enemiesSearchLayer": ["Wall", "Enemy"]}],
            "children": [{"id": "c", "name": "Center", "transform": {"position": [0.5, 0, 0], "rotation": [0, 90, 0]}},
                         {"id": "l", "name": "Left", "transform": {"position": [0.5, 0, 0.3], "rotation": [0, 90, 0]}},
                         {"id": "r", "name": "Right", "transform": {"position": [0.5, 0, -0.3], "rotation": [0, 90, 0]}}]}]})";
        auto* hero = Spawn(json)->GetComponent<Sandbox::StandInHero>();
        hero->transform()->SetPosition(position);
        Frames(1);  // Start: joins the roster and sets itself up
        // Done after the frame above, so it acts on a hero that is already set up. A test that
        // wants shots has to enable the shooter itself.
        hero->shooter()->Disable();
        return hero;
    }

    /// Gives `enemy` a tree whose root is `rootJson`; without `restart` it stops once the root ends.
    Engine::BehaviorTree* RunTree(Game::Unit::Enemy::Enemy* enemy, const std::string& rootJson,
                                  bool restart = false) {
        auto tree = Engine::AssetDatabase::Current().FromJson<Engine::BehaviorTreeAsset>(
            Engine::Json::parse(R"({"$type": "BehaviorTreeAsset", "Root": )" + rootJson + "}"),
            "behaviours/Test.json");
        Engine::BehaviorTree* bt = enemy->behaviorTree();
        // Set before the tree is handed over, so it already holds for the first run.
        bt->SetRestartWhenComplete(restart);
        bt->SetExternalBehavior(tree);
        return bt;
    }

    // Finds the manager that SetUp spawned among the pools, so it is of use only after SetUp.
    Game::Unit::Projectile::HeroProjectileManager* HeroArrows() {
        return Game::Unit::Projectile::HeroProjectileManager::Instance();
    }

    Engine::GameObject* pools = nullptr;
    Sandbox::SandboxRoster* roster = nullptr;
    // Null until the first SpawnEnemy; the fixture's reference keeps it alive for the whole test.
    std::shared_ptr<Engine::ObjectPool<Game::Unit::Enemy::Enemy>> pool;
};

}  // namespace AqTest
