// Our physics step and our crowd against the same work written straight on Bullet and Detour, side by
// side in one run. The work is the probe's peak sandbox (bench_frame), recorded: every collider's shape,
// layer and pose in each frame, and every agent's orders. The physics replay runs our step (a runtime
// with bare colliders that take the recorded poses) and a plain Bullet collision world (the same shapes
// and layer matrix, continuous movers swept with convexSweepTest, the discrete pass, its pairs compared
// with the last frame's) frame by frame, interleaved. The crowd's figure is our navigation phase in the
// recorded run against a plain dtCrowd on the same meshes, fed the same agents and destinations.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "SandboxBench.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using Engine::Quaternion;
using Engine::ShapeKind;
using Engine::Vector3;
using Clock = std::chrono::steady_clock;

// Measures one recorded workload on two implementations and reports the ratio as benchmark
// counters. Record plays the sandbox once and numbers colliders and agents in the order they first
// appear; those numbers index every parallel array in the replays. OurPhysics and RawBullet take
// the same pose list in each frame, and RawCrowd takes the agents' orders, while our own crowd
// time was already measured during the recording. Presence is never stored as such: whatever a
// frame's list omits is out of the world in that frame. The Recording must outlive the replays,
// since RawBullet keeps a reference to it and pointers into its meshes.
double Micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// ---- the recording ---------------------------------------------------------------------------------

struct ColliderRecord {
    // Only the kind and sizes are replayed from here; position and rotation come from `frames`.
    Engine::WorldShape shape;  ///< sizes as first seen
    int layer = 0;
    bool trigger = false;
    // True only with an attached rigidbody in Continuous mode. These colliders are swept from pose
    // to pose, the others just placed.
    bool continuous = false;
    // Copied because the recorded colliders belong to a runtime that ends with Record. Bullet
    // reads these arrays in place, so they must not change while a RawBullet lives.
    std::vector<Vector3> vertices;  ///< a mesh's own copy
    std::vector<int> indices;
};
// One collider's place after one frame; `collider` indexes Recording::colliders.
struct Pose {
    int collider;
    Vector3 position;
    Quaternion rotation;
};
// Taken when the agent is first seen and kept for the whole replay. RawCrowd uses `agentType` as a
// position in Recording::agentTypes, so the ids must follow the order of the settings: 0, 1, 2 and
// so on.
struct AgentRecord {
    int agentType = 0;
    float speed = 0, acceleration = 0;
};
// `agent` indexes Recording::agents. The position matters only when the agent joins the raw crowd;
// after that Detour moves it by itself.
struct AgentState {
    int agent;
    Vector3 position;     ///< where it stood when it (re)appeared
    Vector3 destination;  ///< NaN-free; `hasDestination` tells
    bool hasDestination;
};
// `frames` and `agentFrames` have one entry per recorded step, and `tiles` runs parallel to
// `agentTypes`.
struct Recording {
    std::vector<ColliderRecord> colliders;
    std::vector<std::vector<Pose>> frames;  ///< the colliders in the world after each frame
    std::vector<AgentRecord> agents;
    std::vector<std::vector<AgentState>> agentFrames;  ///< the agents on a mesh before each frame
    std::vector<std::vector<unsigned char>> tiles;     ///< each agent type's mesh
    std::vector<Engine::NavAgentTypeSettings> agentTypes;
    double ourCrowdMicros = 0;  ///< our navigation phase over the recorded frames
    bool layersMeet[32][32] = {};
};

