// The sandbox's villain at full stock (four kinds at their top level, every slot full at the start,
// recharging as in a match) summoning for three simulated minutes, while every 4 s the heroes of a match
// kill what has come in: game-logic time per frame, and the cost of one GetAllEnemies call after 5 s and
// after 180 s of summoning (it must not grow with the number of summons so far).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "SandboxBench.h"

#include "Game/Unit/Enemy/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace {

using Game::Unit::Enemy::Enemy;
using Game::Unit::Enemy::EnemyManager;

/// The sandbox with its villain started and given everything: four kinds, each at its top level.
struct FullVillain {
    Engine::Runtime rt{Bench::Options(11, "aq-bench-villain")};
    SandboxBench::FullVillain villain;
    EnemyManager* enemies = nullptr;
    int summons = 0;
    int frames = 0;

    FullVillain() {
        rt.scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
        rt.StepFrames(1);
        villain.Start();
        enemies = villain.enemies;
    }
    void Step() {
        villain.Step(rt);
        summons = villain.summons;
        if (++frames % 240 == 0) villain.HeroesKillWhatCameIn();
    }
    int OnTheField() const { return villain.OnTheField(); }
    int Listed() const {
        std::vector<Enemy*> all;
        enemies->GetAllEnemies(all);
        return int(all.size());
    }
    int Recorded() const {
        int count = 0;
        for (int slot = 1; slot <= EnemyManager::SlotsCount; ++slot)
            count += int(enemies->SpawnedEnemies(slot).size());
        return count;
    }
};

void BM_VillainFrame(benchmark::State& state) {
    FullVillain v;
    long long allocations = 0;
    for (auto _ : state) {
        long long before = SandboxBench::allocations.load();
        v.Step();
        allocations += SandboxBench::allocations.load() - before;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["summons"] = double(v.summons);
    state.counters["summoned_on_field"] = double(v.OnTheField());
    state.counters["listed_at_end"] = double(v.Listed());
    state.counters["recorded_summoned"] = double(v.Recorded());
}
// Three simulated minutes of 1/60 s frames.
BENCHMARK(BM_VillainFrame)->Iterations(180 * 60)->Unit(benchmark::kMicrosecond);

void BM_GetAllEnemies(benchmark::State& state) {
    FullVillain v;
    for (int frame = 0; frame < int(state.range(0)) * 60; ++frame) v.Step();
    std::vector<Enemy*> all;
    v.enemies->GetAllEnemies(all);
    const long long before = SandboxBench::allocations.load();
    for (auto _ : state) {
        v.enemies->GetAllEnemies(all);
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["allocs_per_call"] =
        double(SandboxBench::allocations.load() - before) / double(state.iterations());
    state.counters["seconds_summoning"] = double(state.range(0));
    state.counters["summons"] = double(v.summons);
    state.counters["listed"] = double(all.size());
    state.counters["recorded_summoned"] = double(v.Recorded());
}
// One run each: the set-up is three simulated minutes.
BENCHMARK(BM_GetAllEnemies)->Arg(5)->Arg(180)->Iterations(100000)->Unit(benchmark::kNanosecond);

}  // namespace
