/*
 * Turns the world's colliders into one Detour mesh per agent type and walks the enabled agents
 * over them in one crowd per type. Build takes the agents out of their crowds, builds and adopts
 * the meshes, then puts the agents back. Each frame OnPostUpdate first carries transforms moved by
 * code into the crowds, steps the crowds, and writes the results back to the transforms. The
 * placed version and position stored in each agent tell the crowd's own moves from moves by code,
 * so whatever moves an agent must update both. A slot index has a meaning only together with the
 * crowd type stored beside it.
 */
#include "engine/navigation/Navigation.h"

#include <DetourCommon.h>

#include <algorithm>
#include <future>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/internal/AgentTypeMesh.h"
#include "engine/navigation/internal/NavMeshBuilder.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

// After physics: meshes are built from the colliders in the world.
static SubsystemRegistrar<Navigation> registrar(FrameOrder::Navigation);

namespace {

// Disabled markers do not count, so a scene that holds only those starts no build.
bool SceneHasSurface(Scene* scene) {
    for (GameObject* root : scene->GetRootGameObjects())
        for (NavMeshSurface* s : root->GetComponentsInChildren<NavMeshSurface>())
            if (s->isActiveAndEnabled()) return true;
    return false;
}

// Things that move do not shape the mesh.
bool IsMover(Collider* c) {
    GameObject* g = c->gameObject();
    return dynamic_cast<CharacterBody*>(c) || g->GetComponent<Rigidbody>() || g->GetComponent<NavMeshAgent>();
}

// Gathers the triangles of all types' builds in flat arrays: areas and twoSided hold one entry per
// triangle, in the order of the index triples. Area -1 stands for a collider without an enabled
// marker, which is there as an obstacle and not as ground.
NavBuildInput CollectInput() {
    NavBuildInput input;
    for (Collider* c : Physics::Colliders()) {
        NavMeshSurface* surface = c->GetComponent<NavMeshSurface>();
        // A disabled marker is treated as no marker: the collider may still take part as an
        // obstacle.
        if (surface && !surface->isActiveAndEnabled()) surface = nullptr;
        int area = -1;
        // The marker is asked first, so a marked trigger or mover still goes into the build; only
        // unmarked ones are skipped.
        if (surface)
            area = surface->area();
        else if (c->isTrigger() || IsMover(c))
            continue;
        WorldShape w = c->worldShape();
        // Counts taken before the append show afterwards what this shape added: with 36 indices
        // before and 72 after, added is 72 / 3 - 12 = 12 triangles.
        size_t first = input.indices.size() / 3, firstVertex = input.vertices.size();
        w.AppendTriangles(input.vertices, input.indices);
        size_t added = input.indices.size() / 3 - first;
        // Unmarked shapes other than meshes are also handed over as a volume, made of just the
        // vertices this shape appended.
        if (area < 0 && w.kind != ShapeKind::Mesh)
            input.AddVolume(
                std::vector<Vector3>(input.vertices.begin() + long(firstVertex), input.vertices.end()));
        input.areas.insert(input.areas.end(), added, area);
        input.twoSided.insert(input.twoSided.end(), added, w.kind == ShapeKind::Mesh);
        // Only ground that can be walked on and has triangles widens the bounds; not-walkable
        // markers and obstacles leave them alone.
        if (surface && area != NavigationSettings::NotWalkableArea && added > 0) {
            Bounds b = w.bounds();
            // The first ground sets the bounds outright, since growing the default box would draw
            // its own corners into them.
            if (!input.hasGround)
                input.walkableBounds = b;
            else {
                input.walkableBounds.Encapsulate(b.Min());
                input.walkableBounds.Encapsulate(b.Max());
            }
            input.hasGround = true;
        }
    }
    return input;
}

}  // namespace

// The settings are read before the meshes that are made from them. current_ is set last, so
// settings that fail to load leave no current module behind.
Navigation::Navigation(Runtime& runtime) : settings_(NavigationSettings::Load(runtime)) {
    for (const auto& t : settings_.agentTypes)
        meshes_.push_back(std::make_unique<AgentTypeMesh>(t, settings_));
    current_ = this;
}

// The agents are not owned and may outlive the module, so their slots are reset to -1 and they
// count as off the mesh. current_ is cleared only if it still points here, as a later instance may
// have taken its place.
Navigation::~Navigation() {
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = a->crowdType_ = -1;
    meshes_.clear();
    if (current_ == this) current_ = nullptr;
}

