/*
 * Puts a static interface in front of one physics world owned by the running subsystem. The
 * constructor loads the settings, builds the world and publishes itself; after that the static
 * calls reach the world through Current, which throws when there is no instance. Queries and layer
 * or gravity changes are handed on with little work of their own, and each fixed step advances the
 * world by the fixed time step.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

// After the asset database (0), before navigation, which builds from the colliders.
static SubsystemRegistrar<Physics> registrar(FrameOrder::Physics);

Physics::Physics(Runtime& runtime) {
    PhysicsSettings settings = PhysicsSettings::Load(runtime);
    world_ = std::make_unique<PhysicsWorld>(settings);
    // Published last, so a failure while loading settings or building the world leaves no pointer
    // to an unfinished object.
    current_ = this;
}

Physics::~Physics() {
    world_.reset();
    // Cleared only if it still points here, so destroying an older instance does not unset a newer
    // one.
    if (current_ == this) current_ = nullptr;
}

Physics& Physics::Current() {
    if (!current_) throw std::logic_error("Engine::Physics used without a running Engine::Runtime");
    return *current_;
}

size_t Physics::colliderCount() const {
    return world_->colliderCount();
}

void Physics::OnFixedStep() {
    world_->Step(Time::fixedDeltaTime());
}

LayerMask Physics::DefaultRaycastLayers() {
    // Inverting the mask of a single layer leaves the others set.
    return ~LayerMask::Of(Layers::NameToLayer("Ignore Raycast"));
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
    return Current().world_->Raycast(origin, direction, maxDistance, mask, triggers, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    RaycastHit hit;
    // For callers that need only a yes or no; the hit details are dropped.
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, LayerMask mask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    Current().world_->RaycastAll(origin, direction, maxDistance, mask, triggers, out);
    return out;
}

void Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& out,
                         float maxDistance, LayerMask mask, QueryTriggers triggers) {
    Current().world_->RaycastAll(origin, direction, maxDistance, mask, triggers, out);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggers triggers) {
    return Current().world_->SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    return Current().world_->OverlapSphere(center, radius, mask, triggers);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // The settings store which layers meet, while this interface speaks of ignoring, so both the
    // getter and the setter negate.
    return !Current().world_->settings().LayersMeet(layerA, layerB);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Current().world_->SetLayersMeet(layerA, layerB, !ignore);
}

Vector3 Physics::gravity() {
    return Current().world_->settings().gravity;
}

void Physics::SetGravity(const Vector3& value) {
    // A vector that fails the finite check is dropped silently and the previous gravity stays.
    if (Math::IsFinite(value)) Current().world_->settings().gravity = value;
}

void Physics::SyncTransforms() {
    Current().world_->Sync();
}

void Physics::SetClosedFormSweeps(bool on) {
    Current().world_->SetClosedFormSweeps(on);
}

void Physics::AppendDebugLines(DebugLines& out) {
    Current().world_->AppendDebugLines(out);
}

std::vector<Collider*> Physics::Colliders() {
    std::vector<const ColliderProxy*> proxies;
    for (const auto& p : Current().world_->proxies()) proxies.push_back(p.get());
    // Sorting by serial makes the result independent of how the world arranges its proxies. The
    // returned pointers are not owned by the caller.
    std::sort(proxies.begin(), proxies.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    std::vector<Collider*> out;
    out.reserve(proxies.size());
    for (auto* p : proxies) out.push_back(p->collider);
    return out;
}

}  // namespace Engine
