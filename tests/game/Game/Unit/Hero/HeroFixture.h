/*
 * Builds everything a hero needs around it, then offers helpers to put heroes and enemies in and
 * to read back what the player would see or hear. BuildArena spawns the managers and the floor,
 * starts the projectile managers, caches the pointers tests use, builds the navigation mesh and
 * steps one frame, in that order. SpawnHero, PlayerHero and SpawnEnemy rely on all of this being
 * done. Notifications, Sounds and ActiveTexts only read state, so tests can call them at any point
 * after set-up.
 */
#pragma once
// A small arena for hero tests: the saved-state managers the stats read (sounds on), the arena's
// singletons the heroes talk to (talents, skills, roster, arrows, texts, notifications, run dust), a
// walled floor with a navigation mesh, and a roster of the enemies in play. Heroes come from the
// shipped templates.
#include <string>
#include <vector>

#include "Application/Data/Talent/TalentsDataManager.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "Game/Unit/Hero/Hero.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Game/Unit/Projectile/ProjectileManager.h"
#include "Sandbox/SandboxRoster.h"
#include "UI/Notification/Notification.h"
#include "UI/Notification/NotificationManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/TextLayout.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace AqTest {

// Derive from this to get a finished arena in each test. The pointers below are valid once SetUp
// has returned.
class HeroTestBase : public EngineTest {
protected:
    void SetUp() override {
        // The engine has to be running before anything can be spawned, so the base set-up comes
        // first.
        EngineTest::SetUp();
        BuildArena();
    }
    /// The managers and the floor; again after a Restart.
    void BuildArena() {
        // Lives until the end of the function, so it covers the messages of every spawn and of the
        // first frame.
        Engine::Log::Capture quiet;
        Spawn(R"({"name": "Settings", "components": [{"$type": "SettingsDataManager"}]})");
        Spawn(
            R"({"name": "Sounds", "components": [{"$type": "SoundManager", "_heroShootSounds": ["HeroShoot"],
                  "_heroLevelUpSounds": ["HeroLevelUp"], "_heroCollectXpSounds": ["CoinCollect"],
                  "_heroDamagedSounds": ["HeroDamaged"], "_heroDeadSounds": ["HeroDead"]}]})");
        Spawn(
            R"({"name": "Talents", "components": [{"$type": "TalentsDataManager", "_talentsData": {"$asset": "data/Talents/Talents.json"}}]})");
        Spawn(R"({"name": "Player", "components": [{"$type": "PlayerDataManager"}]})");
        Spawn(
            R"({"name": "Equipment", "components": [{"$type": "EquipmentDataManager", "_equipmentPiecesPool": [
                  {"$asset": "data/Equipment/IronHelm.json"}, {"$asset": "data/Equipment/RingOfMight.json"},
                  {"$asset": "data/Equipment/LuckyLocket.json"}, {"$asset": "data/Equipment/HealersLocket.json"}]}]})");
        // The box is 1 high and centred at y -0.5, so its top lies at y 0 and positions with y 0
        // stand on it. It reaches from -20 to 20 in x and z; units placed outside that have no
        // floor.
        Spawn(R"({"name": "Floor", "layer": "Walkable", "static": true,
                  "components": [{"$type": "BoxCollider", "_center": [0, -0.5, 0], "_size": [40, 1, 40]},
                                 {"$type": "NavMeshSurface"}]})");
        Spawn(R"({"name": "Roster", "components": [{"$type": "SandboxRoster"}]})");
        // Each manager names its holder through a reference to an id among the children, so the
        // ids must match within this text. Lookups by path elsewhere in this class use the names
        // instead: the holder with id "xp" is found as "XpTexts". Change one without the other and
        // only one kind of lookup breaks.
        arena = Spawn(R"({"name": "Arena", "id": "arena", "components": [
            {"$type": "TalentManager", "_talentsData": {"$asset": "data/Talents/Talents.json"}},
            {"$type": "SkillManager", "_availableSkills": [
              {"$asset": "data/Skills/Hero/FrontArrows.json"}, {"$asset": "data/Skills/Hero/MultiShot.json"},
              {"$asset": "data/Skills/Hero/DiagonalArrows.json"}, {"$asset": "data/Skills/Hero/SideArrows.json"},
              {"$asset": "data/Skills/Hero/Ricochet.json"}, {"$asset": "data/Skills/Hero/BouncyWalls.json"},
              {"$asset": "data/Skills/Hero/AttackBoost.json"}, {"$asset": "data/Skills/Hero/AttackSpeedBoost.json"},
              {"$asset": "data/Skills/Hero/CritMaster.json"}]},
            {"$type": "HeroManager", "_initialSkillAmount": 1, "_easyProfile": {"$asset": "data/Profiles/Easy.json"},
             "_mediumProfile": {"$asset": "data/Profiles/Medium.json"}, "_hardProfile": {"$asset": "data/Profiles/Hard.json"}},
            {"$type": "HeroProjectileManager", "_projectilePrefab": {"$asset": "templates/Projectiles/HeroArrow.json"},
             "_projectilesHolder": {"$ref": "arrows"}},
            {"$type": "DamageTextManager", "_damageTextPrefab": {"$asset": "templates/UI/DamageText.json"}, "_damageTextsHolder": {"$ref": "damage"}},
            {"$type": "XpTextManager", "_xpTextPrefab": {"$asset": "templates/UI/XpText.json"}, "_xpTextsHolder": {"$ref": "xp"}},
            {"$type": "XpSoulTextManager", "_xpTextPrefab": {"$asset": "templates/UI/XpSoulText.json"}, "_xpTextsHolder": {"$ref": "souls"}},
            {"$type": "LevelUpTextManager", "_levelUpTextPrefab": {"$asset": "templates/UI/LevelUpText.json"}, "_levelUpTextsHolder": {"$ref": "levels"}},
            {"$type": "RunParticleManager", "_runParticles": {"$asset": "templates/Vfx/RunDust.json"}, "_runParticlesHolder": {"$ref": "dust"}}],
          "children": [{"id": "arrows", "name": "Arrows"}, {"id": "damage", "name": "DamageTexts"}, {"id": "xp", "name": "XpTexts"},
                       {"id": "souls", "name": "XpSoulTexts"}, {"id": "levels", "name": "LevelUpTexts"}, {"id": "dust", "name": "RunDust"},
                       {"id": "hud", "name": "HUD", "transform": {"$type": "RectTransform"},
                        "components": [{"$type": "Canvas"},
                          {"$type": "NotificationManager", "_notificationMessagePrefab": {"$asset": "templates/UI/Notification.json"},
                           "_notificationMessageHolder": {"$ref": "notes"}}],
                        "children": [{"id": "notes", "name": "Notifications", "transform": {"$type": "RectTransform"}}]}]})");
        // Searches by the base class, so a projectile manager of another kind added to the arena
        // is initialized too.
        for (auto* m : arena->GetComponentsInChildren<Game::Unit::Projectile::ProjectileManager>())
            m->Initialize();
        // These are plain pointers to scene objects. After a Restart the old ones must not be
        // used, and running BuildArena again replaces them.
        roster = Engine::FindObjectOfType<Sandbox::SandboxRoster>();
        heroes = Game::Unit::Hero::HeroManager::Instance();
        UI::Notification::NotificationManager::Instance()->Enable();
        // Comes after the floor has been spawned, since the mesh is made from it, and before any
        // unit is placed on it.
        Engine::NavMesh::Build();
        Frames(1);  // the text, dust and arrow pools fill in Start
    }

    static constexpr const char* PlayerTemplate = "templates/Heroes/PlayerHero.json";
    static constexpr const char* BlueTemplate = "templates/Heroes/NpcHeroBlue.json";
    static constexpr const char* OrangeTemplate = "templates/Heroes/NpcHeroOrange.json";
    static constexpr const char* YellowTemplate = "templates/Heroes/NpcHeroYellow.json";

    /// A hero from its template at `position`, inactive as the placeholder manager leaves it.
    Game::Unit::Hero::Hero* SpawnHero(const char* path, Engine::Vector3 position = {0, 0, 0}) {
        // Only creates the object. The hero still has to go through the hero manager before it can
        // fight, as PlayerHero does.
        auto t = Engine::AssetDatabase::Current().LoadTemplate(path);
        Engine::GameObject* g = Engine::Instantiate(*t, position, Engine::Math::Identity());
        g->SetActive(false);
        return g->GetComponent<Game::Unit::Hero::Hero>();
    }

    /// The player's hero set up alone through the hero manager (no initial skills), actions on.
    Game::Unit::Hero::Hero* PlayerHero(Engine::Vector3 position = {0, 0, 0}) {
        Engine::Log::Capture quiet;
        auto* hero = SpawnHero(PlayerTemplate, position);
        // Actions are switched on only after this, once the hero has been set up. The empty braces
        // are the initial skills.
        heroes->Initialize(hero, {}, true);
        hero->EnableActions();
        return hero;
    }

    /// An enemy of a kind from its template without its behaviour tree, placed, shown and stepped until it
    /// has appeared.
    Game::Unit::Enemy::Enemy* SpawnEnemy(const std::string& kind, Engine::Vector3 position) {
        // The kind is the file name of the data, so "Slime" loads data/Enemies/Slime.json, and the
        // data in turn names the template to copy. Passing a kind without such a file leaves
        // nothing to build from.
        auto data = Engine::AssetDatabase::Current().Load<Application::Data::Unit::Enemy::EnemyData>(
            "data/Enemies/" + kind + ".json");
        Engine::GameObject* copy = Engine::Instantiate(*data->EnemyPrefab());
        auto* enemy = copy->GetComponent<Game::Unit::Enemy::Enemy>();
        // Made on the first spawn and then shared by every enemy of the test, whatever its kind.
        // It exists so that a dying enemy has somewhere to go back to. Its create function returns
        // null, so it cannot supply enemies, and tests should not draw from it.
        if (!enemyPool)
            enemyPool = std::make_shared<Engine::ObjectPool<Game::Unit::Enemy::Enemy>>(
                Engine::ObjectPoolDef<Game::Unit::Enemy::Enemy>{
                    .create = [] { return (Game::Unit::Enemy::Enemy*)nullptr; }});
        enemy->Pool = enemyPool;
        // Done before the enemy is initialized and shown, so the tree has no chance to move it.
        enemy->behaviorTree()->SetExternalBehavior(nullptr);  // it stands where it is put
        // Set-up and placement happen while the object is off, and it is switched on only at its
        // final position. Appear follows because it needs the object active to play.
        copy->SetActive(false);
        // Level 0 selects the first entry of the per-level tables.
        enemy->Initialize(data, 0);
        enemy->UpdatePositionInNavmesh(position);
        copy->SetActive(true);
        enemy->Appear();
        roster->AddEnemy(enemy);
        // Steps the whole scene, not just this enemy. Heroes already in the arena live through
        // these 40 frames too, so spawn enemies first when a hero's timing matters.
        Frames(40);
        return enemy;
    }

    /// The texts of the notifications on screen, oldest first, without colour tags.
    std::vector<std::string> Notifications() {
        std::vector<std::string> out;
        // Found by the names along the path under the arena. The order of the children gives the
        // order of the result.
        Engine::Transform* holder = arena->transform()->Find("HUD/Notifications");
        for (Engine::Transform* t : holder->children())
            if (auto* n = t->gameObject()->GetComponent<UI::Notification::Notification>())
                out.push_back(Engine::TextLayout::StripTags(n->text()->text()));
        return out;
    }
    // Gives 0 when there is no audio system, so a test can call it without checking. Compare the
    // values before and after an action to see whether it made a sound.
    int Sounds() {
        auto* audio = Engine::AudioSystem::Current();
        return audio ? audio->oneShotCount() : 0;
    }
    /// Active floating texts under a holder of the arena ("XpTexts", "DamageTexts", ...).
    int ActiveTexts(const char* holder) {
        // The pools keep their unused texts under the same holder, switched off, so counting all
        // children would include texts that are not showing.
        int count = 0;
        for (Engine::Transform* t : arena->transform()->Find(holder)->children())
            if (t->gameObject()->activeSelf()) ++count;
        return count;
    }

    Engine::GameObject* arena = nullptr;
    Sandbox::SandboxRoster* roster = nullptr;
    Game::Unit::Hero::HeroManager* heroes = nullptr;
    // Held by the fixture so that the pool lasts as long as the test. BuildArena does not replace
    // it.
    std::shared_ptr<Engine::ObjectPool<Game::Unit::Enemy::Enemy>> enemyPool;
};

}  // namespace AqTest
