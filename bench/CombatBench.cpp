// The combat sandbox with 60 enemies and 200 projectiles in flight: game-logic time of a headless frame,
// against an empty frame, and heap allocations per frame once the pools are warm.
#include <benchmark/benchmark.h>

#include "Application/Data/Unit/Hero/Projectile/HeroProjectileData.h"
#include "Game/Unit/Projectile/HeroProjectile.h"
#include "Game/Unit/Projectile/HeroProjectileManager.h"
#include "Sandbox/CombatSandbox.h"
#include "Sandbox/VillainSandbox.h"
#include "SandboxBench.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/serialize/AssetDatabase.h"

namespace {

constexpr int Enemies = 60;
constexpr int Projectiles = 200;

/// Keeps `Projectiles` hero arrows in flight: bouncy ones launched from the middle in every direction.
struct ArrowFeeder {
    Game::Unit::Projectile::HeroProjectileManager* manager = nullptr;
    std::shared_ptr<const Application::Data::Unit::Hero::Projectile::HeroProjectileData> data;
    void TopUp() {
        while (int(manager->ActiveProjectiles().size()) < Projectiles) {
            auto* arrow =
                dynamic_cast<Game::Unit::Projectile::HeroProjectile*>(manager->ProjectileFromPool());
            if (!arrow) return;
            float a = Engine::Random::Range(0.0f, 360.0f) * Engine::Math::Deg2Rad;
            arrow->transform()->SetPosition(
                {Engine::Random::Range(-4.0f, 4.0f), 0.9f, Engine::Random::Range(-6.0f, 6.0f)});
            arrow->Initialize(0.25f, 12, {std::sin(a), 0, std::cos(a)}, nullptr, true, false, false, 0.2f,
                              data, 0, 0);
        }
    }
};

void BM_SandboxFrame(benchmark::State& state) {
    Engine::Runtime rt(Bench::Options(7, "aq-bench-combat"));
    rt.scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
    auto* sandbox = Engine::FindObjectOfType<Sandbox::CombatSandbox>();
    // The sandbox's villain and pre-placed enemies stay out of this measure (the villain bench has them).
    Engine::FindObjectOfType<Sandbox::VillainSandbox>()->SetEnabled(false);
    // Fifty more enemies of every kind on a grid, half of them walking.
    SandboxBench::AddEnemies(*sandbox, Enemies);
    rt.StepFrames(2);
    auto& db = Engine::AssetDatabase::Current();
    ArrowFeeder feeder{
        Game::Unit::Projectile::HeroProjectileManager::Instance(),
        db.Load<Application::Data::Unit::Hero::Projectile::HeroProjectileData>("data/Heroes/HeroArrow.json")};
    for (int i = 0; i < 600; ++i) {  // ten seconds: pools, effects and texts warm
        feeder.TopUp();
        rt.Step(1.0 / 60.0);
    }
    long long allocations = 0;
    for (auto _ : state) {
        feeder.TopUp();
        long long before = SandboxBench::allocations.load();
        rt.Step(1.0 / 60.0);
        allocations += SandboxBench::allocations.load() - before;
    }
    int living = 0;
    for (size_t i = 0; i < sandbox->SpawnCount(); ++i)
        if (auto* e = sandbox->EnemyAt(i); e && e->gameObject()->activeInHierarchy()) ++living;
    state.counters["enemies"] = double(living);
    state.counters["projectiles"] = double(feeder.manager->ActiveProjectiles().size());
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Engine::Runtime rt(Bench::Options(7, "aq-bench-combat"));
    rt.StepFrames(2);
    for (auto _ : state) rt.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
