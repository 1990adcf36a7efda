#include <gtest/gtest.h>

#include "Game/Skill/VillainSkillTracker.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/Hero/XpLevelCounterVillain.h"
#include "Sandbox/VillainSandbox.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using Game::Unit::Enemy::EnemyManager;

class VillainSandboxTest : public AqTest::EngineTest {};

TEST_F(VillainSandboxTest, Probe) {
    rt().scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
    auto* enemies = EnemyManager::Instance();
    ASSERT_NE(enemies, nullptr);
    for (int s = 0; s < 60; ++s) {
        Seconds(1);
        std::string line = "t=" + std::to_string(s + 1);
        for (int i = 1; i <= 4; ++i)
            line += " [" + Engine::ToString(enemies->GetSlotStatus(i)) + " " +
                    (enemies->SlotData(i) ? Engine::ToString(enemies->SlotData(i)->Type()) : "-") + " a" +
                    std::to_string(enemies->GetSlotAmount(i)) + " L" + std::to_string(enemies->GetSlotLevel(i)) + " n" +
                    std::to_string(enemies->SpawnedEnemies(i).size()) + "]";
        line += " xp L" + std::to_string(enemies->XpLevelCounterVillain()->CurrentXpLevel()) + " " +
                std::to_string(enemies->XpLevelCounterVillain()->TotalXp());
        std::vector<Game::Unit::Enemy::Enemy*> all;
        enemies->GetAllEnemies(all);
        line += " all=" + std::to_string(all.size()) + " markers=" + std::to_string(enemies->EnemySpawners().size());
        printf("%s\n", line.c_str());
    }
}

}  // namespace
