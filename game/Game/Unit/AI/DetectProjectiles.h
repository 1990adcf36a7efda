#pragma once
#include <vector>

#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Game::Unit::Projectile {
class EnemyProjectile;
}

namespace Game::Unit::AI {

/// Reacts to enemy shots close by (3-D distance below `_projectileDetectionDistance`), in a run with
/// the chance `_evadeChance` (drawn when the run starts; otherwise Failure for the whole run). With
/// shots close, Success: when a shot's path (`_projectileTrajectoryDistance` along its facing) meets
/// the hero (`_heroLayer`), `_targetPosition` becomes a safe point, a random point
/// `_minSafePositionDistance` to `_maxSafePositionDistance` away on the area `_walkableNavMeshLayer`,
/// drawn again (up to `_maxFindSafePositionAttempts` times) while it still lies on that path; with no
/// shot heading for the hero, or no safe point found, the hero's own position (it stands and fires
/// back). Failure with no shot close.
class DetectProjectiles : public Engine::Conditional {
    AQ_TASK(DetectProjectiles, Engine::Conditional)
    Engine::Shared<Engine::Vector3> _targetPosition;
    Engine::LayerMask _heroLayer = Engine::LayerMask::Everything();
    Engine::LayerMask _fakeHeroLayer;  ///< kept for the tree files; the path test is geometric
    float _projectileDetectionDistance = 4;
    float _evadeChance = 1;  ///< 0..1
    float _projectileTrajectoryDistance = 6;
    float _minSafePositionDistance = 2;
    float _maxSafePositionDistance = 4;
    int _maxFindSafePositionAttempts = 4;
    int _walkableNavMeshLayer = 0;
    AQ_FIELDS(_targetPosition, _heroLayer, _fakeHeroLayer, _projectileDetectionDistance, _evadeChance,
              _projectileTrajectoryDistance, _minSafePositionDistance, _maxSafePositionDistance,
              _maxFindSafePositionAttempts, _walkableNavMeshLayer)

public:
    /// How near a shot's path a point must be to be in it: a hero's body and a shot's.
    static constexpr float PathHalfWidth = 1.0f;

    void OnAwake() override;
    void OnStart() override;
    Engine::TaskStatus OnUpdate() override;

    const std::vector<Projectile::EnemyProjectile*>& CloseProjectiles() const { return _projectiles; }
    bool ForcedExit() const { return _forceExit; }

private:
    void FindSafePosition(const Engine::Vector3& here);
    bool DrawCandidate(const Engine::Vector3& here, Engine::Vector3& candidate) const;

    std::vector<Projectile::EnemyProjectile*> _projectiles;
    bool _forceExit = false;
    Engine::Ref<Engine::NavMeshAgent> _agent;
};

}  // namespace Game::Unit::AI
