// A frame with 500 active tweens (positions, scales and colours of 500 objects).
#include <benchmark/benchmark.h>

#include "BenchOptions.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace {

// Builds count movers before the loop, so that only Step is timed.
void BM_ActiveTweens(benchmark::State& state) {
    Engine::Runtime rt(Bench::Options(1, "aq-bench-save", ""));
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* g = Engine::GameObject::Create("Mover");
        // At 1/60 s a step, 1e9 s takes 60 billion steps, so the number of active tweens stays
        // constant. The ease index runs through 0 to 29.
        Engine::TweenDef def{.duration = 1e9f, .ease = Engine::Ease(i % 30)};
        if (i % 2 == 0)
            Engine::Tween::Move(g->transform(), {float(i), 1, 2}, def);
        else
            Engine::Tween::Scale(g->transform(), {2, 2, 2}, def);
    }
    rt.StepFrames(2);
    for (auto _ : state) rt.Step(1.0 / 60.0);
    state.counters["active_tweens"] = double(Engine::Tween::ActiveCount());
    // An inverted rate is time over count: 1000 iterations of 500 tweens in 10 ms give 20 ns each.
    state.counters["ns_per_tween"] = benchmark::Counter(
        double(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ActiveTweens)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
