// The frame-time probe, on two workloads, seeded. BM_PeakFrame: the combat sandbox at its peak (four
// heroes, 60 enemies walking and firing, ~200 hero arrows in flight, the villain at full stock summoning,
// and every 4 s the heroes' work on what came in). BM_MatchPeakFrame: a real match through the match
// controller at its busiest (below). Each frame's logic time (game logic, physics and navigation: the
// whole headless frame) is measured on its own: p50, p95, p99 and p99/p50, heap allocations per frame,
// and where the time went (each share is a percentage of the frames' total). The percentiles are of the
// main thread's CPU time (cpu_*: steady on a shared, busy machine, and what a phone's core would spend)
// and of the wall clock. BM_CostPerEnemy: what one more enemy adds to a frame. With AQ_ALLOC_SITES=N in the
// environment, the N call stacks that allocate most in the measured frames are printed with their counts per
// frame (SandboxBench::AllocationSites).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Game/Collectible/ItemManager.h"
#include "Game/GameManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Game/Unit/Projectile/HeroProjectileManager.h"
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

/// Frames measured one by one: their CPU and wall times, the allocations inside them and the profile.
struct Probe {
    Engine::Runtime* rt = nullptr;
    std::vector<double> micros, cpuMicros;
    FrameProfile profile;
    long long allocations = 0;
    bool sites = false;  ///< AQ_ALLOC_SITES asks for the allocating call stacks

    explicit Probe(size_t frames) {
        micros.reserve(frames);
        cpuMicros.reserve(frames);
        sites = SandboxBench::AllocationSites::Arm();
        SandboxBench::AllocationSites::Disarm();
    }
    size_t Count() const { return micros.size(); }
    template <class F>
    void Measure(Engine::Runtime& runtime, F&& frame) {
        SandboxBench::AllocationSites::armed = sites;
        const long long before = SandboxBench::allocations.load();
        runtime.SetProfile(&profile);
        const double cpuStart = ThreadMicros();
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        cpuMicros.push_back(ThreadMicros() - cpuStart);
        runtime.SetProfile(nullptr);
        allocations += SandboxBench::allocations.load() - before;
        SandboxBench::AllocationSites::Disarm();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    void Report(benchmark::State& state) const {
        auto percentiles = [&](const std::string& prefix, const std::vector<double>& samples) {
            const double p50 = Percentile(samples, 0.50), p99 = Percentile(samples, 0.99);
            state.counters[prefix + "p50_us"] = p50;
            state.counters[prefix + "p95_us"] = Percentile(samples, 0.95);
            state.counters[prefix + "p99_us"] = p99;
            state.counters[prefix + "p99_over_p50"] = p50 > 0 ? p99 / p50 : 0;
        };
        percentiles("cpu_", cpuMicros);
        percentiles("wall_", micros);
        state.counters["allocs_per_frame"] = Count() ? double(allocations) / double(Count()) : 0;
        SandboxBench::AllocationSites::Report((long long)Count());

        double total = 0;
        for (double m : micros) total += m;
        total *= 1e-6;
        auto share = [&](const char* name, double seconds) {
            state.counters[name] = total > 0 ? 100.0 * seconds / total : 0;
        };
        // The runtime's calls into game components (FixedUpdate also holds the character bodies' moves,
        // Update the behaviour trees and the agents' orders).
        share("pct_fixed_update", profile.parts[size_t(FrameProfile::Part::FixedUpdate)]);
        share("pct_update", profile.parts[size_t(FrameProfile::Part::Update)] +
                                profile.parts[size_t(FrameProfile::Part::Start)]);
        share("pct_late_update", profile.parts[size_t(FrameProfile::Part::LateUpdate)]);
        share("pct_routines", profile.parts[size_t(FrameProfile::Part::Routines)]);
        share("pct_end_of_frame", profile.parts[size_t(FrameProfile::Part::EndOfFrame)]);
        // Subsystems (the physics step with its contact callbacks; the crowds and the agents' write-back).
        auto subsystem = [&](FrameOrder order) { return profile.subsystems[size_t(order)]; };
        share("pct_physics", subsystem(FrameOrder::Physics));
        share("pct_navigation", subsystem(FrameOrder::Navigation));
        share("pct_animation", subsystem(FrameOrder::Animation));
        share("pct_tween", subsystem(FrameOrder::Tween));
        share("pct_ui", subsystem(FrameOrder::UI));
        share("pct_camera", subsystem(FrameOrder::CameraRig));
        share("pct_effects", subsystem(FrameOrder::Effects));
        double counted = 0;
        for (double s : profile.parts) counted += s;
        for (double s : profile.subsystems) counted += s;
        share("pct_other", std::max(0.0, total - counted));
    }
};

void BM_PeakFrame(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Warning);  // the stat lines of every level-up
    Engine::Runtime rt(Bench::Options(21, "aq-bench-frame"));
    SandboxBench::PeakSandbox peak(rt);
    for (int i = 0; i < 600; ++i) peak.Step(rt);  // ten seconds: pools, effects and texts warm