Navigation& Navigation::Current() {
    if (!current_) throw std::logic_error("Engine::Navigation used without a running Engine::Runtime");
    return *current_;
}

// Null for an id that the settings do not hold; agents may carry such an id, so callers have to
// check.
AgentTypeMesh* Navigation::MeshOf(int agentTypeID) const {
    for (const auto& m : meshes_)
        if (m->agent().id == agentTypeID) return m.get();
    return nullptr;
}

// ---- meshes ----------------------------------------------------------------------------------------

void Navigation::Build() {
    NavBuildInput input = CollectInput();
    // Agents leave the crowds (which belong to the old meshes) and come back on the new ones.
    for (NavMeshAgent* a : agents_) Unplace(*a);
    // Each agent type's mesh is its own build from the same triangles, and the dearest part of loading
    // a level: they run side by side (a build touches nothing but its input), and are adopted in order.
    std::vector<std::future<NavMeshBuilder::Result>> builds;
    // Declared after input, so if an exception leaves this function the futures are destroyed
    // first. A future from std::async waits for its task then, and no build is left reading a
    // destroyed input.
    builds.reserve(meshes_.size());
    for (const auto& mesh : meshes_)
        builds.push_back(std::async(std::launch::async, [&input, agent = &mesh->agent(), this] {
            return NavMeshBuilder::Build(input, *agent, settings_.build);
        }));
    for (size_t i = 0; i < meshes_.size(); ++i) {
        const auto& mesh = meshes_[i];
        // Waits for this type's build, and throws here what the build threw. Meshes are adopted in
        // settings order, whichever thread ends first.
        NavMeshBuilder::Result r = builds[i].get();
        if (!r.data) {
            mesh->Clear();
            // Without any walkable ground a missing mesh is expected, so the warning is kept for
            // worlds that do have some.
            if (input.hasGround)
                Log::Warning("No navigation mesh for agent type '{0}': {1}", mesh->agent().name, r.error);
            continue;
        }
        if (!mesh->Adopt(r.data, r.size, r.polygons))
            Log::Warning("No navigation mesh for agent type '{0}': Detour refused the mesh",
                         mesh->agent().name);
    }
    // An agent with no new mesh near it loses its destination but stays in agents_, so the next
    // Build tries it again.
    for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_)) Replace(*a, a->transform()->position());
}

bool Navigation::IsBuilt(int agentTypeID) const {
    AgentTypeMesh* m = MeshOf(agentTypeID);
    return m && m->built();
}

int Navigation::PolygonCount(int agentTypeID) const {
    AgentTypeMesh* m = MeshOf(agentTypeID);
    return m ? m->polygonCount() : 0;
}

std::vector<unsigned char> Navigation::TileData(int agentTypeID) const {
    AgentTypeMesh* m = MeshOf(agentTypeID);
    return m ? m->TileData() : std::vector<unsigned char>{};
}

void Navigation::AppendDebugLines(int agentTypeID, DebugLines& out) const {
    if (AgentTypeMesh* m = MeshOf(agentTypeID)) m->AppendDebugLines(out);
}

// A pending rebuild also runs when the new scene has no marker, since the ground of the unloaded
// scene has to go. The flag is cleared before Build, so the end of the frame does not build a
// second time.
void Navigation::OnSceneActivated(Scene* scene) {
    if (rebuildPending_ || SceneHasSurface(scene)) {
        rebuildPending_ = false;
        Build();
    }
}

// Only notes the rebuild. A scene activated before the end of the frame takes it up, and
// OnEndOfFrame does otherwise, so changing from one level to the next costs one build instead of
// two.
void Navigation::OnSceneUnloading(Scene* scene) {
    if (SceneHasSurface(scene)) rebuildPending_ = true;
}

void Navigation::OnEndOfFrame() {
    if (!rebuildPending_) return;
    rebuildPending_ = false;
    Build();
}