// Plays the sandbox in a runtime of its own, which is gone on return, so everything the replays
// need is copied into the result.
Recording Record(int frames) {
    Recording r;
    Engine::Runtime rt(Bench::Options(21, "aq-bench-baseline"));
    SandboxBench::PeakSandbox peak(rt);
    // These 600 steps are neither recorded nor profiled; recording starts from the state they
    // leave.
    for (int i = 0; i < 600; ++i) peak.Step(rt);
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) r.layersMeet[a][b] = !Engine::Physics::GetIgnoreLayerCollision(a, b);
    // Both lists grow together, so one index serves an agent type's settings and its mesh data.
    for (const auto& type : Engine::Navigation::Current().settings().agentTypes) {
        r.agentTypes.push_back(type);
        r.tiles.push_back(Engine::NavMesh::TileData(type.id));
    }
    // The pointers are only keys to the numbers handed out below; the recording itself holds none.
    std::map<const Engine::Collider*, int> colliderIndex;
    std::map<const Engine::NavMeshAgent*, int> agentIndex;
    Engine::FrameProfile profile;
    for (int f = 0; f < frames; ++f) {
        // Orders are read before the step, so the raw crowd gets what our navigation phase is
        // about to work on.
        auto& agents = r.agentFrames.emplace_back();
        for (auto* a : Engine::FindObjectsOfType<Engine::NavMeshAgent>()) {
            // An agent off the mesh is left out of this frame; the raw crowd removes it and adds
            // it again at its new position when it returns.
            if (!a->isOnNavMesh()) continue;
            // The current size is the next free number and is used only for a new key: the third
            // distinct agent gets 2 and its record lands at agents[2].
            auto [it, added] = agentIndex.try_emplace(a, int(r.agents.size()));
            if (added) r.agents.push_back({a->agentTypeID(), a->speed(), a->acceleration()});
            agents.push_back({it->second, a->transform()->position(),
                              a->hasPath() ? a->destination() : Vector3(0.0f), a->hasPath()});
        }
        // The profile is attached just around the frame itself, so other work done by the
        // sandbox's Step stays out of our figure.
        peak.Step(rt, [&](auto&& frame) {
            rt.SetProfile(&profile);
            frame();
            rt.SetProfile(nullptr);
        });
        // Poses are read after the step, so they include every move made in it.
        auto& poses = r.frames.emplace_back();
        for (Engine::Collider* c : Engine::Physics::Colliders()) {
            auto [it, added] = colliderIndex.try_emplace(c, int(r.colliders.size()));
            Engine::WorldShape w = c->worldShape();
            // Shape, layer and flags are stored once; the pose below is stored in each frame.
            if (added) {
                ColliderRecord rec;
                rec.shape = w;
                rec.layer = c->gameObject()->layer();
                rec.trigger = c->isTrigger();
                const Engine::Rigidbody* rb = c->attachedRigidbody();
                rec.continuous = rb && rb->collisionDetection() == Engine::CollisionDetectionMode::Continuous;
                rec.vertices.assign(w.vertices.begin(), w.vertices.end());
                rec.indices.assign(w.indices.begin(), w.indices.end());
                r.colliders.push_back(std::move(rec));
            }
            poses.push_back({it->second, w.position, w.rotation});
        }
    }
    // The profile adds up seconds over all recorded frames: 0.03 s becomes 30000 microseconds.
    r.ourCrowdMicros = profile[Engine::FrameOrder::Navigation] * 1e6;
    return r;
}

// ---- the physics replays ---------------------------------------------------------------------------

/// Our step: bare colliders on plain objects take the recorded poses (continuous movers by
/// MovePosition, the rest by transform writes, only when they changed), one fixed step per frame.
struct OurPhysics {
    // The three arrays run parallel to Recording::colliders. `bodies` is null where the collider
    // isn't continuous, and `present` tells which colliders the last posed frame contained.
    std::vector<Engine::GameObject*> objects;
    std::vector<Engine::Rigidbody*> bodies;
    std::vector<char> present;

