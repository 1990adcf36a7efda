/*
 * Lets the combat sandbox run for 3600 frames and judges the villain by what has gathered by then.
 * During the run the test subscribes to the hit events of each summoned enemy it meets and counts
 * fresh spawn markers; afterwards it checks slots, levels, hits and the log. The state before the
 * villain starts is checked first, as it is gone once the loop runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/Hero/XpLevelCounterVillain.h"
#include "Sandbox/VillainSandbox.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using Game::Unit::Enemy::Enemy;
using Game::Unit::Enemy::EnemyManager;

class VillainSandboxTest : public AqTest::EngineTest {};

// The sandbox's villain over a minute: it levels up, fills its four slots and upgrades them, every
// kind it holds comes in through the marker, and its enemies hit the hero.
TEST_F(VillainSandboxTest, TheVillainFillsAndUpgradesItsSlotsAndItsEnemiesHitTheHero) {
    Engine::Log::Capture log;
    rt().scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
    auto* enemies = EnemyManager::Instance();
    ASSERT_NE(enemies, nullptr);
    auto* sandbox = Engine::FindObjectOfType<Sandbox::VillainSandbox>();
    Frames(2);
    std::vector<Enemy*> listed;
    enemies->GetAllEnemies(listed);
    EXPECT_EQ(listed.size(), 15u) << "the test bed's ten and one pre-placed enemy of each kind";
    EXPECT_FALSE(sandbox->IsVillainStarted());

    int hits = 0, markersSeen = 0;
    std::set<Enemy*> watched;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frames(1);
        // Slots are numbered from 1. The set lets an enemy be subscribed once only; without it
        // each frame would add two more handlers and one hit would count many times. A reference
        // whose enemy is gone gives null and is skipped.
        for (int slot = 1; slot <= 4; ++slot)
            for (const auto& ref : enemies->SpawnedEnemies(slot))
                if (Enemy* e = ref.Get(); e && watched.insert(e).second) {
                    e->OnEnemyContactDamageHit.Add(
                        [&](const Enemy::OnEnemyContactDamageHitArgs&) { ++hits; });
                    e->OnEnemyProjectileHit.Add([&](const Enemy::OnEnemyProjectileHitArgs&) { ++hits; });
                }
        // This counts sightings, not distinct markers: for a timer rising by a sixtieth of a
        // second, 0 and 0.017 pass and 0.033 does not.
        for (const auto& m : enemies->EnemySpawners())
            if (m.Get() && m->gameObject()->activeSelf() && m->Timer() < 0.02f) ++markersSeen;
    }
    EXPECT_TRUE(sandbox->IsVillainStarted());
    // Slot numbers start at 1, so 0 means that none is free.
    EXPECT_EQ(enemies->GetFirstFreeSlot(), 0) << "four kinds held";
    int upgraded = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(enemies->SpawnedEnemies(slot).empty()) << "its kind came in through the marker";
        if (enemies->GetSlotLevel(slot) > 1) ++upgraded;
    }
    EXPECT_GT(upgraded, 0);
    EXPECT_GT(markersSeen, 10);
    EXPECT_GT(hits, 0) << "summoned enemies hurt the hero";
    EXPECT_GT(enemies->XpLevelCounterVillain()->CurrentXpLevel(), 3);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u)
        << ::testing::PrintToString(log.Texts(Engine::Log::Level::Error));
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning), 0u)
        << ::testing::PrintToString(log.Texts(Engine::Log::Level::Warning));
}

}  // namespace