bool Navigation::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                const NavMeshQueryFilter& filter) const {
    // The result starts as a miss at the query point with infinite distance, and every early
    // return leaves it so.
    hit = NavMeshHit{};
    hit.position = source;
    hit.distance = Physics::Infinity;
    AgentTypeMesh* m = MeshOf(filter.agentTypeID);
    // The negated comparison also turns away a NaN distance, which a plain maxDistance < 0 would
    // let through.
    if (!m || !m->built() || !(maxDistance >= 0) || !Math::IsFinite(source)) return false;
    dtQueryFilter f = m->Filter(filter.areaMask);
    if (f.getIncludeFlags() == 0) return false;
    // Callers may pass infinity, so the search box is capped at 10000 units to each side.
    float reach = std::min(maxDistance, 1e4f);
    Vector3 nearest;
    dtPolyRef ref = m->Nearest(source, Vector3(reach), f, nearest);
    if (!ref) return false;
    float d = Math::Distance(source, nearest);
    // The search covers a box, whose corners lie farther out than its sides: with a reach of 2 a
    // point at offset (2, 2, 2) is found although it is about 3.46 away.
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.distance = d;
    // The area index becomes a mask bit, so area 2 gives 4.
    hit.mask = 1 << m->AreaOf(ref);
    hit.hit = true;
    return true;
}

bool Navigation::CalculatePath(const Vector3& source, const Vector3& target, const NavMeshQueryFilter& filter,
                               NavMeshPath& path) const {
    // Cleared before any check, so a failed call never leaves the corners of an earlier path.
    path.ClearCorners();
    AgentTypeMesh* m = MeshOf(filter.agentTypeID);
    if (!m || !m->built()) return false;
    return m->Path(source, target, m->Filter(filter.areaMask), path);
}

// ---- agents ----------------------------------------------------------------------------------------

namespace {

// Builds the crowd's view of an agent: size from its type, speed, acceleration and areas from the
// agent itself. Place and ParametersChanged both use it, so a new parameter added here reaches new
// and placed agents alike.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, AgentTypeMesh& mesh) {
    dtCrowdAgentParams p{};
    p.radius = mesh.agent().radius;
    p.height = mesh.agent().height;
    p.maxAcceleration = agent.acceleration();
    p.maxSpeed = agent.speed();
    // Both ranges grow with the agent: a radius of 0.5 looks for neighbours and walls within 6
    // units and shortens its path within 15.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    // The crowd keeps a table of filters and its agents name one by index, so the area mask is
    // turned into a slot of that table.
    p.queryFilterType = (unsigned char)mesh.FilterSlot(agent.areaMask());
    // The way back from a crowd slot to its agent; GrowCrowd needs it to hand out new indices.
    p.userData = const_cast<NavMeshAgent*>(&agent);
    return p;
}

}  // namespace

// Leaves any old slot first, so an agent never holds two. On failure the agent is off the mesh and
// its transform has not moved. The destination is not touched here; callers clear or restore it.
bool Navigation::Place(NavMeshAgent& agent, const Vector3& position) {
    Unplace(agent);
    AgentTypeMesh* m = MeshOf(agent.agentTypeID());
    if (!m || !m->built()) return false;
    Vector3 nearest;
    if (!m->Nearest(position, m->SearchExtents(), m->Filter(agent.areaMask()), nearest)) {
        Log::Debug("{0} is not close enough to a navigation mesh", agent.DebugName());
        return false;
    }
    dtCrowdAgentParams params = ParamsOf(agent, *m);
    int index = m->crowd()->addAgent(&nearest.x, &params);
    // addAgent gives -1 when no slot is free, so the crowd is grown once and the agent tried
    // again.
    if (index < 0 && GrowCrowd(*m)) index = m->crowd()->addAgent(&nearest.x, &params);
    if (index < 0) {
        Log::Warning("{0}: the crowd of agent type '{1}' is full", agent.DebugName(), m->agent().name);
        return false;
    }
    agent.crowdIndex_ = index;
    agent.crowdType_ = agent.agentTypeID();
    agent.transform()->SetPosition(nearest);
    // Read after SetPosition, so that the snap to the mesh is not taken for a move by code in the
    // next frame.
    agent.placedVersion_ = agent.transform()->changeVersion();
    agent.placedPosition_ = nearest;
    return true;
}

// Growing may give agents other slots; the callback writes each new index into its agent, found
// through userData, so that crowdIndex_ stays right.
bool Navigation::GrowCrowd(AgentTypeMesh& mesh) {
    bool grown = mesh.GrowCrowd(
        [](void* userData, int index) { static_cast<NavMeshAgent*>(userData)->crowdIndex_ = index; });
    if (grown)
        Log::Info("The crowd of agent type '{0}' grows to {1} places", mesh.agent().name,
                  mesh.crowdCapacity());
    return grown;
}