    // Creates engine objects, so a Runtime must already be live.
    explicit OurPhysics(const Recording& r) {
        for (const ColliderRecord& c : r.colliders) {
            Engine::GameObject* g = Engine::GameObject::Create("Replayed");
            g->SetLayer(c.layer);
            const Engine::WorldShape& w = c.shape;
            switch (w.kind) {
                case ShapeKind::Box:
                    // The recording holds half extents and this collider takes full sizes: 0.5
                    // becomes 1.
                    g->AddComponent<Engine::BoxCollider>(
                        Engine::BoxColliderDef{.size = w.halfExtents * 2.0f, .isTrigger = c.trigger});
                    break;
                case ShapeKind::Sphere:
                    g->AddComponent<Engine::SphereCollider>(
                        Engine::SphereColliderDef{.radius = w.radius, .isTrigger = c.trigger});
                    break;
                case ShapeKind::Capsule:
                    // The height includes both caps: a half segment of 0.5 with radius 0.25 gives
                    // 1.5.
                    g->AddComponent<Engine::CapsuleCollider>(
                        Engine::CapsuleColliderDef{.radius = w.radius,
                                                   .height = 2 * (w.halfSegment + w.radius),
                                                   .direction = w.axis,
                                                   .isTrigger = c.trigger});
                    break;
                case ShapeKind::Mesh: {
                    // The recorded vertices are unscaled, so the scale goes on the transform. The
                    // other shapes have it in their sizes already.
                    g->transform()->SetLocalScale(w.meshScale);
                    auto* mesh = g->AddComponent<Engine::MeshCollider>();
                    mesh->SetMesh(c.vertices, c.indices);
                    mesh->SetIsTrigger(c.trigger);
                    break;
                }
            }
            // Kinematic, so the body moves only where the recording sends it.
            bodies.push_back(c.continuous
                                 ? g->AddComponent<Engine::Rigidbody>(Engine::RigidbodyDef{
                                       .isKinematic = true,
                                       .collisionDetection = Engine::CollisionDetectionMode::Continuous})
                                 : nullptr);
            // Each object waits inactive until the first frame that lists it.
            g->SetActive(false);
            objects.push_back(g);
        }
        present.assign(objects.size(), 0);
    }
    // Brings the objects to one recorded frame, ahead of the runtime's step: leavers are switched
    // off, arrivals placed and switched on, and the rest moved. Inside this struct `Pose` means
    // this method, hence `::Pose` for the record.
    void Pose(const std::vector<::Pose>& poses) {
        std::vector<char> now(objects.size(), 0);
        for (const ::Pose& p : poses) now[size_t(p.collider)] = 1;
        for (size_t i = 0; i < objects.size(); ++i)
            if (!now[i] && present[i]) objects[i]->SetActive(false);
        for (const ::Pose& p : poses) {
            const size_t i = size_t(p.collider);
            Engine::Transform* t = objects[i]->transform();
            if (!present[i]) {
                // Placed before it is activated, so it enters the world at the recorded pose and
                // not where it was last left.
                t->SetPositionAndRotation(p.position, p.rotation);
                objects[i]->SetActive(true);
                continue;
            }
            // Equal values are not written, so a collider at rest causes no transform change for
            // the step to handle.
            if (t->rotation() != p.rotation) t->SetRotation(p.rotation);
            if (t->position() == p.position) continue;
            // A continuous mover goes through its body, which gives the step a path to sweep; a
            // transform write would just put it there.
            if (bodies[i])
                bodies[i]->MovePosition(p.position);
            else
                t->SetPosition(p.position);
        }
        present.swap(now);
    }
};

