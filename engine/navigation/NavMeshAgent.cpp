/*
 * Holds one agent's settings and passes its movement requests to Navigation. Enabling the
 * component adds the agent there and disabling removes it. The speed, acceleration and area mask
 * setters store the value first and then call ParametersChanged with the agent, while velocity and
 * next position are fetched from Navigation on each call.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/navigation/Navigation.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Engine::NavMeshAgent)

namespace Engine {

// Negative speed and acceleration become 0, as in the setters. NaN becomes 0 too, because std::max
// returns its first argument when the comparison is false.
NavMeshAgent::NavMeshAgent(const NavMeshAgentDef& def)
    : _agentTypeID(def.agentTypeID),
      _speed(std::max(0.0f, def.speed)),
      _acceleration(std::max(0.0f, def.acceleration)),
      _angularSpeed(def.angularSpeed),
      _updateRotation(def.updateRotation),
      _areaMask(def.areaMask) {}

void NavMeshAgent::OnEnable() {
    Navigation::Current().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    Navigation::Current().RemoveAgent(*this);
}

// A disabled or inactive agent gets false without Navigation being asked.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    return isActiveAndEnabled() && Navigation::Current().SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
    return hasDestination_ ? destination_ : transform()->position();
}

void NavMeshAgent::ResetPath() {
    Navigation::Current().ResetPath(*this);
}

void NavMeshAgent::SetSpeed(float value) {
    // NaN and infinity are ignored and the old speed stays, whereas a negative value is stored as
    // 0.
    if (!std::isfinite(value)) return;
    _speed = std::max(0.0f, value);
    Navigation::Current().ParametersChanged(*this);
}

void NavMeshAgent::SetAcceleration(float value) {
    if (!std::isfinite(value)) return;
    _acceleration = std::max(0.0f, value);
    Navigation::Current().ParametersChanged(*this);
}

Vector3 NavMeshAgent::velocity() const {
    return Navigation::Current().Velocity(*this);
}

void NavMeshAgent::SetVelocity(const Vector3& value) {
    Navigation::Current().SetVelocity(*this, value);
}

bool NavMeshAgent::isOnNavMesh() const {
    return isActiveAndEnabled() && Navigation::Current().IsOnMesh(*this);
}

Vector3 NavMeshAgent::nextPosition() const {
    return Navigation::Current().Position(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    return Navigation::Current().Warp(*this, position);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    // Cleared before the mesh check, so an agent off the mesh returns false with no corners left
    // over from an earlier query.
    path.ClearCorners();
    if (!isOnNavMesh()) return false;
    return Navigation::Current().CalculatePath(nextPosition(), target,
                                               NavMeshQueryFilter{_agentTypeID, _areaMask}, path);
}

void NavMeshAgent::SetAgentTypeID(int id) {
    if (id == _agentTypeID) return;
    // The field is not written here, so during the call the agent still carries its old type while
    // the new one arrives as the argument.
    Navigation::Current().ChangeAgentType(*this, id);
}

void NavMeshAgent::SetAreaMask(int mask) {
    _areaMask = mask;
    Navigation::Current().ParametersChanged(*this);
}

float NavMeshAgent::radius() const {
    const NavAgentTypeSettings* t = Navigation::Current().settings().AgentType(_agentTypeID);
    // An agent type with no entry in the settings falls back to a radius of 0.5, and height()
    // likewise to 2.
    return t ? t->radius : 0.5f;
}

float NavMeshAgent::height() const {
    const NavAgentTypeSettings* t = Navigation::Current().settings().AgentType(_agentTypeID);
    return t ? t->height : 2.0f;
}

}  // namespace Engine