// The destination is set aside and its flag cleared first, so an agent that cannot be placed
// reports no path. Setting it again searches the mesh anew, which matters after a build, when the
// old polygons are gone.
void Navigation::Replace(NavMeshAgent& agent, const Vector3& position) {
    bool had = agent.hasDestination_;
    Vector3 destination = agent.destination_;
    agent.hasDestination_ = false;
    if (Place(agent, position) && had) SetDestination(agent, destination);
}

// Does nothing for an agent that is off the mesh. The crowd is found by the stored crowdType_, the
// one the slot belongs to. In Build this has to come before the meshes change, while the index
// still fits its crowd.
void Navigation::Unplace(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0) return;
    if (AgentTypeMesh* m = MeshOf(agent.crowdType_); m && m->crowd())
        m->crowd()->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.crowdType_ = -1;
}

// Adding an agent twice keeps one entry. It is listed even when no mesh is near, so that a later
// Build can place it.
void Navigation::AddAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    agent.hasDestination_ = false;
    Place(agent, agent.transform()->position());
}

void Navigation::RemoveAgent(NavMeshAgent& agent) {
    Unplace(agent);
    agent.hasDestination_ = false;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

// Holding a slot is not enough: an agent that the crowd has in any state but walking counts as off
// the mesh.
bool Navigation::IsOnMesh(const NavMeshAgent& agent) const {
    if (agent.crowdIndex_ < 0) return false;
    AgentTypeMesh* m = MeshOf(agent.crowdType_);
    if (!m || !m->crowd()) return false;
    const dtCrowdAgent* a = m->crowd()->getAgent(agent.crowdIndex_);
    return a && a->active && a->state == DT_CROWDAGENT_STATE_WALKING;
}

bool Navigation::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    if (!IsOnMesh(agent) || !Math::IsFinite(target)) return false;
    AgentTypeMesh* m = MeshOf(agent.crowdType_);
    const dtCrowdAgent* a = m->crowd()->getAgent(agent.crowdIndex_);
    Vector3 nearest;
    // Uses the filter the agent walks with, so the target is chosen under the same area mask.
    dtPolyRef ref = m->NearestTarget(target, *m->crowd()->getFilter(a->params.queryFilterType), nearest);
    if (!ref || !m->crowd()->requestMoveTarget(agent.crowdIndex_, ref, &nearest.x)) return false;
    // Stored only once the crowd has accepted the request, so a refused call leaves the earlier
    // destination in force.
    agent.destination_ = nearest;
    agent.hasDestination_ = true;
    return true;
}

void Navigation::ResetPath(NavMeshAgent& agent) {
    agent.hasDestination_ = false;
    if (!IsOnMesh(agent)) return;
    MeshOf(agent.crowdType_)->crowd()->resetMoveTarget(agent.crowdIndex_);
}

// Off the mesh there is nothing to update, because Place reads the agent's current values when it
// comes back.
void Navigation::ParametersChanged(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0) return;
    AgentTypeMesh* m = MeshOf(agent.crowdType_);
    if (!m || !m->crowd()) return;
    dtCrowdAgentParams params = ParamsOf(agent, *m);
    m->crowd()->updateAgentParameters(agent.crowdIndex_, &params);
}

Vector3 Navigation::Velocity(const NavMeshAgent& agent) const {
    if (!IsOnMesh(agent)) return Vector3(0.0f);
    const dtCrowdAgent* a = MeshOf(agent.crowdType_)->crowd()->getAgent(agent.crowdIndex_);
    return Vector3(a->vel[0], a->vel[1], a->vel[2]);
}

void Navigation::SetVelocity(NavMeshAgent& agent, const Vector3& velocity) {
    if (!IsOnMesh(agent) || !Math::IsFinite(velocity)) return;
    // The crowd eases the velocity back toward its steering at the agent's acceleration.
    dtCrowdAgent* a = MeshOf(agent.crowdType_)->crowd()->getEditableAgent(agent.crowdIndex_);
    dtVcopy(a->vel, &velocity.x);
}

Vector3 Navigation::Position(const NavMeshAgent& agent) const {
    if (!IsOnMesh(agent)) return agent.transform()->position();
    const dtCrowdAgent* a = MeshOf(agent.crowdType_)->crowd()->getAgent(agent.crowdIndex_);
    return Vector3(a->npos[0], a->npos[1], a->npos[2]);
}