/// The same work straight on Bullet.
struct RawBullet {
    // Bullet asks this when two bounding boxes begin to overlap; false drops the pair before any
    // contact work. A body's user index holds its layer.
    struct LayerFilter final : btOverlapFilterCallback {
        const Recording* r = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
            auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
            return r->layersMeet[oa->getUserIndex()][ob->getUserIndex()];
        }
    };
    // Collects everything a sweep meets on layers that collide with the mover's, leaving out the
    // mover itself.
    struct AllHits final : btCollisionWorld::ConvexResultCallback {
        const btCollisionObject* self = nullptr;
        const Recording* r = nullptr;
        int layer = 0;
        std::vector<std::pair<const btCollisionObject*, float>>* hits = nullptr;
        bool needsCollision(btBroadphaseProxy* bp) const override {
            auto* o = static_cast<const btCollisionObject*>(bp->m_clientObject);
            return o != self && r->layersMeet[layer][o->getUserIndex()];
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& h, bool) override {
            hits->push_back({h.m_hitCollisionObject, float(h.m_hitFraction)});
            // Returns the unchanged closest fraction, still 1, so the sweep isn't cut short at a
            // hit: objects at 0.3 and 0.7 of the path are both reported.
            return m_closestHitFraction;
        }
    };

    const Recording& r;
    // Order matters: the world uses the three members above it and must be destroyed before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    LayerFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
    // Declared after the world and so destroyed before it, which is why the destructor takes them
    // out of the world first.
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<char> present;
    std::vector<std::pair<const btCollisionObject*, float>> hits;
    // Members, so that their storage is reused from frame to frame and not allocated in the timed
    // step.
    std::vector<std::pair<const void*, const void*>> pairs, lastPairs, changed;
    // Totals over all replayed frames; the benchmark divides them by the frame count.
    long long sweepHits = 0, touching = 0;

    static btVector3 B(const Vector3& v) { return {v.x, v.y, v.z}; }

    explicit RawBullet(const Recording& recording) : r(recording) {
        filter.r = &r;
        // Must be set before objects are added, as pairs are filtered when they form. The
        // constructor adds none; Step does.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        for (const ColliderRecord& c : r.colliders) {
            const Engine::WorldShape& w = c.shape;
            std::unique_ptr<btCollisionShape> shape;
            switch (w.kind) {
                case ShapeKind::Box:
                    // Bullet's box takes half extents, so the recorded value passes unchanged.
                    shape = std::make_unique<btBoxShape>(B(w.halfExtents));
                    break;
                case ShapeKind::Sphere:
                    shape = std::make_unique<btSphereShape>(w.radius);
                    break;
                case ShapeKind::Capsule:
                    // Bullet's length leaves out the caps: a half segment of 0.5 gives 1 whatever
                    // the radius. Axis 0 is X, 2 is Z, and anything else Y, Bullet's default.
                    if (w.axis == 0)
                        shape = std::make_unique<btCapsuleShapeX>(w.radius, 2 * w.halfSegment);
                    else if (w.axis == 2)
                        shape = std::make_unique<btCapsuleShapeZ>(w.radius, 2 * w.halfSegment);
                    else
                        shape = std::make_unique<btCapsuleShape>(w.radius, 2 * w.halfSegment);
                    break;
                case ShapeKind::Mesh: {
                    btIndexedMesh m;
                    // Three indices make a triangle, so 36 indices are 12 triangles.
                    m.m_numTriangles = int(c.indices.size() / 3);
                    m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(c.indices.data());
                    m.m_triangleIndexStride = 3 * sizeof(int);
                    m.m_numVertices = int(c.vertices.size());
                    m.m_vertexBase = reinterpret_cast<const unsigned char*>(c.vertices.data());
                    m.m_vertexStride = sizeof(Vector3);
                    auto array = std::make_unique<btTriangleIndexVertexArray>();
                    array->addIndexedMesh(m, PHY_INTEGER);
                    // The tree refers to the array without owning it, so `meshes` keeps the array
                    // alive.
                    auto tree = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
                    tree->setLocalScaling(B(w.meshScale));
                    shape = std::move(tree);
                    meshes.push_back(std::move(array));
                    break;
                }
            }
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape.get());
            o->setUserIndex(c.layer);
            // The flag turns off the physical response, not detection, so triggers still produce
            // contacts to count.
            if (c.trigger) o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(o));
        }
        present.assign(objects.size(), 0);
    }
    // The world still lists the present objects, and they are freed before it; removing them here
    // keeps it from reaching freed memory.
    ~RawBullet() {
        for (size_t i = 0; i < objects.size(); ++i)
            if (present[i]) world.removeCollisionObject(objects[i].get());
    }

    // Does one frame's work in a fixed order: removals, then arrivals and moves with their sweeps,
    // then the discrete pass, then the touching pairs and their changes since the last frame.
    void Step(const std::vector<::Pose>& poses) {
        std::vector<char>& now = scratchPresent;
        now.assign(objects.size(), 0);
        for (const ::Pose& p : poses) now[size_t(p.collider)] = 1;
        for (size_t i = 0; i < objects.size(); ++i)
            if (!now[i] && present[i]) world.removeCollisionObject(objects[i].get());
        for (const ::Pose& p : poses) {
            const size_t i = size_t(p.collider);
            btCollisionObject* o = objects[i].get();
            const btTransform to(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                                 B(p.position));
            if (!present[i]) {
                // The transform is set first because adding the object computes its bounding box
                // from it.
                o->setWorldTransform(to);
                world.addCollisionObject(o);
                moved.push_back(o);
                continue;
            }
            // A reference to the object's own transform, so the sweep must be done before
            // setWorldTransform overwrites its start.
            const btTransform& from = o->getWorldTransform();
            if (from == to) continue;
            moved.push_back(o);
            if (r.colliders[i].continuous) {
                AllHits cb;
                cb.self = o;
                cb.r = &r;
                cb.layer = r.colliders[i].layer;
                cb.hits = &hits;
                hits.clear();
                // The cast needs a convex shape, so a collider recorded as continuous must not be
                // a mesh.
                world.convexSweepTest(static_cast<const btConvexShape*>(o->getCollisionShape()), from, to,
                                      cb);
                sweepHits += long(hits.size());
            }
            o->setWorldTransform(to);
            // Refreshed at once, so that sweeps later in this same frame find the object at its
            // new place.
            world.updateSingleAabb(o);
        }
        present.swap(now);
        // Pairs of which neither side moved keep their contacts: Bullet skips them while both sleep.
        for (btCollisionObject* o : moved) o->forceActivationState(ACTIVE_TAG);
        world.performDiscreteCollisionDetection();
        // Back to sleep, so that in the next frame only the objects moved then are awake.
        for (btCollisionObject* o : moved) o->forceActivationState(ISLAND_SLEEPING);
        moved.clear();
        pairs.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
            // A manifold can exist while the shapes are still apart, with no contacts or with
            // positive distances. Only a distance of zero or less counts as touching.
            bool touch = false;
            for (int k = 0; k < pm->getNumContacts() && !touch; ++k)
                touch = pm->getContactPoint(k).getDistance() <= 0;
            if (!touch) continue;
            const void *a = pm->getBody0(), *b = pm->getBody1();
            // Ordered by address, so a pair compares equal in two frames even if Bullet swaps its
            // bodies.
            pairs.push_back(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
        }
        // The difference below needs both lists sorted; `lastPairs` was sorted here in the step
        // before.
        std::sort(pairs.begin(), pairs.end());
        changed.clear();  // enters and exits
        // Keeps pairs found in just one list: with P and Q before and Q and R now, it yields P,
        // which ended, and R, which began.
        std::set_symmetric_difference(pairs.begin(), pairs.end(), lastPairs.begin(), lastPairs.end(),
                                      std::back_inserter(changed));
        touching += long(pairs.size());
        // This frame's pairs become the last ones; the old list is cleared at the next step and
        // its storage reused.
        pairs.swap(lastPairs);
    }
    std::vector<char> scratchPresent;
    // Objects added or moved in the current step; empty between steps.
    std::vector<btCollisionObject*> moved;
};

