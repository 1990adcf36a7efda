#pragma once
#include "Game/Unit/AI/SharedNavMeshAgent.h"
#include "Game/Unit/Projectile/ProjectileShooter.h"
#include "engine/behaviour/Task.h"

namespace Game::Unit::AI {

/// Stands for one shooter cooldown with the shared agent off, then fires one volley. A tree asset
/// cannot name its owner's components, so the shooter is the first one on the tree's object and an
/// unbound or empty `_enemyAgent` is filled with the object's own agent.
class StayAndShoot : public Engine::Action {
    AQ_TASK(StayAndShoot, Engine::Action)
    SharedNavMeshAgent _enemyAgent;
    AQ_FIELDS(_enemyAgent)

public:
    void OnAwake() override;
    void OnStart() override;
    Engine::TaskStatus OnUpdate() override;

    /// One tick of standing and firing, shared with the enemies' task of the same name: Success at once
    /// without a shooter; otherwise the agent off and `stepTime` counting, Running up to the shooter's
    /// cooldown, then the agent on at speed 0, one volley and Success.
    static Engine::TaskStatus StandAndFire(Projectile::ProjectileShooter* shooter,
                                           Engine::NavMeshAgent* agent, float& stepTime);

private:
    Engine::Ref<Projectile::ProjectileShooter> _projectileShooter;
    float _stepTime = 0;
};

}  // namespace Game::Unit::AI
