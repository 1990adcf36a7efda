// Frame time of a busy scene drawn offscreen on software GL, against an empty frame; and the combat
// sandbox drawn offscreen with the heap allocations of its frames, whole and of the render phase alone.
#include <benchmark/benchmark.h>

#include "BenchOptions.h"
#include "SandboxBench.h"

#include <cstdlib>

#include "GameModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

/// Marks the allocation count as the render phase begins and ends: a subsystem ordered before every
/// engine subsystem and one after the render system (FrameOrder's underlying int takes any value).
template <bool End>
struct RenderPhaseMark : Subsystem {
    explicit RenderPhaseMark(Runtime&) {}
    void OnRender() override { (End ? end : begin) = SandboxBench::allocations.load(); }
    static inline long long begin = 0, end = 0;
};
const SubsystemRegistrar<RenderPhaseMark<false>> renderBegins(FrameOrder(-1));
const SubsystemRegistrar<RenderPhaseMark<true>> renderEnds(FrameOrder(int(FrameOrder::Render) + 1));

std::unique_ptr<Runtime> MakeRuntime() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Game::EnsureLinked();
    RuntimeOptions o = Bench::Options(1, "aq-bench-render");
    o.offscreen = true;
    return std::make_unique<Runtime>(o);
}

void Populate() {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 12, -14});
    cam->transform()->SetEulerAngles({40, 0, 0});
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>();
    const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder};
    for (int i = 0; i < 300; ++i) {
        GameObject* g = GameObject::Create("Thing");
        g->transform()->SetPosition({float(i % 20) - 10, 0.5f, float(i / 20) - 7});
        g->transform()->SetLocalScale(Vector3(0.6f));
        g->AddComponent<MeshFilter>()->SetPrimitive(kinds[i % 4]);
        g->AddComponent<MeshRenderer>()->material()->SetColor({0.2f + 0.002f * float(i), 0.5f, 0.8f, 1});
    }
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        GameObject* w = GameObject::CreateWith<RectTransform>("Widget", canvas->transform());
        auto* r = dynamic_cast<RectTransform*>(w->transform());
        r->SetSizeDelta({200, 80});
        r->SetAnchoredPosition({float(i % 5) * 210 - 420, float(i / 5) * 90 - 360});
        if (i < 20) {
            auto* img = w->AddComponent<Image>();
            img->SetSprite({"Panel"});
            img->SetType(ImageType::Sliced);
        } else {
            w->AddComponent<Text>()->SetText("Ten glyph");  // 9 glyphs + a space: ~200 in all
        }
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    auto rt = MakeRuntime();
    rt->StepFrames(2);
    for (auto _ : state) rt->Step(1.0 / 60.0);
    state.counters["drawCalls"] = rt->Get<RenderSystem>()->lastFrame().drawCalls;
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

/// Steps frames as the benchmark asks, counting heap allocations of the whole frame and of its render
/// phase.
void MeasureFrames(benchmark::State& state, Runtime& rt) {
    long long allocations = 0, renderAllocations = 0;
    for (auto _ : state) {
        long long before = SandboxBench::allocations.load();
        rt.Step(1.0 / 60.0);
        allocations += SandboxBench::allocations.load() - before;
        renderAllocations += RenderPhaseMark<true>::end - RenderPhaseMark<false>::begin;
    }
    const auto& s = rt.Get<RenderSystem>()->lastFrame();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["meshes"] = s.meshes;
    state.counters["quads"] = s.quads;
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["render_allocs_per_frame"] = double(renderAllocations) / double(state.iterations());
}

void BM_BusyFrame(benchmark::State& state) {
    auto rt = MakeRuntime();
    Populate();
    rt->StepFrames(2);
    MeasureFrames(state, *rt);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

// The combat sandbox as authored (heroes, enemies, the villain summoning, bars, texts, trails and
// particles), once its pools, effects, texts and the atlas are warm.
void BM_SandboxFrame(benchmark::State& state) {
    Log::SetLevel(Log::Level::Warning);  // the stat lines of every level-up
    auto rt = MakeRuntime();
    rt->scenes().LoadSceneNow("scenes/CombatSandbox.json", LoadSceneMode::Single);
    rt->StepFrames(600);
    MeasureFrames(state, *rt);
    Log::SetLevel(Log::Level::Info);
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond);

}  // namespace