// Replays each frame on ours and then on Bullet, so both run under the same conditions. The
// benchmark's own time covers both; the comparison is in the counters.
void BM_PhysicsAgainstBullet(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    const Recording r = Record(int(state.range(0)));
    Engine::Runtime rt(Bench::Options(21, "aq-bench-baseline"));
    // Created after the runtime its objects live in, and after the recording both replays read.
    OurPhysics ours(r);
    RawBullet raw(r);
    Engine::FrameProfile profile;
    double rawMicros = 0;
    size_t frames = 0;
    for (auto _ : state) {
        for (const auto& poses : r.frames) {
            ours.Pose(poses);
            rt.SetProfile(&profile);
            rt.Step(0.02);  // one fixed step
            // Our figure is the Physics phase alone, taken from the profile; Bullet's is the time
            // of the whole raw.Step call.
            rt.SetProfile(nullptr);
            const auto start = Clock::now();
            raw.Step(poses);
            rawMicros += Micros(start, Clock::now());
            ++frames;
        }
    }
    // Summed over all frames in seconds; dividing by `frames` below gives microseconds per step.
    const double ourMicros = profile[Engine::FrameOrder::Physics] * 1e6;
    state.counters["ours_us_per_step"] = ourMicros / double(frames);
    state.counters["bullet_us_per_step"] = rawMicros / double(frames);
    state.counters["ours_over_bullet"] = rawMicros > 0 ? ourMicros / rawMicros : 0;
    state.counters["colliders"] = double(r.colliders.size());
    state.counters["bullet_touching_pairs"] = double(raw.touching) / double(frames);
    state.counters["bullet_sweep_hits"] = double(raw.sweepHits) / double(frames);
}
// Ten simulated seconds of the peak, replayed.
BENCHMARK(BM_PhysicsAgainstBullet)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the crowd -------------------------------------------------------------------------------------

