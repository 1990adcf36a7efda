// Ray queries against a dressed arena and a busy physics step (projectiles, items, bodies).
#include <benchmark/benchmark.h>

#include "BenchOptions.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using Engine::GameObject;
using Engine::Random;
using Engine::Vector3;

Engine::RuntimeOptions Options() {
    return Bench::Options(7);
}

GameObject* Place(const char* name, const Vector3& at, const char* layer) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->SetLayer(Engine::Layers::NameToLayer(layer));
    return g;
}

// Reaches right to the edges of the 40 x 40 floor; the caller picks the height so that its shape
// rests on the floor or hovers above it.
Vector3 InArena(float y) {
    return {Random::Range(-20.0f, 20.0f), y, Random::Range(-20.0f, 20.0f)};
}

// A 40 x 40 floor with `count` colliders on it: walls, posts and round enemies, some of them triggers.
void DressArena(int count) {
    // One unit thick and centred at -0.5, so the top face lies at y = 0.
    Place("Floor", {0, -0.5f, 0}, "Walkable")
        ->AddComponent<Engine::BoxCollider>(Engine::BoxColliderDef{.size = {40, 1, 40}});
    for (int i = 0; i < count; ++i) {
        // The four kinds take turns, so counts divisible by 4 split evenly: 200 gives 50 of each,
        // 60 gives 15. Only the last kind is a trigger.
        switch (i % 4) {
            case 0:
                Place("Wall", InArena(1), "Wall")
                    ->AddComponent<Engine::BoxCollider>(Engine::BoxColliderDef{
                        .size = {Random::Range(0.5f, 4.0f), 2, Random::Range(0.5f, 4.0f)}});
                break;
            case 1:
                Place("Post", InArena(1), "Wall")
                    ->AddComponent<Engine::BoxCollider>(Engine::BoxColliderDef{.size = {0.4f, 2, 0.4f}});
                break;
            case 2:
                Place("Enemy", InArena(0.5f), "Enemy")
                    ->AddComponent<Engine::SphereCollider>(Engine::SphereColliderDef{.radius = 0.5f});
                break;
            default:
                Place("Zone", InArena(0.5f), "Hazard")
                    ->AddComponent<Engine::BoxCollider>(
                        Engine::BoxColliderDef{.size = {2, 1, 2}, .isTrigger = true});
                break;
        }
    }
}

