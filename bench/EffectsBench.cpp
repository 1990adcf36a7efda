// Simulating 2,000 live particles a frame (20 systems of 100), and building their draw data.
#include <benchmark/benchmark.h>

#include "BenchOptions.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/serialize/Codec.h"

namespace {

// Fills each system once with particles that outlive the run, then times a frame together with the
// size, colour and position queries for each particle. The live count is read once before the loop
// and serves as the divisor for the per-particle time, so it has to stay constant while the loop
// runs.
void BM_LiveParticles(benchmark::State& state) {
    Engine::Runtime rt(Bench::Options(1, "aq-bench-save", ""));
    const int systems = 20;
    for (int i = 0; i < systems; ++i) {
        Engine::GameObject* g = Engine::GameObject::Create("Fx");
        // Inactive while the component is added and its fields are read, so the system first
        // becomes active with these settings and not the defaults.
        g->SetActive(false);
        auto* ps = g->AddComponent<Engine::ParticleSystem>();
        Engine::Serial::ReadContext ctx("bench");
        // With a zero rate, only the Emit call below adds particles, and it fills the limit of 100
        // exactly. A lifetime of 1000 seconds lasts 60,000 frames of 1/60 s.
        Engine::Serial::ReadFields(
            Engine::Json::parse(R"({"_looping": true, "_rateOverTime": 0, "_maxParticles": 100,
            "_startLifetime": [1000, 1000], "_gravityModifier": 0.1, "_sizeOverLifetime": [[0, 1], [1, 2]],
            "_colorOverLifetime": [{"Time": 0, "Value": [1, 1, 1, 1]}, {"Time": 1, "Value": [1, 1, 1, 0]}]})"),
            *ps, ctx);
        g->SetActive(true);
        ps->Emit(100);
    }
    rt.StepFrames(2);
    auto* fx = Engine::EffectsSystem::Find();
    size_t live = fx->particleCount();
    float sink = 0;
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
        // What the renderer is handed per particle (headless runs have no GL to hand it to).
        for (Engine::ParticleSystem* ps : fx->particleSystems())
            for (const auto& p : ps->particles())
                sink += ps->SizeOf(p) + ps->ColorOf(p).a + ps->WorldPosition(p).y;
    }
    // Using the sum keeps the compiler from dropping the queries as dead code.
    benchmark::DoNotOptimize(sink);
    state.counters["live_particles"] = double(live);
    state.counters["ns_per_particle"] = benchmark::Counter(
        double(state.iterations()) * double(live), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LiveParticles)->Unit(benchmark::kMicrosecond);

}  // namespace