// Looks for the mesh before anything changes, since Place gives up the agent's slot before it
// searches. A warp to a spot without a mesh thus leaves the agent walking as before.
bool Navigation::Warp(NavMeshAgent& agent, const Vector3& position) {
    if (!agent.isActiveAndEnabled() || !Math::IsFinite(position)) return false;
    AgentTypeMesh* m = MeshOf(agent.agentTypeID());
    Vector3 nearest;
    if (!m || !m->built() || !m->Nearest(position, m->SearchExtents(), m->Filter(agent.areaMask()), nearest))
        return false;
    agent.hasDestination_ = false;
    return Place(agent, position);
}

void Navigation::ChangeAgentType(NavMeshAgent& agent, int agentTypeID) {
    // A transform moved by code since the crowd last placed the agent wins over the crowd's position.
    Vector3 position = agent.transform()->position() != agent.placedPosition_ ? agent.transform()->position()
                                                                              : Position(agent);
    Unplace(agent);
    agent._agentTypeID = agentTypeID;
    if (!MeshOf(agentTypeID))
        Log::Warning("{0}: no agent type {1} in the navigation settings", agent.DebugName(), agentTypeID);
    // A disabled agent just keeps the new type and is placed with it when enabled.
    if (agent.isActiveAndEnabled()) Replace(agent, position);
}

// ---- the crowd step --------------------------------------------------------------------------------

void Navigation::FollowMovedTransforms() {
    // Over a copy, since placing an agent again may change the list; the copy's buffer is kept.
    std::vector<NavMeshAgent*> agents;
    agents.swap(agentScratch_);
    agents.assign(agents_.begin(), agents_.end());
    for (NavMeshAgent* a : agents) {
        // An agent off the mesh is not picked up here, even when its transform moves onto one; it
        // comes back through Warp, ChangeAgentType, Build or AddAgent.
        if (a->crowdIndex_ < 0 || a->transform()->changeVersion() == a->placedVersion_) continue;
        // Only a move counts: turning the object (a visuals rotator on the agent's object) must not
        // put the agent down anew, which would drop its speed every frame.
        if (a->transform()->position() == a->placedPosition_) {
            // Takes over the new version, so an agent that has only turned passes the first check
            // again next frame.
            a->placedVersion_ = a->transform()->changeVersion();
            continue;
        }
        // Moved by code since the crowd last placed it: the agent goes where the transform went.
        Replace(*a, a->transform()->position());
    }
    // Hands the buffer back, so later frames allocate only when the list outgrows it.
    agentScratch_.swap(agents);
}

// Transforms are followed before the step, or WriteBack would overwrite a move by code with the
// crowd's old position. With time stopped moves are still followed, but nothing is stepped.
void Navigation::OnPostUpdate() {
    if (agents_.empty()) return;
    FollowMovedTransforms();
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    for (const auto& m : meshes_)
        if (m->crowd() && m->crowd()->getAgentCount() > 0) m->crowd()->update(dt, nullptr);
    WriteBack(dt);
}

void Navigation::WriteBack(float dt) {
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) continue;
        // Used without a null check: an agent with a slot has a crowd, because Build takes all
        // agents out before it changes any mesh.
        const dtCrowdAgent* a = MeshOf(agent->crowdType_)->crowd()->getAgent(agent->crowdIndex_);
        if (!a->active) continue;
        Transform* t = agent->transform();
        // A standing agent leaves its transform alone, so nothing downstream sees a move.
        Vector3 position(a->npos[0], a->npos[1], a->npos[2]);
        if (position != t->position()) t->SetPosition(position);
        // The vertical part is dropped, so an agent on a slope turns without tilting.
        Vector3 flat(a->vel[0], 0.0f, a->vel[2]);
        // The limit is on the squared speed: 0.01 means 0.1 units per second. Slower agents keep
        // their facing, as the direction of so small a velocity can flip from frame to frame.
        if (agent->updateRotation() && Math::SqrMagnitude(flat) > 0.01f) {
            Quaternion goal = Math::LookRotation(flat, Math::Up());
            // Degrees per second times seconds: 120 at a step of 0.02 turns at most 2.4 degrees.
            t->SetRotation(Math::RotateTowards(t->rotation(), goal, agent->angularSpeed() * dt));
        }
        // Taken after both writes, so that the crowd's own move and turn are not followed as moves
        // by code next frame.
        agent->placedVersion_ = t->changeVersion();
        agent->placedPosition_ = t->position();
    }
}

}  // namespace Engine
