#include "Game/Unit/EnemyFinder.h"

#include "Application/Utils/SceneService.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "Game/Unit/IEnemyRoster.h"
#include "engine/core/Cast.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::EnemyFinder)

namespace Game::Unit {

namespace {
// A ray that starts inside a collider never meets it, so an enemy pressed into the hero would hide from
// the search that is meant to find it first.
bool Encloses(const Enemy::Enemy& enemy, const Engine::Vector3& point) {
    for (const auto& component : enemy.gameObject()->components())
        if (const auto* collider = Engine::FastCast<Engine::Collider>(component.get());
            collider && collider->isRegistered() && collider->worldShape().Contains(point))
            return true;
    return false;
}
}  // namespace

Unit* EnemyFinder::FindUnit(const Unit* excludedUnit) {
    auto* roster = Application::Utils::SceneService<IEnemyRoster>::Get();
    if (!roster) return nullptr;
    // Borrowed, so that hundreds of arrows' finders share one buffer grown once to the most enemies.
    std::vector<Enemy::Enemy*> enemies;
    enemies.swap(enemies_);
    roster->GetAllEnemies(enemies);
    const float radius = TargetDetectionDistance();
    const Engine::Vector3 from = transform()->position();
    float best = radius;
    Unit* result = nullptr;
    for (Enemy::Enemy* enemy : enemies) {
        if (enemy == excludedUnit || !enemy->IsAlive()) continue;
        Engine::Vector3 to = enemy->transform()->position();
        float d = Engine::Math::Distance(from, to);
        if (!(d < best)) continue;
        if (Encloses(*enemy, from)) {
            result = enemy;
            best = d;
            continue;
        }
        Engine::Vector3 flat = to - from;
        flat.y = 0;
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(from, Engine::Math::Normalized(flat), hit, radius + 1,
                                      _enemiesSearchLayer))
            continue;
        // Only a hit on the enemy's own object counts: a wall, another enemy or a child collider hides it.
        if (hit.collider->gameObject()->GetComponent<Enemy::Enemy>() != enemy) continue;
        result = enemy;
        best = d;
    }
    enemies.clear();
    enemies_.swap(enemies);
    return result;
}

}  // namespace Game::Unit
