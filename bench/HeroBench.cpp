// The combat sandbox with its four heroes and 60 enemies: the player's hero runs under the joystick half
// of the time and stands and shoots the other half, the computer heroes act through their trees and shoot
// where they stop, the ranged enemies fire, and every hero levels up from the debug source. Game-logic
// time of a headless frame against an empty frame, and heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Game/Unit/Hero/HeroManager.h"
#include "Game/Unit/Hero/Input/Joystick.h"
#include "Game/Unit/Projectile/EnemyProjectileManager.h"
#include "Game/Unit/Projectile/HeroProjectileManager.h"
#include "Sandbox/CombatSandbox.h"
#include "Sandbox/HeroSandbox.h"
#include "SandboxBench.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/serialize/AssetDatabase.h"

namespace {

constexpr int Enemies = 60;

/// The player's thumb: two seconds of running in a slow circle, then two seconds standing.
void Thumb(long long frame) {
    auto* stick = Game::Unit::Hero::Input::Joystick::Instance();
    if (!stick) return;
    const bool running = (frame / 120) % 2 == 0;
    const float a = float(frame) * 0.03f;
    stick->InputVector = running ? Engine::Vector2(std::cos(a), std::sin(a)) : Engine::Vector2(0.0f);
}

void BM_HeroSandboxFrame(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Warning);  // the stat lines of every level-up and revival
    Engine::Runtime rt(Bench::Options(11, "aq-bench-hero"));
    rt.scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
    auto* sandbox = Engine::FindObjectOfType<Sandbox::CombatSandbox>();
    SandboxBench::AddEnemies(*sandbox, Enemies);
    rt.StepFrames(2);
    auto* heroes = Game::Unit::Hero::HeroManager::Instance();
    int levelUps = 0, volleys = 0;
    for (auto& hero : heroes->Heroes()) {
        hero->xpLevelCounter()->OnLevelUp.Add([&](const auto&) { ++levelUps; });
        hero->shooter()->OnProjectileShot.Add([&](bool) { ++volleys; });
    }
    long long frame = 0;
    auto step = [&] {
        Thumb(frame++);
        // Every hero gains from the debug source, so level-ups keep coming.
        if (frame % 30 == 0)
            for (auto& hero : heroes->Heroes())
                if (hero->IsAlive()) hero->GainXp(3);
        rt.Step(1.0 / 60.0);
    };
    for (int i = 0; i < 600; ++i) step();  // ten seconds: pools, effects and texts warm
    levelUps = volleys = 0;
    long long allocations = 0;
    for (auto _ : state) {
        long long before = SandboxBench::allocations.load();
        step();
        allocations += SandboxBench::allocations.load() - before;
    }
    int living = 0;
    for (size_t i = 0; i < sandbox->SpawnCount(); ++i)
        if (auto* e = sandbox->EnemyAt(i); e && e->gameObject()->activeInHierarchy()) ++living;
    int enemyShots = 0;
    for (auto* m : Engine::FindObjectsOfType<Game::Unit::Projectile::ProjectileManager>())
        if (m != Game::Unit::Projectile::HeroProjectileManager::Instance())
            enemyShots += int(m->ActiveProjectiles().size());
    int alive = 0;
    for (auto& hero : heroes->Heroes()) alive += hero->IsAlive() ? 1 : 0;
    state.counters["heroes_alive"] = double(alive);
    state.counters["arrows_per_frame"] = double(volleys) / double(state.iterations());
    state.counters["enemies"] = double(living);
    state.counters["hero_arrows"] =
        double(Game::Unit::Projectile::HeroProjectileManager::Instance()->ActiveProjectiles().size());
    state.counters["enemy_shots"] = double(enemyShots);
    state.counters["level_ups_per_frame"] = double(levelUps) / double(state.iterations());
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    Engine::Log::SetLevel(Engine::Log::Level::Info);
}
BENCHMARK(BM_HeroSandboxFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

void BM_EmptyFrame(benchmark::State& state) {
    Engine::Runtime rt(Bench::Options(11, "aq-bench-hero"));
    rt.StepFrames(2);
    for (auto _ : state) rt.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