    // Coins and souls stay where they dropped until a hero takes them: their pools grow with the pile.
    auto items = [](auto count) {
        auto* manager = Game::Collectible::ItemManager::Instance();
        if (!manager || !manager->xpItemPool() || !manager->soulItemPool()) return 0;
        return count(*manager->xpItemPool()) + count(*manager->soulItemPool());
    };
    auto made = [](const auto& pool) { return pool.CountAll(); };
    const int itemsBefore = items(made);
    Probe probe(size_t(state.max_iterations));
    for (auto _ : state) peak.Step(rt, [&](auto&& frame) { probe.Measure(rt, frame); });
    probe.Report(state);
    state.counters["items_made"] = double(items(made) - itemsBefore);
    state.counters["items_on_ground"] = double(items([](const auto& pool) { return pool.CountActive(); }));
    state.counters["summoned_peak"] = double(peak.summonedPeak);
    state.counters["summons"] = double(peak.villain.summons);
    state.counters["arrows"] = double(peak.arrows.manager->ActiveProjectiles().size());
}
// One minute of simulated play.
BENCHMARK(BM_PeakFrame)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

/// A real match at its busiest: a level's arena loaded as in a run and its start sequence played; when
/// play starts, the villain is grown to everything (four kinds at their top level, every slot full; from
/// then on it recharges and summons as in any match) and the player's hero, which stands and shoots,
/// takes no damage, so the match goes on until its clock or a computer hero's quest ends it. The frames
/// from 10 s into play to the end are measured, over consecutive seeds until a minute of frames is in.
/// Also: the summoned enemies on the field (mean and peak) and the hero arrows in flight (mean).
void BM_MatchPeakFrame(benchmark::State& state) {
    const int node = int(state.range(0));
    constexpr double Frame = 1.0 / 60.0;
    constexpr int Warm = 600;               // frames of play before the measure
    constexpr int MaxFrames = 60 * 60 * 4;  // a match ends well before four minutes
    constexpr size_t Wanted = 60 * 60;      // measured frames
    constexpr uint64_t FirstSeed = 21, Seeds = 20;
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    Probe probe(Wanted);
    int matches = 0, enemiesPeak = 0;
    double arrows = 0;
    std::vector<double> onField;  // per measured frame
    onField.reserve(Wanted);
    for (auto _ : state) {
        for (uint64_t seed = FirstSeed; seed < FirstSeed + Seeds && probe.Count() < Wanted; ++seed) {
            Engine::Runtime rt(Bench::Options(seed, "aq-bench-frame-match"));
            SandboxBench::LoadMatch(rt, node);
            SandboxBench::FullVillain villain;
            int played = -1;  // frames since play started
            for (int frame = 0; frame < MaxFrames && probe.Count() < Wanted; ++frame) {
                auto* match = Game::GameManager::Instance();
                if (match && match->IsMatchEnded()) break;
                if (played < 0 && match && match->IsPlaying()) {
                    played = 0;
                    villain.Grow();
                    if (auto* hero = Game::Unit::Hero::HeroManager::Instance()->GetHero(0))
                        hero->MakeHeroUnbeatableForTutorial();
                }
                if (played < 0 || played++ < Warm) {
                    rt.Step(Frame);
                    continue;
                }
                probe.Measure(rt, [&] { rt.Step(Frame); });
                onField.push_back(SandboxBench::SummonedOnTheField(villain.enemies));
                enemiesPeak = std::max(enemiesPeak, int(onField.back()));
                if (auto* shots = Game::Unit::Projectile::HeroProjectileManager::Instance())
                    arrows += double(shots->ActiveProjectiles().size());
            }
            ++matches;
        }
    }
    probe.Report(state);
    const double frames = std::max<double>(1, double(probe.Count()));
    state.counters["frames"] = double(probe.Count());
    state.counters["matches"] = matches;
    double enemies = 0;
    for (double n : onField) enemies += n;
    state.counters["summoned_mean"] = enemies / frames;
    state.counters["summoned_peak"] = enemiesPeak;
    state.counters["arrows_mean"] = arrows / frames;
    Engine::Log::SetLevel(Engine::Log::Level::Info);
}
/// What one more enemy costs a frame: the combat sandbox at its peak (without the extra arrows) with 20
/// and with 80 enemies of the test bed walking and firing, the median frame's CPU time of each, and the
/// difference per enemy.
void BM_CostPerEnemy(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    constexpr int Few = 20, Many = 80;
    double median[2] = {0, 0};
    for (auto _ : state)
        for (int i = 0; i < 2; ++i) {
            Engine::Runtime rt(Bench::Options(21, "aq-bench-frame-enemies"));
            SandboxBench::PeakSandbox peak(rt, i ? Many : Few, 0);
            for (int f = 0; f < 600; ++f) peak.Step(rt);
            Probe probe(1200);
            for (int f = 0; f < 1200; ++f) peak.Step(rt, [&](auto&& frame) { probe.Measure(rt, frame); });
            median[i] = Percentile(probe.cpuMicros, 0.5);
        }
    state.counters["cpu_p50_us_few"] = median[0];
    state.counters["cpu_p50_us_many"] = median[1];
    state.counters["cpu_us_per_enemy"] = (median[1] - median[0]) / (Many - Few);
    Engine::Log::SetLevel(Engine::Log::Level::Info);
}
BENCHMARK(BM_CostPerEnemy)->Iterations(1)->Unit(benchmark::kMillisecond);

// The last level: all five enemy kinds on offer, its enemies the strongest.
BENCHMARK(BM_MatchPeakFrame)->Arg(10)->ArgName("node")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
