// The computer heroes' tasks that notice enemies and enemy shots and deal with them.
#include "Application/Utils/NavMeshUtils.h"
#include "Game/Unit/AI/DetectEnemy.h"
#include "Game/Unit/AI/DetectEnemyBehindWall.h"
#include "Game/Unit/AI/DetectMeleeEnemies.h"
#include "Game/Unit/AI/DetectProjectiles.h"
#include "Game/Unit/AI/EnemyFinderUtils.h"
#include "Game/Unit/AI/HeroTasks.h"
#include "Game/Unit/AI/KillEnemy.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "Game/Unit/Projectile/EnemyProjectile.h"
#include "Game/Unit/Stats/ContactDamage.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

AQ_REGISTER_TASK(Game::Unit::AI::DetectEnemy)
AQ_REGISTER_TASK(Game::Unit::AI::DetectEnemyBehindWall)
AQ_REGISTER_TASK(Game::Unit::AI::DetectMeleeEnemies)
AQ_REGISTER_TASK(Game::Unit::AI::DetectProjectiles)
AQ_REGISTER_TASK(Game::Unit::AI::KillEnemy)

namespace Game::Unit::AI {

using Engine::TaskStatus;
using Engine::Vector3;
using HeroTasks::FlatDistance;

// --- Enemies in sight -------------------------------------------------------------------------------

bool DetectEnemy::IsEnemyClose() {
    FindableEnemy* nearest =
        HeroTasks::NearestFindableEnemy(transform()->position(), _enemyDetectionDistance);
    if (!nearest) return false;
    _targetEnemy = Engine::Ref<FindableEnemy>(nearest);
    return true;
}

bool DetectEnemy::StandIfInSight() {
    FindableEnemy* enemy = _targetEnemy.Value().Get();
    const Vector3 here = transform()->position();
    if (!enemy ||
        !EnemyFinderUtils::IsEnemyVisibleFromPosition(here, enemy->transform()->position(), _layers))
        return false;
    _targetPosition = here;
    return true;
}

TaskStatus DetectEnemy::OnUpdate() {
    return IsEnemyClose() && StandIfInSight() ? TaskStatus::Success : TaskStatus::Failure;
}

void DetectEnemyBehindWall::OnAwake() {
    _agent = GetComponent<Engine::NavMeshAgent>();
}

TaskStatus DetectEnemyBehindWall::OnUpdate() {
    if (!IsEnemyClose()) return TaskStatus::Failure;
    if (StandIfInSight()) return TaskStatus::Success;
    Vector3 point;
    if (!HeroTasks::FindLineOfSightPoint(_agent.Get(), _targetEnemy.Value()->transform()->position(),
                                         _minLineOfSightDistance, _maxLineOfSightDistance, _maxFindAttempts,
                                         _layers, point))
        return TaskStatus::Failure;
    _targetPosition = point;
    return TaskStatus::Success;
}

// --- Out of a melee enemy's way ---------------------------------------------------------------------

void DetectMeleeEnemies::OnStart() {
    _agent = GetComponent<Engine::NavMeshAgent>();
}

TaskStatus DetectMeleeEnemies::OnUpdate() {
    const auto& enemies = HeroTasks::EnemiesInPlay();
    if (enemies.empty()) return TaskStatus::Failure;
    const Vector3 here = transform()->position();
    Enemy::Enemy* nearest = nullptr;
    float best = _enemyDetectionDistance;
    for (Enemy::Enemy* enemy : enemies) {
        if (!enemy->IsAlive() || !enemy->GetComponent<Stats::ContactDamage>()) continue;
        const float d = FlatDistance(here, enemy->transform()->position());
        if (d < best) {
            best = d;
            nearest = enemy;
        }
    }
    if (!nearest) return TaskStatus::Failure;
    const Vector3 candidate = here + nearest->transform()->forward() * EscapeDistance;
    Vector3 snapped;
    if (!Application::Utils::NavMeshUtils::SamplePosition(candidate, _agent.Get(), _walkableNavMeshLayer,
                                                          snapped))
        return TaskStatus::Failure;
    _targetPosition = Vector3(snapped.x, here.y, snapped.z);
    _targetEnemy = Engine::Ref<Engine::Transform>(nearest->transform());
    return TaskStatus::Success;
}

// --- Enemy shots ------------------------------------------------------------------------------------

void DetectProjectiles::OnAwake() {
    _projectiles.reserve(64);  // room for a barrage, so a tick's list does not grow in play
}

void DetectProjectiles::OnStart() {
    _agent = GetComponent<Engine::NavMeshAgent>();
    _projectiles.clear();
    _forceExit = _evadeChance < Engine::Random::Range(0.0f, 1.0f);
}

TaskStatus DetectProjectiles::OnUpdate() {
    if (_forceExit) return TaskStatus::Failure;
    const auto& shots = Projectile::EnemyProjectile::All();
    if (shots.empty()) return TaskStatus::Failure;
    // The shots close on this tick, each once: a shot gone or far off no longer counts.
    _projectiles.clear();
    const Vector3 here = transform()->position();
    for (Projectile::EnemyProjectile* shot : shots)
        if (!shot->IsExploding() &&
            Engine::Math::Distance(shot->transform()->position(), here) < _projectileDetectionDistance)
            _projectiles.push_back(shot);
    if (_projectiles.empty()) return TaskStatus::Failure;
    FindSafePosition(here);
    return TaskStatus::Success;
}

bool DetectProjectiles::DrawCandidate(const Vector3& here, Vector3& candidate) const {
    const Engine::Vector2 direction = HeroTasks::RandomDirection();
    const float distance = Engine::Random::Range(_minSafePositionDistance, _maxSafePositionDistance);
    Vector3 snapped;
    if (!Application::Utils::NavMeshUtils::SamplePosition(
            here + Vector3(direction.x * distance, 0, direction.y * distance), _agent.Get(),
            _walkableNavMeshLayer, snapped))
        return false;
    candidate = Vector3(snapped.x, here.y, snapped.z);
    return true;
}

namespace {
/// Whether `point` lies in the path of a shot from `from` along `direction`, `length` long, in x and z.
bool OnPath(const Vector3& point, const Vector3& from, const Vector3& direction, float length) {
    Engine::Vector2 start(from.x, from.z), along(direction.x, direction.z), p(point.x, point.z);
    const float alongLength = Engine::Math::Magnitude(along);
    if (alongLength < 1e-5f) return false;
    along /= alongLength;
    const float t = std::clamp((p - start).x * along.x + (p - start).y * along.y, 0.0f, length);
    return Engine::Math::Magnitude(p - (start + along * t)) < DetectProjectiles::PathHalfWidth;
}
}  // namespace

void DetectProjectiles::FindSafePosition(const Vector3& here) {
    // The first close shot heading for a hero decides; with none the hero stands where it is.
    Projectile::EnemyProjectile* threat = nullptr;
    for (Projectile::EnemyProjectile* shot : _projectiles) {
        Engine::Transform* t = shot->transform();
        if (Engine::Physics::Raycast(t->position(), t->forward(), _projectileTrajectoryDistance,
                                     _heroLayer)) {
            threat = shot;
            break;
        }
    }
    _targetPosition = here;
    if (!threat) return;
    const Vector3 from = threat->transform()->position(), direction = threat->transform()->forward();
    // A candidate is drawn again while it still lies in the shot's path; the first one out of it is the
    // point to run to.
    Vector3 candidate;
    for (int attempt = 0; attempt <= _maxFindSafePositionAttempts; ++attempt) {
        if (!DrawCandidate(here, candidate)) continue;
        if (!OnPath(candidate, from, direction, _projectileTrajectoryDistance)) {
            _targetPosition = candidate;
            return;
        }
    }
}

// --- Stay on one enemy ------------------------------------------------------------------------------

void KillEnemy::OnStart() {
    _timeToKill = 0;
    _enemy.Reset();
    _targetPositionFound = false;
    _hasReachedTarget = false;
    _agent = GetComponent<Engine::NavMeshAgent>();
    _movement = HeroTasks::Movement(*this);
    // The arrival handler is attached only when the hero sets off for a point of sight: attached now,
    // the arrival a standing hero reports every frame would end the first walk before it began.
    _arrival.Detach();
}

TaskStatus KillEnemy::OnUpdate() {
    const Vector3 here = transform()->position();
    if (!_enemy) {
        float best = _enemyDetectionDistance;
        for (Enemy::Enemy* enemy : HeroTasks::EnemiesInPlay()) {
            if (!enemy->IsAlive()) continue;
            const float d = Engine::Math::Distance(here, enemy->transform()->position());
            if (d < best) {
                best = d;
                _enemy = enemy;
            }
        }
        if (!_enemy) return TaskStatus::Failure;
    }
    Enemy::Enemy* enemy = _enemy.Get();
    if (!enemy || !enemy->IsAlive()) return TaskStatus::Success;
    // The whole time on this enemy counts, seen or not, so a fight that finds no line of sight ends.
    _timeToKill += Engine::Time::deltaTime();
    if (_timeToKill >= _timeToKillMax) return TaskStatus::Failure;
    const Vector3 there = enemy->transform()->position();
    if (EnemyFinderUtils::IsEnemyVisibleFromPosition(here, there, _layers)) return TaskStatus::Running;
    if (_targetPositionFound) return _hasReachedTarget ? TaskStatus::Failure : TaskStatus::Running;
    Vector3 point;
    if (HeroTasks::FindLineOfSightPoint(_agent.Get(), there, _minLineOfSightDistance, _maxLineOfSightDistance,
                                        _maxFindAttempts, _layers, point)) {
        _targetPositionFound = true;
        _hasReachedTarget = false;
        if (Hero::Input::NpcInputMovement* walker = _movement.Get()) {
            _arrival.Attach(walker);
            walker->MoveTowards(point);
        }
    }
    return TaskStatus::Running;
}

void KillEnemy::OnEnd() {
    _arrival.Detach();
}

}  // namespace Game::Unit::AI
