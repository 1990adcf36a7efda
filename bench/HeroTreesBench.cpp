// The computer heroes' behaviour trees under load: the combat sandbox on each of its quest levels (hunt,
// key and chest, coins, souls), its three computer heroes ticking their trees with 60 enemies and 200
// enemy shots in play (the shots stand where they were fired, spread over the floor, and are fired again
// when a hero takes one). Per frame once warm: the time one hero's tree tick takes (mean and the 99th
// percentile), heap allocations inside the tree ticks and in the whole frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Application/Data/Unit/ProjectileData.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Game/Unit/Hero/NpcHero.h"
#include "Game/Unit/Projectile/EnemyProjectile.h"
#include "Sandbox/CombatSandbox.h"
#include "SandboxBench.h"
#include "engine/behaviour/BehaviorTree.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/Instantiate.h"

namespace {

constexpr int Enemies = 60;
constexpr int Shots = 200;

struct TreeClock {
    std::chrono::steady_clock::time_point start;
    long long allocationsAtStart = 0;
    std::vector<double> tickMicroseconds;
    long long allocations = 0;
    bool measuring = false;
};
TreeClock clock_;

void Observe(const Engine::BehaviorTree& tree, bool after) {
    if (!clock_.measuring || !tree.GetComponent<Game::Unit::Hero::NpcHero>()) return;
    if (!after) {
        clock_.allocationsAtStart = SandboxBench::allocations.load();
        clock_.start = std::chrono::steady_clock::now();
        return;
    }
    const auto end = std::chrono::steady_clock::now();
    clock_.allocations += SandboxBench::allocations.load() - clock_.allocationsAtStart;
    clock_.tickMicroseconds.push_back(std::chrono::duration<double, std::micro>(end - clock_.start).count());
}

/// Enemy shots standing in the air over a grid of the floor; one that a hero took is fired again.
class StandingShots {
public:
    StandingShots() {
        auto& db = Engine::AssetDatabase::Current();
        prefab_ = db.LoadTemplate("templates/Projectiles/MushroomSpore.json");
        data_ =
            db.Load<Application::Data::Unit::ProjectileData>("data/Enemies/Projectiles/MushroomSpore.json");
        for (int i = 0; i < Shots; ++i) {
            const Engine::Vector3 at(-7.0f + float(i % 20) * 0.75f, 0.6f, -8.0f + float(i / 20) * 1.7f);
            Engine::GameObject* g = Engine::Instantiate(*prefab_, at, Engine::Math::Identity());
            shots_.push_back({g->GetComponent<Game::Unit::Projectile::EnemyProjectile>(), at});
        }
    }
    void TopUp() {
        for (auto& [shot, at] : shots_) {
            if (shot->gameObject()->activeSelf()) continue;  // standing, or still exploding
            shot->transform()->SetPosition(at);
            shot->Initialize(1, 0, Engine::Vector3(0, 0, -1), nullptr, data_);
        }
    }
    int InPlay() const { return int(Game::Unit::Projectile::EnemyProjectile::All().size()); }

private:
    Engine::TemplateRef prefab_;
    std::shared_ptr<const Application::Data::Unit::ProjectileData> data_;
    std::vector<std::pair<Game::Unit::Projectile::EnemyProjectile*, Engine::Vector3>> shots_;
};

void BM_ComputerHeroTrees(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Error);
    Engine::Runtime rt(Bench::Options(17, "aq-bench-trees"));
    Engine::PlayerPrefs::SetInt("Node", int(state.range(0)));
    rt.scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
    auto* sandbox = Engine::FindObjectOfType<Sandbox::CombatSandbox>();
    SandboxBench::AddEnemies(*sandbox, Enemies);
    rt.StepFrames(2);
    StandingShots shots;
    auto step = [&] {
        shots.TopUp();
        rt.Step(1.0 / 60.0);
    };
    Engine::BehaviorTree::TickObserver = &Observe;
    for (int i = 0; i < 600; ++i) step();  // ten seconds: pools, paths and buffers warm
    clock_ = {};
    clock_.measuring = true;
    long long frameAllocations = 0;
    for (auto _ : state) {
        const long long before = SandboxBench::allocations.load();
        step();
        frameAllocations += SandboxBench::allocations.load() - before;
    }
    clock_.measuring = false;
    Engine::BehaviorTree::TickObserver = nullptr;
    std::vector<double>& ticks = clock_.tickMicroseconds;
    std::sort(ticks.begin(), ticks.end());
    double sum = 0;
    for (double t : ticks) sum += t;
    const double frames = double(state.iterations());
    auto* heroes = Game::Unit::Hero::HeroManager::Instance();
    int acting = 0;
    for (int i = 1; i < heroes->NumberOfHeroes(); ++i)
        if (auto* npc = dynamic_cast<Game::Unit::Hero::NpcHero*>(heroes->GetHero(i)); npc && npc->IsAlive())
            ++acting;
    int living = 0;
    for (size_t i = 0; i < sandbox->SpawnCount(); ++i)
        if (auto* e = sandbox->EnemyAt(i); e && e->gameObject()->activeInHierarchy()) ++living;
    state.counters["tree_us_per_hero_frame"] = ticks.empty() ? 0 : sum / double(ticks.size());
    state.counters["tree_us_p99"] = ticks.empty() ? 0 : ticks[size_t(double(ticks.size() - 1) * 0.99)];
    state.counters["tree_ticks_per_frame"] = double(ticks.size()) / frames;
    state.counters["tree_allocs_per_frame"] = double(clock_.allocations) / frames;
    state.counters["frame_allocs_per_frame"] = double(frameAllocations) / frames;
    state.counters["heroes_alive"] = double(acting);
    state.counters["enemies"] = double(living);
    state.counters["enemy_shots"] = double(shots.InPlay());
    const char* quests[] = {"hunt", "key and chest", "coins", "souls"};
    state.SetLabel(quests[state.range(0)]);
    Engine::Log::SetLevel(Engine::Log::Level::Info);
}
BENCHMARK(BM_ComputerHeroTrees)
    ->DenseRange(0, 3)
    ->ArgName("quest")
    ->Iterations(1800)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
