// The frame-time probe: the combat sandbox at its peak (four heroes, 60 enemies walking and firing, ~200
// hero arrows in flight, the villain at full stock summoning, and every 4 s the heroes' work on what came
// in), seeded. Each frame's logic time (game logic, physics and navigation: the whole headless frame) is
// measured on its own: p50, p95, p99 and p99/p50, heap allocations per frame, and where the time went
// (each share is a percentage of the frames' total). The percentiles are of the main thread's CPU time
// (cpu_*: steady on a shared, busy machine, and what a phone's core would spend) and of the wall clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "SandboxBench.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Runtime.h"

namespace {

using Engine::FrameOrder;
using Engine::FrameProfile;

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    const size_t at = std::min(samples.size() - 1, size_t(p * double(samples.size() - 1) + 0.5));
    std::nth_element(samples.begin(), samples.begin() + long(at), samples.end());
    return samples[at];
}

double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
}

void BM_PeakFrame(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Warning);  // the stat lines of every level-up
    Engine::Runtime rt(Bench::Options(21, "aq-bench-frame"));
    SandboxBench::PeakSandbox peak(rt);
    for (int i = 0; i < 600; ++i) peak.Step(rt);  // ten seconds: pools, effects and texts warm

    std::vector<double> micros, cpuMicros;
    micros.reserve(size_t(state.max_iterations));
    cpuMicros.reserve(size_t(state.max_iterations));
    FrameProfile profile;
    long long allocations = 0;
    for (auto _ : state) {
        peak.Step(rt, [&](auto&& frame) {
            const long long before = SandboxBench::allocations.load();
            rt.SetProfile(&profile);
            const double cpuStart = ThreadMicros();
            const auto start = std::chrono::steady_clock::now();
            frame();
            const auto end = std::chrono::steady_clock::now();
            cpuMicros.push_back(ThreadMicros() - cpuStart);
            rt.SetProfile(nullptr);
            allocations += SandboxBench::allocations.load() - before;
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        });
    }
    auto percentiles = [&](const std::string& prefix, const std::vector<double>& samples) {
        const double p50 = Percentile(samples, 0.50), p99 = Percentile(samples, 0.99);
        state.counters[prefix + "p50_us"] = p50;
        state.counters[prefix + "p95_us"] = Percentile(samples, 0.95);
        state.counters[prefix + "p99_us"] = p99;
        state.counters[prefix + "p99_over_p50"] = p50 > 0 ? p99 / p50 : 0;
    };
    percentiles("cpu_", cpuMicros);
    percentiles("wall_", micros);
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["summoned_peak"] = double(peak.summonedPeak);
    state.counters["summons"] = double(peak.villain.summons);
    state.counters["arrows"] = double(peak.arrows.manager->ActiveProjectiles().size());

    double total = 0;
    for (double m : micros) total += m;
    total *= 1e-6;
    auto share = [&](const char* name, double seconds) {
        state.counters[name] = total > 0 ? 100.0 * seconds / total : 0;
    };
    // The runtime's calls into game components (FixedUpdate also holds the character bodies' moves,
    // Update the behaviour trees and the agents' orders).
    share("pct_fixed_update", profile[FrameProfile::Part::FixedUpdate]);
    share("pct_update", profile[FrameProfile::Part::Update] + profile[FrameProfile::Part::Start]);
    share("pct_late_update", profile[FrameProfile::Part::LateUpdate]);
    share("pct_routines", profile[FrameProfile::Part::Routines]);
    share("pct_end_of_frame", profile[FrameProfile::Part::EndOfFrame]);
    // Subsystems (the physics step with its contact callbacks; the crowds and the agents' write-back).
    share("pct_physics", profile[FrameOrder::Physics]);
    share("pct_navigation", profile[FrameOrder::Navigation]);
    share("pct_animation", profile[FrameOrder::Animation]);
    share("pct_tween", profile[FrameOrder::Tween]);
    share("pct_ui", profile[FrameOrder::UI]);
    share("pct_camera", profile[FrameOrder::CameraRig]);
    share("pct_effects", profile[FrameOrder::Effects]);
    double counted = 0;
    for (double s : profile.parts) counted += s;
    for (double s : profile.subsystems) counted += s;
    share("pct_other", std::max(0.0, total - counted));
}
// One minute of simulated play.
BENCHMARK(BM_PeakFrame)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

}  // namespace