void BM_Raycast10000Against200Colliders(benchmark::State& state) {
    Engine::Runtime rt(Options());
    DressArena(200);
    rt.StepFrames(2);
    // The rays are drawn before the loop, so random numbers and trigonometry stay out of the
    // timing and each iteration casts the same set.
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 10000; ++i) {
        float a = Random::Range(0.0f, 2 * Engine::Math::Pi);
        // A level unit direction at height 0.5: the ray runs above the floor and through the
        // middle height of enemies and zones.
        rays.push_back({InArena(0.5f), {std::cos(a), 0, std::sin(a)}});
    }
    int hits = 0;
    for (auto _ : state) {
        for (auto& [origin, dir] : rays) {
            Engine::RaycastHit hit;
            // A hit adds 1. The sum runs on over all iterations, which is why hit_share divides by
            // the iterations as well as by the 10000 rays: 12000 hits in 2 iterations give 0.6.
            hits += Engine::Physics::Raycast(origin, dir, hit, 30.0f);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["ns_per_ray"] = benchmark::Counter(
        double(state.iterations()) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] = double(hits) / (double(state.iterations()) * 10000);
}
BENCHMARK(BM_Raycast10000Against200Colliders)->Unit(benchmark::kMillisecond);

// Moves what the step must follow: projectiles fly straight and wrap around, bodies walk in circles.
class Mover : public Engine::Behaviour {
    AQ_COMPONENT(Mover, Engine::Behaviour)
public:
    // Units per second. It stays fixed for a projectile and is turned a little on each step for a
    // body.
    Vector3 velocity{0.0f};
    // Not owned. Null selects the projectile flight, which needs a Rigidbody on the same object.
    Engine::CharacterBody* body = nullptr;
    void FixedUpdate() override {
        float dt = Engine::Time::deltaTime();
        if (body) {
            body->Move(velocity * dt);
            // At 90 degrees per second a 0.02 s step turns the heading by 1.8 degrees, closing the
            // circle after 200 steps. The turn follows the move, so it takes effect on the next
            // step.
            velocity = Engine::Math::AngleAxis(90 * dt, Engine::Math::Up()) * velocity;
            return;
        }
        // The flight is the body's own motion (swept); the wrap around is a teleport.
        Vector3 p = transform()->position() + velocity * dt;
        // Each axis is mirrored on its own, so leaving over a corner flips both. The velocity is
        // kept: a shot that reaches x = 20.1 reappears at about -19.9, still heading towards
        // positive x.
        if (std::fabs(p.x) > 20 || std::fabs(p.z) > 20) {
            if (std::fabs(p.x) > 20) p.x = -p.x * 0.99f;
            if (std::fabs(p.z) > 20) p.z = -p.z * 0.99f;
            transform()->SetPosition(p);
            // Leaving here skips MovePosition, which would otherwise sweep the shot back across
            // the whole arena and touch what lies between.
            return;
        }
        GetComponent<Engine::Rigidbody>()->MovePosition(p);
    }
};

void BM_PhysicsStep300TriggersAnd100Bodies(benchmark::State& state) {
    Engine::Runtime rt(Options());
    DressArena(60);
    for (int i = 0; i < 200; ++i) {  // projectiles: continuous, 20 units per second
        GameObject* g = Place("Shot", InArena(1), i % 2 ? "HeroProjectile" : "EnemyProjectile");
        g->AddComponent<Engine::SphereCollider>(
            Engine::SphereColliderDef{.radius = 0.15f, .isTrigger = true});
        // Kinematic, because Mover sets the path. At 20 units per second a shot covers 0.4 in a
        // 0.02 s step, more than its 0.3 diameter, so without the continuous mode it could pass
        // thin shapes between two steps.
        g->AddComponent<Engine::Rigidbody>(Engine::RigidbodyDef{
            .isKinematic = true, .collisionDetection = Engine::CollisionDetectionMode::Continuous});
        float a = Random::Range(0.0f, 2 * Engine::Math::Pi);
        g->AddComponent<Mover>()->velocity = Vector3(std::cos(a), 0, std::sin(a)) * 20.0f;
    }
    for (int i = 0; i < 100; ++i) {  // items pulled by their rigid body's velocity
        GameObject* g = Place("Coin", InArena(0.5f), "Collectible");
        g->AddComponent<Engine::SphereCollider>(Engine::SphereColliderDef{.radius = 0.3f, .isTrigger = true});
        // Without gravity the coins keep their height of 0.5. The scaled arena point serves as a
        // level velocity of at most 2 units per second along x and z.
        g->AddComponent<Engine::Rigidbody>(Engine::RigidbodyDef{.useGravity = false})
            ->SetVelocity(InArena(0) * 0.1f);
    }
    for (int i = 0; i < 100; ++i) {  // heroes and enemies: character bodies with a trigger around them
        GameObject* g = Place("Unit", InArena(0), i % 2 ? "Hero" : "Enemy");
        auto* body = g->AddComponent<Engine::CharacterBody>(Engine::CharacterBodyDef{.radius = 0.4f});
        auto* m = g->AddComponent<Mover>();
        // Handing over the body switches this Mover from straight flight to walking in circles.
        m->body = body;
        m->velocity = {3, 0, 0};
        // Placed on the unit's own position before it is parented, so the trigger is centred on
        // the unit. Odd units are heroes with a Magnet aura; even ones are enemies whose aura
        // shares their layer.
        GameObject* aura = Place("Aura", g->transform()->position(), i % 2 ? "Magnet" : "Enemy");
        aura->transform()->SetParent(g->transform());
        aura->AddComponent<Engine::SphereCollider>(
            Engine::SphereColliderDef{.radius = 1.5f, .isTrigger = true});
    }
    // One step outside the loop keeps the first step of the newly made objects out of the timing.
    rt.Step(0.02);
    for (auto _ : state) rt.Step(0.02);  // one fixed step per frame
    // The colliders added explicitly come to 461: the floor, 60 from DressArena(), 200 shots, 100
    // coins and 100 auras.
    state.counters["colliders"] = double(rt.Get<Engine::Physics>()->colliderCount());
}
BENCHMARK(BM_PhysicsStep300TriggersAnd100Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
