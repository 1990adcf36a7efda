// The combat sandbox with 60 enemies and 200 projectiles in flight, and the sandbox with 60 coins and 20
// souls on the floor that its four heroes' magnets pull in: game-logic time of a headless frame, against
// an empty frame, and heap allocations per frame once the pools are warm.
#include <benchmark/benchmark.h>

#include "Application/Data/Unit/Hero/Projectile/HeroProjectileData.h"
#include "Game/Collectible/ItemManager.h"
#include "Game/Quest/Vfx/QuestParticleManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Game/Unit/Projectile/HeroProjectile.h"
#include "Game/Unit/Projectile/HeroProjectileManager.h"
#include "Sandbox/CombatSandbox.h"
#include "Sandbox/HeroSandbox.h"
#include "Sandbox/VillainSandbox.h"
#include "SandboxBench.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/AssetDatabase.h"

namespace {

constexpr int Enemies = 60;
constexpr int Projectiles = 200;

void BM_SandboxFrame(benchmark::State& state) {
    Engine::Runtime rt(Bench::Options(7, "aq-bench-combat"));
    rt.scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
    auto* sandbox = Engine::FindObjectOfType<Sandbox::CombatSandbox>();
    // The sandbox's villain and pre-placed enemies stay out of this measure (the villain bench has them).
    Engine::FindObjectOfType<Sandbox::VillainSandbox>()->SetEnabled(false);
    // Fifty more enemies of every kind on a grid, half of them walking.
    SandboxBench::AddEnemies(*sandbox, Enemies);
    rt.StepFrames(2);
    SandboxBench::ArrowFeeder feeder{.count = Projectiles};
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

constexpr int Coins = 60;
constexpr int Souls = 20;

/// Keeps `Coins` coins and `Souls` souls on the floor: each one taken is put back at a random point
/// 1 to 2.2 units from a random hero, inside its magnet, which pulls it in.
struct ItemFeeder {
    Game::Collectible::ItemManager* items = nullptr;
    Game::Unit::Hero::HeroManager* heroes = nullptr;
    int xpAmount = 0;
    bool on = true;  ///< off: the same frame without items, for comparison
    int placed = 0;
    void TopUp() {
        while (on && items->xpItemPool()->CountActive() < Coins) Place(false);
        while (on && items->soulItemPool()->CountActive() < Souls) Place(true);
    }
    void Place(bool soul) {
        Game::Unit::Hero::Hero* hero = heroes->GetHero(Engine::Random::Range(0, heroes->NumberOfHeroes()));
        const float a = Engine::Random::Range(0.0f, 360.0f) * Engine::Math::Deg2Rad;
        const float r = Engine::Random::Range(1.0f, 2.2f);
        Engine::Vector3 at =
            hero->transform()->position() + Engine::Vector3(std::sin(a) * r, 0, std::cos(a) * r);
        at = {Engine::Math::Clamp(at.x, -5.5f, 5.5f), 0, Engine::Math::Clamp(at.z, -8.0f, 8.0f)};
        Game::Collectible::XpItem* item = soul ? items->SpawnSoulItem(at) : items->SpawnXpItem(at);
        item->Initialize();
        item->SetXpAmount(xpAmount);
        item->gameObject()->SetActive(true);
        ++placed;
    }
};

void BM_CollectibleFrame(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Warning);  // the stat lines of every level-up
    Engine::Runtime rt(Bench::Options(7, "aq-bench-collectibles"));
    Engine::PlayerPrefs::SetInt("Node", 2);  // the coin race: the player's coins send quest icons
    rt.scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
    // No villain, no test-bed enemies and no walking heroes (the other benchmarks have them): the four
    // heroes stand where they start, and their magnets pull the items in.
    Engine::FindObjectOfType<Sandbox::VillainSandbox>()->SetEnabled(false);
    Engine::FindObjectOfType<Sandbox::CombatSandbox>()->SetEnabled(false);
    rt.StepFrames(2);
    Engine::FindObjectOfType<Sandbox::HeroSandbox>()->SetEnabled(false);
    auto* heroes = Game::Unit::Hero::HeroManager::Instance();
    for (int i = 1; i < heroes->NumberOfHeroes(); ++i) heroes->GetHero(i)->DisableActions();  // trees off
    rt.StepFrames(2);
    // With experience, every pickup of the player's hero also shows a floating experience text.
    ItemFeeder feeder{Game::Collectible::ItemManager::Instance(), Game::Unit::Hero::HeroManager::Instance(),
                      int(state.range(1)), state.range(0) != 0};
    for (int i = 0; i < 1800; ++i) {  // thirty seconds: the pools fill, every hero reaches its top level
        feeder.TopUp();
        rt.Step(1.0 / 60.0);
    }
    // The player takes about 90 items a second here, each sending a 0.8 s icon: room for the peaks.
    auto* icons = Game::Quest::Vfx::QuestParticleManager::Instance();
    icons->pool()->Prefill(200, [icons](Game::Quest::Vfx::QuestParticle* icon) {
        icon->gameObject()->SetActive(false);
        icons->pool()->Release(icon);
    });
    long long allocations = 0;
    const int placedBefore = feeder.placed;
    for (auto _ : state) {
        feeder.TopUp();
        long long before = SandboxBench::allocations.load();
        rt.Step(1.0 / 60.0);
        allocations += SandboxBench::allocations.load() - before;
    }
    state.counters["coins"] = double(feeder.items->xpItemPool()->CountActive());
    state.counters["souls"] = double(feeder.items->soulItemPool()->CountActive());
    state.counters["pickups_per_frame"] = double(feeder.placed - placedBefore) / double(state.iterations());
    state.counters["icons_in_flight"] =
        double(Game::Quest::Vfx::QuestParticleManager::Instance()->FlyingCount());
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_CollectibleFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->ArgNames({"items", "xp"})
    ->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Engine::Runtime rt(Bench::Options(7, "aq-bench-combat"));
    rt.StepFrames(2);
    for (auto _ : state) rt.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