/// A plain dtCrowd per agent type on a copy of our mesh, with the agent parameters we give Detour.
struct RawCrowd {
    // Both pointers stay null for an agent type without mesh data, and Frame passes over its
    // agents.
    struct Type {
        dtNavMesh* mesh = nullptr;
        dtCrowd* crowd = nullptr;
        float radius = 0, height = 0;
    };
    std::vector<Type> types;
    std::vector<int> index;  ///< crowd index of each recorded agent; -1 while absent
    // The last destination requested for each agent, kept so that only a change leads to a new
    // request.
    std::vector<Vector3> destination;

    explicit RawCrowd(const Recording& r) {
        for (size_t t = 0; t < r.tiles.size(); ++t) {
            Type type;
            type.radius = r.agentTypes[t].radius;
            type.height = r.agentTypes[t].height;
            if (!r.tiles[t].empty()) {
                // Detour will own and free this memory, so it must come from dtAlloc and can't be
                // the recording's vector.
                auto* data = static_cast<unsigned char*>(dtAlloc(int(r.tiles[t].size()), DT_ALLOC_PERM));
                std::copy(r.tiles[t].begin(), r.tiles[t].end(), data);
                type.mesh = dtAllocNavMesh();
                type.mesh->init(data, int(r.tiles[t].size()), DT_TILE_FREE_DATA);
                type.crowd = dtAllocCrowd();
                // Room for 512 agents per type; when it is full, addAgent returns -1.
                type.crowd->init(512, type.radius, type.mesh);
                // The avoidance sampling we give Detour (engine/navigation), so the ratio is our overhead.
                dtObstacleAvoidanceParams avoidance = *type.crowd->getObstacleAvoidanceParams(0);
                // Starts from a copy of set 0, so values not named here keep Detour's defaults.
                // Agents select this set through obstacleAvoidanceType 0.
                avoidance.adaptiveDivs = 5;
                avoidance.adaptiveRings = 3;
                avoidance.adaptiveDepth = 3;
                type.crowd->setObstacleAvoidanceParams(0, &avoidance);
            }
            types.push_back(type);
        }
        index.assign(r.agents.size(), -1);
        destination.assign(r.agents.size(), Vector3(0.0f));
    }
    ~RawCrowd() {
        for (Type& t : types) {
            // The crowd goes first because it works on the mesh. Both calls accept null.
            dtFreeCrowd(t.crowd);
            dtFreeNavMesh(t.mesh);
        }
    }
    // Plays one frame of orders: absent agents leave, new ones join, changed destinations are
    // requested, then the crowds advance. `seen` is the caller's scratch storage, reset here.
    void Frame(const Recording& r, const std::vector<AgentState>& agents, std::vector<char>& seen) {
        seen.assign(r.agents.size(), 0);
        for (const AgentState& s : agents) seen[size_t(s.agent)] = 1;
        for (size_t a = 0; a < index.size(); ++a)
            if (!seen[a] && index[a] >= 0) {
                // The crowd exists here, since an index of zero or more is only given by its
                // addAgent.
                types[size_t(r.agents[a].agentType)].crowd->removeAgent(index[a]);
                index[a] = -1;
            }
        for (const AgentState& s : agents) {
            const AgentRecord& rec = r.agents[size_t(s.agent)];
            Type& type = types[size_t(rec.agentType)];
            if (!type.crowd) continue;
            int& at = index[size_t(s.agent)];
            if (at < 0) {
                dtCrowdAgentParams p{};
                p.radius = type.radius;
                p.height = type.height;
                p.maxAcceleration = rec.acceleration;
                p.maxSpeed = rec.speed;
                // Both ranges grow with the radius: 0.5 gives a query range of 6 and an
                // optimization range of 15.
                p.collisionQueryRange = p.radius * 12.0f;
                p.pathOptimizationRange = p.radius * 30.0f;
                p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
                p.obstacleAvoidanceType = 0;
                p.separationWeight = 2.0f;
                // Detour reads three floats from this address, so Vector3 must keep x, y and z
                // side by side.
                at = type.crowd->addAgent(&s.position.x, &p);
                // A place no order names, so the first destination after joining counts as
                // changed, even one the agent had before it left.
                destination[size_t(s.agent)] = Vector3(1e9f);
                // No slot was free; the index stays negative and the next frame tries again.
                if (at < 0) continue;
            }
            if (s.hasDestination && s.destination != destination[size_t(s.agent)]) {
                // Remembered before the search, so a destination with no polygon near it isn't
                // searched again until it changes.
                destination[size_t(s.agent)] = s.destination;
                // Half sizes of the search box: radius 0.5 and height 2 give 1, 3 and 1.
                const float extents[3] = {type.radius * 2, type.height * 1.5f, type.radius * 2};
                dtQueryFilter filter;
                dtPolyRef ref = 0;
                float nearest[3];
                type.crowd->getNavMeshQuery()->findNearestPoly(&s.destination.x, extents, &filter, &ref,
                                                               nearest);
                // A zero reference means no polygon was found, and the agent keeps its former
                // target.
                if (ref) type.crowd->requestMoveTarget(at, ref, nearest);
            }
        }
        for (Type& t : types)
            if (t.crowd && t.crowd->getAgentCount() > 0) t.crowd->update(1.0f / 60.0f, nullptr);
    }
};

