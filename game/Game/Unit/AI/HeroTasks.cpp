/*
 * Supplies the hero tasks with component lookups on their own object, distances in x and z, enemy
 * searches and random directions. The search for a point of sight draws candidates around the
 * agent and tests each with EnemyFinderUtils. Two helpers keep their vectors static to reuse the
 * memory, so they must not be run from several threads at once.
 */
#include "Game/Unit/AI/HeroTasks.h"

#include "Application/Utils/NavmeshPointSpawner.h"
#include "Application/Utils/SceneService.h"
#include "Game/Unit/AI/EnemyFinderUtils.h"
#include "Game/Unit/AI/FindableEnemy.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "Game/Unit/IEnemyRoster.h"
#include "engine/core/Random.h"

namespace Game::Unit::AI::HeroTasks {

Hero::Input::NpcInputMovement* Movement(const Engine::Task& task) {
    return task.GetComponent<Hero::Input::NpcInputMovement>();
}

Hero::Hero* OwnHero(const Engine::Task& task) {
    return task.GetComponent<Hero::Hero>();
}

float FlatDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Each call refills the same vector, so a caller must not call it again while looping over the
// result, nor keep the reference for later. Without a roster the list is empty.
const std::vector<Enemy::Enemy*>& EnemiesInPlay() {
    static std::vector<Enemy::Enemy*> enemies;
    enemies.clear();
    if (auto* roster = Application::Utils::SceneService<IEnemyRoster>::Get()) roster->GetAllEnemies(enemies);
    return enemies;
}

FindableEnemy* NearestFindableEnemy(const Engine::Vector3& from, float range) {
    FindableEnemy* nearest = nullptr;
    // The range itself is excluded, and of two equally near enemies the earlier in the list wins.
    float best = range;
    for (FindableEnemy* enemy : FindableEnemy::All()) {
        if (!enemy->IsAlive()) continue;
        const float d = FlatDistance(from, enemy->transform()->position());
        if (d < best) {
            best = d;
            nearest = enemy;
        }
    }
    return nearest;
}

bool FindLineOfSightPoint(const Engine::NavMeshAgent* agent, const Engine::Vector3& enemyPosition,
                          float minDistance, float maxDistance, int attempts, Engine::LayerMask layers,
                          Engine::Vector3& point) {
    static std::vector<Engine::Vector3> points;
    // Drawn once per call, so all candidates share this radius.
    const float radius = Engine::Random::Range(minDistance, maxDistance);
    Application::Utils::NavmeshPointSpawner::GeneratePointsAroundAgent(agent, radius, attempts, points);
    for (const Engine::Vector3& candidate : points) {
        if (candidate == Engine::Vector3(0.0f)) continue;  // a point the search did not find
        if (EnemyFinderUtils::IsEnemyVisibleFromPosition(candidate, enemyPosition, layers)) {
            point = candidate;
            return true;
        }
    }
    // `point` is left untouched on failure.
    return false;
}

Engine::Vector2 RandomDirection() {
    const Engine::Vector2 r = Engine::Random::InsideUnitCircle();
    const float length = Engine::Math::Magnitude(r);
    // Too short a draw gives the zero vector instead of a division by almost 0; a caller's
    // candidate is then the hero's own place.
    return length > 0.00001f ? r / length : Engine::Vector2(0.0f);
}

}  // namespace Game::Unit::AI::HeroTasks
