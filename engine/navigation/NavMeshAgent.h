#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// Definition for creating an agent from code.
struct NavMeshAgentDef {
    int agentTypeID = 0;          ///< content/settings/navigation.json agent type
    float speed = 3.5f;           ///< top speed, world units per second [Limit: >= 0]
    float acceleration = 8.0f;    ///< world units per second squared [Limit: > 0]
    float angularSpeed = 120.0f;  ///< turning speed while moving, degrees per second
    bool updateRotation = true;   ///< turn the object to face where it moves
    int areaMask = -1;            ///< areas it may walk; -1 = all
};

/// Walks its object over the navigation mesh of its agent type, steering around other agents of the
/// same type. While enabled and placed it is "on the mesh"; disabling takes it off, enabling places it
/// again at its transform's position with no path. Moving the transform by code moves the agent.
class NavMeshAgent final : public Behaviour {
    AQ_COMPONENT(NavMeshAgent, Behaviour)
    int _agentTypeID = 0;          ///< content/settings/navigation.json agent type
    float _speed = 3.5f;           ///< top speed, world units per second
    float _acceleration = 8.0f;    ///< world units per second squared
    float _angularSpeed = 120.0f;  ///< degrees per second
    bool _updateRotation = true;   ///< turn the object to face where it moves
    int _areaMask = -1;            ///< areas it may walk; -1 = all
    AQ_FIELDS(_agentTypeID, _speed, _acceleration, _angularSpeed, _updateRotation, _areaMask)

public:
    NavMeshAgent() = default;
    explicit NavMeshAgent(const NavMeshAgentDef& def);

    void OnEnable() override;
    void OnDisable() override;

    /// Starts walking to the mesh point nearest `target`, also when the target is off the mesh (past
    /// its edge, above it) or cannot be reached (the agent then goes as far as it can); only while on
    /// the mesh. Returns whether a destination was set: false exactly where CalculatePath finds no path.
    bool SetDestination(const Vector3& target);
    /// The destination as placed on the mesh (the transform's position without one).
    Vector3 destination() const;
    bool hasPath() const { return hasDestination_; }
    /// Stops following the destination (the agent slows down and stands).
    void ResetPath();

    float speed() const { return _speed; }
    void SetSpeed(float value);
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float value);
    /// Current velocity, world units per second. Setting it pushes the agent at once; its steering then
    /// takes over again at its acceleration.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);

    bool isOnNavMesh() const;
    /// The agent's simulated position (its transform follows it each frame).
    Vector3 nextPosition() const;
    /// Places the agent on the mesh point nearest `position` with no path; false (nothing moves) when
    /// there is no mesh near it.
    bool Warp(const Vector3& position);
    /// A path from the agent to `target` over its mesh and areas, to the same mesh point that
    /// SetDestination walks to (partial when the target is off the mesh or out of reach); false when
    /// none can be made.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    int agentTypeID() const { return _agentTypeID; }
    /// Moves the agent to the other type's mesh and crowd, keeping its destination.
    void SetAgentTypeID(int id);
    int areaMask() const { return _areaMask; }
    void SetAreaMask(int mask);
    bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool value) { _updateRotation = value; }
    float angularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float value) { _angularSpeed = value; }
    /// Radius and height of its agent type.
    float radius() const;
    float height() const;

private:
    friend class Navigation;
    int crowdIndex_ = -1;  ///< slot in its type's crowd; -1 while off the mesh
    int crowdType_ = -1;   ///< the type whose crowd holds it
    Vector3 destination_{0.0f};
    bool hasDestination_ = false;
    uint64_t placedVersion_ = 0;    ///< transform changeVersion after the crowd last moved it
    Vector3 placedPosition_{0.0f};  ///< where the crowd last put the transform
};

}  // namespace Engine
