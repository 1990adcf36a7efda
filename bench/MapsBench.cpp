// The arena maps: building each from its layout with the level builder, loading its scene to the first
// frame (which builds its four navigation meshes), building those meshes again alone, and the draw
// calls of a frame that shows the whole map, its tiles combined against left as tiles.
#include <benchmark/benchmark.h>

#include "BenchOptions.h"

#include <cmath>
#include <cstdlib>

#include "GameModule.h"
#include "Tools/LevelBuilder/MapBuilder.h"
#include "Tools/LevelBuilder/MapLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"

using Tools::LevelBuilder::MapBuilder;
using Tools::LevelBuilder::MapLayout;

namespace {

std::unique_ptr<Engine::Runtime> MakeRuntime(bool offscreen = false) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Game::EnsureLinked();
    Engine::Log::SetLevel(Engine::Log::Level::Error);
    Engine::RuntimeOptions o = Bench::Options(1, "aq-bench-maps");
    o.offscreen = offscreen;
    return std::make_unique<Engine::Runtime>(o);
}

MapLayout Layout(int index) {
    return MapLayout::Load(MapBuilder::Layouts().at(size_t(index)));
}

void AllMaps(benchmark::internal::Benchmark* b) {
    auto rt = MakeRuntime();
    for (int i = 0; i < int(MapBuilder::Layouts().size()); ++i) b->Arg(i);
}

void BM_BuildMap(benchmark::State& state) {
    auto rt = MakeRuntime();
    const MapLayout layout = Layout(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        Engine::Scene* scene = MapBuilder::Build(layout);
        bytes = MapBuilder::Text(*scene).size();
        MapBuilder::Discard(*scene);
    }
    state.SetLabel(layout.name);
    state.counters["sceneKB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_BuildMap)->Apply(AllMaps)->Unit(benchmark::kMillisecond);

void BM_LoadMapToFirstFrame(benchmark::State& state) {
    auto rt = MakeRuntime();
    const MapLayout layout = Layout(int(state.range(0)));
    for (auto _ : state) {
        rt->scenes().LoadSceneNow(layout.scene, Engine::LoadSceneMode::Single);
        rt->Step(1.0 / 60.0);
    }
    state.SetLabel(layout.name);
    state.counters["polygons"] = Engine::NavMesh::PolygonCount(0);
}
BENCHMARK(BM_LoadMapToFirstFrame)->Apply(AllMaps)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuild(benchmark::State& state) {
    auto rt = MakeRuntime();
    const MapLayout layout = Layout(int(state.range(0)));
    rt->scenes().LoadSceneNow(layout.scene, Engine::LoadSceneMode::Single);
    for (auto _ : state) Engine::NavMesh::Build();
    state.SetLabel(layout.name + " (four agent types)");
    int polygons = 0;
    for (int agent = 0; agent < 4; ++agent) polygons += Engine::NavMesh::PolygonCount(agent);
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->Apply(AllMaps)->Unit(benchmark::kMillisecond);

/// A camera at the game's angle that holds the whole map, and a light.
void LookAtWholeMap(const MapLayout& layout) {
    auto* eye = Engine::GameObject::Create("Eye");
    eye->AddComponent<Engine::Camera>();
    const float distance = float(std::max(layout.columns, layout.rows)) * 1.45f;
    const float pitch = 55.0f * Engine::Math::Deg2Rad;
    eye->transform()->SetPosition({0, std::sin(pitch) * distance, -std::cos(pitch) * distance});
    eye->transform()->SetEulerAngles({55, 0, 0});
    Engine::GameObject::Create("Sun")->AddComponent<Engine::Light>();
}

int DrawCallsOf(Engine::Runtime& rt) {
    rt.StepFrames(2);
    return rt.Get<Engine::RenderSystem>()->lastFrame().drawCalls;
}

/// The frame time of the map as shipped (combined); the counters compare its draw calls with those of
/// the same map built with its tiles left uncombined.
void BM_MapFrameDrawCalls(benchmark::State& state) {
    auto rt = MakeRuntime(true);
    if (!rt->Get<Engine::RenderSystem>()->active()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    const MapLayout layout = Layout(int(state.range(0)));
    MapBuilder::Build(layout, {}, nullptr, false);
    LookAtWholeMap(layout);
    const int tiles = DrawCallsOf(*rt);
    rt->scenes().LoadSceneNow(layout.scene, Engine::LoadSceneMode::Single);
    LookAtWholeMap(layout);
    const int combined = DrawCallsOf(*rt);
    for (auto _ : state) rt->Step(1.0 / 60.0);
    state.SetLabel(layout.name);
    state.counters["drawCallsCombined"] = combined;
    state.counters["drawCallsTiles"] = tiles;
    state.counters["tilesPerCombined"] = combined ? double(tiles) / double(combined) : 0.0;
}
BENCHMARK(BM_MapFrameDrawCalls)->Apply(AllMaps)->Unit(benchmark::kMillisecond);

}  // namespace
