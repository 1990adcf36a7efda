/*
 * Steps a marker through its life in quarter-second frames and checks when its ground mark, its
 * enemy and its summon effect are shown and when it hides itself again. Marker builds one from the
 * shipped template together with a slime, and stores the slime in the fixture, where Run reads it;
 * Marker therefore has to be called first. Each frame becomes a string of four digits, so a whole
 * timeline can be compared at once.
 */
#include <gtest/gtest.h>

#include "Game/Unit/Enemy/EnemySpawner.h"
#include "game/Game/Unit/CombatFixture.h"

namespace {

using Game::Unit::Enemy::Enemy;
using Game::Unit::Enemy::EnemySpawner;

class EnemySpawnerTest : public AqTest::CombatTest {
protected:
    /// A marker from the shipped template with the given timings, given a fresh slime to bring in.
    EnemySpawner* Marker(float markDuration, float enemySpawnTime, float particleSummonTime,
                         float particleSummonDuration) {
        auto t = Engine::AssetDatabase::Current().LoadTemplate("templates/Enemies/EnemySpawner.json");
        auto* marker = Engine::Instantiate(*t)->GetComponent<EnemySpawner>();
        // Kept inactive while the timings and the enemy are set, so that it starts running only
        // when everything is in place.
        marker->gameObject()->SetActive(false);
        marker->SetTimings(markDuration, enemySpawnTime, particleSummonTime, particleSummonDuration);
        Engine::GameObject* copy = Engine::Instantiate(*Data("Slime")->EnemyPrefab());
        enemy = copy->GetComponent<Enemy>();
        // Without a behavior the slime stays where it is put, which the position check further
        // down depends on.
        enemy->behaviorTree()->SetExternalBehavior(nullptr);
        enemy->Initialize(Data("Slime"), 0);
        enemy->UpdatePositionInNavmesh({2, 0, 2});
        marker->Initialise({2, 0, 2}, enemy);
        marker->gameObject()->SetActive(true);
        return marker;
    }
    /// Per quarter-second frame: mark, enemy, summon effect and marker shown (1) or not (0).
    std::vector<std::string> Run(EnemySpawner* marker, int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            // The step comes before the reading, so the first row shows the state at 0.25 s and
            // not at 0.
            rt().Step(0.25);
            auto on = [](Engine::GameObject* g) { return g && g->activeSelf() ? '1' : '0'; };
            out.push_back(std::string{on(marker->mark()), on(enemy->gameObject()),
                                      on(marker->summonParticle()), on(marker->gameObject())});
        }
        return out;
    }
    Enemy* enemy = nullptr;
};

// Columns: mark, enemy, summon effect, marker; one row per quarter second.
TEST_F(EnemySpawnerTest, MarkerTimingTable) {
    struct Case {
        const char* name;
        float mark, spawn, particle, duration;
        std::vector<std::string> frames;
    };
    // Changes show on the first frame that reaches their time. In the first case the effect set
    // for 0.2 s is there at 0.25 s, the enemy at 0.5 s, and the mark is gone at 1 s. The marker
    // hides itself once the last of the three is over.
    const Case cases[] = {
        {"mark 1 s, enemy at 0.5 s, effect from 0.2 s for 1.5 s: back in its pool at 1.75 s",
         1,
         0.5f,
         0.2f,
         1.5f,
         {"1011", "1111", "1111", "0111", "0111", "0111", "0100"}},
        {"an enemy time of 0 brings the enemy in on the first running frame",
         0.5f,
         0,
         0.5f,
         0.25f,
         {"1101", "0111", "0100"}},
        {"an effect of no length is shown and hidden in the same frame", 0.25f, 0.25f, 0.25f, 0, {"0100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySpawner* marker = Marker(c.mark, c.spawn, c.particle, c.duration);
        EXPECT_EQ(Run(marker, int(c.frames.size())), c.frames);
    }
}

TEST_F(EnemySpawnerTest, TheEnemyIsBroughtInWithItsAppearAnimation) {
    EnemySpawner* marker = Marker(1, 0.25f, 0, 1);
    EXPECT_FALSE(enemy->gameObject()->activeSelf()) << "hidden from the start";
    // Covers the 0.25 s wait and the appear animation, and is also past the marker's own end at 1
    // s.
    Seconds(1.5);
    EXPECT_TRUE(enemy->IsAlive()) << "appeared and enabled";
    EXPECT_LT(Engine::Math::Distance(enemy->transform()->position(), {2, 0, 2}), 0.2f);
    EXPECT_FALSE(marker->gameObject()->activeSelf());
}

TEST_F(EnemySpawnerTest, AMarkerFrozenBeforeItsEnemyTimeNeverBringsItIn) {
    EnemySpawner* marker = Marker(1, 0.5f, 0, 0.75f);
    Run(marker, 1);
    marker->Disable();
    // Three more seconds exceed every timing of this marker, so anything still running would have
    // changed the picture.
    auto frozen = Run(marker, 12);
    EXPECT_EQ(frozen.back(), "1011") << "the mark and the effect stay shown, the enemy hidden";
    EXPECT_FLOAT_EQ(marker->Timer(), 0.25f);
    marker->Enable();
    // The timer goes on from 0.25 s: the enemy comes at 0.5 s, the effect ends at 0.75 s and the
    // mark at 1 s.
    EXPECT_EQ(Run(marker, 2), (std::vector<std::string>{"1111", "1101"}));
    EXPECT_EQ(Run(marker, 1).back(), "0100") << "and goes back once all three are over";
}

}  // namespace