// Times only the plain crowd; our side was measured once inside Record.
void BM_CrowdAgainstDetour(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    const Recording r = Record(int(state.range(0)));
    double rawMicros = 0;
    size_t frames = 0, agentFrames = 0;
    for (auto _ : state) {
        // A new crowd for each pass, so it starts without agents; building it isn't timed.
        RawCrowd raw(r);
        std::vector<char> seen;
        for (const auto& agents : r.agentFrames) {
            const auto start = Clock::now();
            raw.Frame(r, agents, seen);
            rawMicros += Micros(start, Clock::now());
            ++frames;
            agentFrames += agents.size();
        }
    }
    // The recorded time covers one pass, so it is scaled to match `frames`: 30000 microseconds
    // over one pass of 600 frames is 50 per frame.
    const double ourMicros = r.ourCrowdMicros * double(state.iterations());
    state.counters["ours_us_per_frame"] = ourMicros / double(frames);
    state.counters["detour_us_per_frame"] = rawMicros / double(frames);
    state.counters["ours_over_detour"] = rawMicros > 0 ? ourMicros / rawMicros : 0;
    state.counters["agents"] = double(agentFrames) / double(frames);
}
// The argument is the number of recorded frames; a single pass replays them all.
BENCHMARK(BM_CrowdAgainstDetour)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
