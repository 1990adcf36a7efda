/*
 * A single level ray settles visibility: whatever collider it meets first must carry an Enemy
 * component.
 */
#include "Game/Unit/AI/EnemyFinderUtils.h"

#include "Game/Unit/Enemy/Enemy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Game::Unit::AI {

bool EnemyFinderUtils::IsEnemyVisibleFromPosition(const Engine::Vector3& playerPosition,
                                                  const Engine::Vector3& enemyPosition,
                                                  Engine::LayerMask layers) {
    Engine::Vector3 flat = enemyPosition - playerPosition;
    // Without the height difference the ray runs level: from (0,1,0) to (3,5,4) it points along
    // (0.6,0,0.8) for 5 units.
    flat.y = 0;
    const float distance = Engine::Math::Magnitude(flat);
    // The nearest hit decides, whatever order a multi-hit query would report them in.
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(playerPosition, Engine::Math::Normalized(flat), hit, distance, layers))
        return false;
    // Another enemy standing in front also gives true.
    return hit.collider && hit.collider->gameObject()->GetComponent<Enemy::Enemy>() != nullptr;
}

}  // namespace Game::Unit::AI
