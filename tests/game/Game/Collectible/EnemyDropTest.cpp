/*
 * Checks what an enemy's death sets off: its event first, then one soul and one coin, and a quest
 * icon only when the player kills during a kill step. The three cases share one match, and each
 * assigns its quest, spawns a slime, kills it with one blow and lets a second pass for the icon to
 * land.
 */
#include <gtest/gtest.h>

#include "game/Game/QuestFixture.h"

namespace {

using Game::Unit::Enemy::Enemy;

/// Levels: a hunt (0), a coin race (1).
class EnemyDropTest : public AqTest::QuestTestBase {
protected:
    std::vector<std::string> Quests() const override {
        return {R"({"$asset": "data/Quests/KillEnemies.json"})",
                R"({"$asset": "data/Quests/CollectCoins.json"})"};
    }
    int Active(Engine::ObjectPool<Game::Collectible::XpItem>* pool) { return pool->CountActive(); }
};

TEST_F(EnemyDropTest, DeathRaisesItsEventBeforeTheDropsAndSendsAQuestIconOnlyForThePlayersKillStep) {
    struct Case {
        const char* name;
        int quest;
        int killer;
        int icons;
    };
    const Case cases[] = {
        {"the player's kill during a kill step", 0, 0, 1},
        {"the player's kill on another step", 1, 0, 0},
        {"a computer hero's kill", 0, 1, 0},
    };
    StartMatch(1, false);
    player->transform()->SetPosition({8, 0, 8});  // away from the drops
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseQuest(c.quest);
        // Assigning the quest anew resets its progress, so the amount read at the end belongs to
        // this case alone.
        quests->AssignQuest(0);
        Enemy* slime = SpawnEnemy("Slime", {0, 0, 0});  // drops 2 in a soul, 3 in a coin
        // Drops from earlier cases are still active, so the checks compare against these counts
        // instead of zero.
        const int souls = Active(items->soulItemPool()), coins = Active(items->xpItemPool());
        std::string order;
        // The handler runs inside Damage and notes how many souls exist at that moment, so "0
        // drops" proves the event comes first.
        slime->OnEnemyDead.Add([&](const Enemy::OnEnemyDeadArgs& a) {
            order += "dead" + std::to_string(a.HeroIndex) + " with " +
                     std::to_string(Active(items->soulItemPool()) - souls) + " drops";
        });
        Engine::Log::Capture quiet;
        slime->health()->Damage(1e6f, {1, 0, 0}, false, true, c.killer, 0, c.killer == 0);
        EXPECT_EQ(order, "dead" + std::to_string(c.killer) + " with 0 drops");
        EXPECT_EQ(Active(items->soulItemPool()) - souls, 1);
        EXPECT_EQ(Active(items->xpItemPool()) - coins, 1);
        EXPECT_EQ(icons->FlyingCount(), c.icons);
        Seconds(1);
        EXPECT_EQ(quests->StepCurrentAmount(0), c.icons) << "the icon counts the kill when it lands";
    }
}

}  // namespace
