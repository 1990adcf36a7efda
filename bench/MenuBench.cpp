// The main menu: a steady frame (energy bar, battle button, counters, tab bar; full energy) and the
// reward fly-in of a visit after several matches (30 coins, 10 pieces, 20 materials), each against an
// empty frame, with heap allocations and preferences-store writes per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "SandboxBench.h"
#include "UI/MainMenu/RewardUIParticleManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"

namespace {

using UI::MainMenu::RewardUIParticleManager;

Engine::RuntimeOptions FreshOptions() {
    Engine::RuntimeOptions o = Bench::Options(7, "aq-bench-menu");
    std::filesystem::remove_all(o.saveDir);
    return o;
}

/// The first scene's managers, then the menu, as a player enters it.
void EnterMenu(Engine::Runtime& rt) {
    if (!rt.scenes().keptScene() || !RewardUIParticleManager::Instance()) rt.scenes().LoadSceneNow(0);
    rt.StepFrames(1);
    Engine::PlayerPrefs::SetInt("Gold", 1250);
    Engine::PlayerPrefs::SetInt("Node", 3);
    rt.scenes().LoadSceneNow(1, Engine::LoadSceneMode::Single);
}

void QueueRewards() {
    std::vector<Engine::SpriteRef> pieces(10, Engine::SpriteRef{"icon_key"});
    std::vector<Engine::SpriteRef> materials(20, Engine::SpriteRef{"icon_soul"});
    RewardUIParticleManager::Instance()->AddRewardsForNextMainMenuScreen(3000, pieces, materials);
}

void Report(benchmark::State& state, long long allocations, uint64_t writes) {
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["store_writes_per_frame"] = double(writes) / double(state.iterations());
}

void BM_MenuSteadyFrame(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    Engine::Runtime rt(FreshOptions());
    EnterMenu(rt);
    rt.StepSeconds(3);  // the fade-in, the tab grow and the first energy reads are over
    auto& store = Engine::PreferencesStore::Current();
    uint64_t writes = store.writes();
    long long allocations = 0;
    for (auto _ : state) {
        long long before = SandboxBench::allocations.load();
        rt.Step(1.0 / 60.0);
        allocations += SandboxBench::allocations.load() - before;
    }
    Report(state, allocations, store.writes() - writes);
    Engine::Log::SetLevel(Engine::Log::Level::Info);
}
BENCHMARK(BM_MenuSteadyFrame)->Unit(benchmark::kMicrosecond);

// Frames from the menu's start until every icon has landed; the menu is entered anew (untimed) for the
// next fly-in.
void BM_MenuRewardFlyInFrame(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    Engine::Runtime rt(FreshOptions());
    constexpr int FlyInFrames = 4 * 60;
    int frame = FlyInFrames;
    auto& store = Engine::PreferencesStore::Current();
    uint64_t writes = 0;
    long long allocations = 0;
    long long landed = 0, flyIns = 0;
    bool counting = false;
    for (auto _ : state) {
        if (frame == FlyInFrames) {
            state.PauseTiming();
            EnterMenu(rt);
            QueueRewards();
            ++flyIns;
            if (!counting) {
                RewardUIParticleManager::Instance()->OnGoldParticleReached.Add([&] { ++landed; });
                RewardUIParticleManager::Instance()->OnMaterialOrEquipmentParticleReached.Add(
                    [&] { ++landed; });
                counting = true;
            }
            rt.StepSeconds(0.9);  // the fly-in starts a second after the menu
            frame = 0;
            state.ResumeTiming();
        }
        uint64_t writesBefore = store.writes();
        long long before = SandboxBench::allocations.load();
        rt.Step(1.0 / 60.0);
        allocations += SandboxBench::allocations.load() - before;
        writes += store.writes() - writesBefore;
        ++frame;
    }
    Report(state, allocations, writes);
    state.counters["icons_landed_per_fly_in"] = double(landed) / double(flyIns);
    Engine::Log::SetLevel(Engine::Log::Level::Info);
}
BENCHMARK(BM_MenuRewardFlyInFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Engine::Runtime rt(Bench::Options(7, "aq-bench-menu-empty"));
    rt.StepFrames(2);
    for (auto _ : state) rt.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
