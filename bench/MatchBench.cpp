// A whole headless match per level, from the arena's load on the splash screen's managers to its
// reported end (the start sequence, then the clock, the player's death or a computer hero's quest; the
// player's hero stands and shoots): simulated seconds per wall second and per second of the main
// thread's CPU time (steadier on a shared machine), the peak and the 99th percentile of a frame's
// game-logic time, heap allocations per frame in steady play (from 10 s after play starts to the end),
// the resident memory at the end, the most summoned enemies on the field at once and the most enemies
// alive at once (pre-placed ones too, as the match-over line gives it); at the real time
// scale and fast-forwarded three times (as the end-to-end runs play). AQ_ALLOC_SITES=N prints the N call
// stacks that allocate most in each match's steady play.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <vector>

#include "Game/GameManager.h"
#include "SandboxBench.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_WholeMatch(benchmark::State& state) {
    const int node = int(state.range(0));
    const float timeScale = float(state.range(1));
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    constexpr double Frame = 1.0 / 60.0;
    const int settling = int(600 / timeScale);           // frames of play before it counts as steady
    const int maxFrames = int(60 * 60 * 3 / timeScale);  // a match ends well before three minutes
    double simulated = 0, wall = 0, cpu = 0, peakMs = 0, p99Ms = 0, allocsPerFrame = 0, resident = 0;
    int summonedPeak = 0, alivePeak = 0;
    for (auto _ : state) {
        Engine::Runtime rt(Bench::Options(uint64_t(node) + 1, "aq-bench-match"));
        SandboxBench::LoadMatch(rt, node);
        Engine::Time::SetTimeScale(timeScale);
        std::vector<double> frameMs;
        long long steadyAllocations = 0;
        int frames = 0, steadyFrom = maxFrames;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        const bool sites = SandboxBench::AllocationSites::Arm();
        SandboxBench::AllocationSites::Disarm();
        for (; frames < maxFrames; ++frames) {
            SandboxBench::AllocationSites::armed = sites && frames >= steadyFrom;
            const long long allocationsBefore = SandboxBench::allocations.load();
            const auto before = std::chrono::steady_clock::now();
            rt.Step(Frame);
            const auto after = std::chrono::steady_clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(after - before).count());
            SandboxBench::AllocationSites::Disarm();
            if (frames >= steadyFrom)
                steadyAllocations += SandboxBench::allocations.load() - allocationsBefore;
            summonedPeak = std::max(
                summonedPeak, SandboxBench::SummonedOnTheField(Game::Unit::Enemy::EnemyManager::Instance()));
            auto* match = Game::GameManager::Instance();
            if (match && match->IsPlaying() && steadyFrom == maxFrames) steadyFrom = frames + settling;
            if (match && match->IsReported()) break;
        }
        SandboxBench::AllocationSites::Report(std::max(0, frames - steadyFrom));
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = ThreadSeconds() - cpuStart;
        simulated = frames * Frame * timeScale;
        // Steady play only: the load, the set-up and the start sequence are left out.
        std::vector<double> steady(frameMs.begin() + std::min<size_t>(steadyFrom, frameMs.size()),
                                   frameMs.end());
        if (!steady.empty()) {
            std::sort(steady.begin(), steady.end());
            peakMs = steady.back();
            p99Ms = steady[size_t(double(steady.size() - 1) * 0.99)];
            allocsPerFrame = double(steadyAllocations) / double(steady.size());
        }
        resident = ResidentMegabytes();
        if (auto* enemies = Game::Unit::Enemy::EnemyManager::Instance())
            alivePeak = enemies->PeakAliveEnemies();
    }
    state.counters["simulated_s"] = simulated;
    state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
    state.counters["sim_per_cpu"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["peak_frame_ms"] = peakMs;
    state.counters["p99_frame_ms"] = p99Ms;
    state.counters["allocs_per_frame"] = allocsPerFrame;
    state.counters["resident_MB"] = resident;
    state.counters["summoned_peak"] = summonedPeak;
    state.counters["alive_peak"] = alivePeak;
    Engine::Log::SetLevel(Engine::Log::Level::Info);
}
BENCHMARK(BM_WholeMatch)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {1, 3}})
    ->ArgNames({"node", "time_scale"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
