// Navigation-mesh builds for a dressed arena and a crowd of agents walking it.
#include <benchmark/benchmark.h>

#include "BenchOptions.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"

namespace {

using Engine::GameObject;
using Engine::Random;
using Engine::Vector3;

Engine::RuntimeOptions Options() {
    return Bench::Options(11);
}

// Stays 2 units clear of the rim of the 40 x 40 floor, which ends at 20 on each side. y is 0, the
// height of the floor's top face.
Vector3 InArena() {
    return {Random::Range(-18.0f, 18.0f), 0, Random::Range(-18.0f, 18.0f)};
}

// A 40 x 40 walkable floor with 30 box obstacles.
void Arena() {
    GameObject* floor = GameObject::Create("Floor");
    // The box is 0.2 thick, so a centre at -0.1 brings its top to y = 0, where InArena() puts its
    // points.
    floor->transform()->SetPosition({0, -0.1f, 0});
    floor->AddComponent<Engine::BoxCollider>(Engine::BoxColliderDef{.size = {40, 0.2f, 40}});
    floor->AddComponent<Engine::NavMeshSurface>();
    for (int i = 0; i < 30; ++i) {
        GameObject* g = GameObject::Create("Obstacle");
        // Nothing keeps obstacles apart, so they may overlap.
        Vector3 p = InArena();
        g->transform()->SetPosition({p.x, 1, p.z});
        g->transform()->SetEulerAngles({0, Random::Range(0.0f, 90.0f), 0});
        g->AddComponent<Engine::BoxCollider>(
            Engine::BoxColliderDef{.size = {Random::Range(0.5f, 3.0f), 2, Random::Range(0.5f, 3.0f)}});
    }
}

void BM_NavMeshBuild40x40With30Obstacles(benchmark::State& state) {
    Engine::Runtime rt(Options());
    Arena();
    for (auto _ : state) Engine::NavMesh::Build();
    int types = int(Engine::Navigation::Current().settings().agentTypes.size());
    // Summed over the agent types after the loop, so the counting is untimed and describes the
    // last build.
    int polygons = 0;
    for (int t = 0; t < types; ++t) polygons += Engine::NavMesh::PolygonCount(t);
    state.counters["agent_types"] = types;
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild40x40With30Obstacles)->Unit(benchmark::kMillisecond);

void BM_Crowd100AgentsFor1000Frames(benchmark::State& state) {
    Engine::Runtime rt(Options());
    Arena();
    Engine::NavMesh::Build();
    std::vector<Engine::NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        GameObject* g = GameObject::Create("Agent");
        g->transform()->SetPosition(InArena());
        // The two agent types alternate, 50 agents each.
        agents.push_back(
            g->AddComponent<Engine::NavMeshAgent>(Engine::NavMeshAgentDef{.agentTypeID = i % 2}));
    }
    // InArena() knows nothing of the obstacles, so an agent may be dropped inside one; this counts
    // how many of the 100 are on the mesh before the first step.
    int placed = 0;
    for (auto* a : agents) placed += a->isOnNavMesh();
    for (auto _ : state) {
        for (int frame = 0; frame < 1000; ++frame) {
            // New destinations are set at frames 0, 120 and so on up to 960, nine times per
            // iteration and inside the timing. Agents keep their places from one iteration to the
            // next.
            if (frame % 120 == 0)
                for (auto* a : agents) a->SetDestination(InArena());
            rt.Step(1.0 / 60.0);
        }
    }
    state.counters["agents_on_mesh"] = placed;
    // Rate and invert together give seconds per frame: 3 iterations are 3000 frames, so 6 s in
    // total reads 0.002.
    state.counters["us_per_frame"] = benchmark::Counter(
        double(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Crowd100AgentsFor1000Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
