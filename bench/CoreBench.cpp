// Frame-loop overhead per behaviour, template instantiate/destroy, and a 1,000-object scene load.
#include <benchmark/benchmark.h>

#include "BenchOptions.h"

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/TypeRegistry.h"

namespace {

// Every benchmark here fills its runtime with Tickers, whose Update is a single addition, so the
// timings show the engine's own work rather than game logic. Each one builds a fresh Runtime and
// prepares its objects, template or scene file before the timed loop, leaving only the frame, the
// instantiate and destroy pair or the load inside it.
class Ticker : public Engine::Behaviour {
    AQ_COMPONENT(Ticker, Engine::Behaviour)
    float _speed = 1;
    AQ_FIELDS(_speed)
public:
    float value = 0;
    void Update() override { value += _speed; }
};
AQ_REGISTER_COMPONENT(Ticker)

Engine::RuntimeOptions Options(const std::filesystem::path& content = "") {
    return Bench::Options(1, "aq-bench-save", content);
}

void BM_FrameWithBehaviours(benchmark::State& state) {
    Engine::Runtime rt(Options());
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) Engine::GameObject::Create("T")->AddComponent<Ticker>();
    // Two untimed frames keep the first-frame work of the new components out of the measure.
    rt.StepFrames(2);
    for (auto _ : state) rt.Step(1.0 / 60.0);
    // Arg(0) is the bare-frame baseline, and a zero count would make the inverted rate divide by
    // zero. Otherwise the whole frame's time is shared out: 500 iterations of 1,000 behaviours
    // divide it by 500,000.
    if (count > 0)
        state.counters["ns_per_behaviour"] = benchmark::Counter(
            double(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

Engine::Json TemplateOf(int objects) {
    Engine::Json root = {{"name", "Root"},
                         {"components", Engine::Json::array({{{"$type", "Ticker"}, {"_speed", 2}}})}};
    Engine::Json children = Engine::Json::array();
    // Starts at 1 because the root counts as an object: 20 gives the root plus Part1 to Part19,
    // all direct children.
    for (int i = 1; i < objects; ++i)
        children.push_back({{"name", "Part" + std::to_string(i)},
                            {"transform", {{"position", {i, 0, 0}}}},
                            {"components", Engine::Json::array({{{"$type", "Ticker"}}})}});
    root["children"] = children;
    return root;
}

void BM_InstantiateDestroy20(benchmark::State& state) {
    Engine::Runtime rt(Options());
    Engine::Template t("bench.json", TemplateOf(20));
    for (auto _ : state) {
        Engine::GameObject* g = Engine::Instantiate(t);
        // Destroying inside the loop stops clones piling up from one iteration to the next;
        // objects_live shows what remains.
        Engine::DestroyImmediate(g);
    }
    state.counters["objects_live"] = double(rt.objectCount());
}
BENCHMARK(BM_InstantiateDestroy20)->Unit(benchmark::kMicrosecond);

void BM_CloneLiveObject20(benchmark::State& state) {
    Engine::Runtime rt(Options());
    Engine::Template t("bench.json", TemplateOf(20));
    Engine::GameObject* original = Engine::Instantiate(t);
    for (auto _ : state) Engine::DestroyImmediate(Engine::Instantiate(*original));
}
BENCHMARK(BM_CloneLiveObject20)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad1000(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "aq-bench-content";
    std::filesystem::create_directories(dir / "scenes");
    Engine::Json objects = Engine::Json::array();
    // Integer division lays out a grid of 40 columns and 25 rows; object 999 lands at x 39, z 24.
    for (int i = 0; i < 1000; ++i)
        objects.push_back({{"name", "O" + std::to_string(i)},
                           {"transform", {{"position", {i % 40, 0, i / 40}}}},
                           {"components", Engine::Json::array({{{"$type", "Ticker"}}})}});
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first load.
    std::ofstream(dir / "scenes" / "Big.json") << Engine::Json{{"name", "Big"}, {"objects", objects}}.dump();
    Engine::Runtime rt(Options(dir));
    for (auto _ : state) rt.scenes().LoadSceneNow("scenes/Big.json", Engine::LoadSceneMode::Single);
    state.counters["objects"] = double(rt.objectCount());
}
BENCHMARK(BM_SceneLoad1000)->Unit(benchmark::kMillisecond);

}  // namespace
