#pragma once
#include <vector>

#include "Game/Unit/Hero/Hero.h"
#include "Game/Unit/Hero/Input/NpcInputMovement.h"
#include "engine/behaviour/Task.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace Game::Unit::Enemy {
class Enemy;
}

namespace Game::Unit::AI {

class FindableEnemy;

/// What the computer heroes' tasks share: the hero's parts as a task reaches them through the tree's
/// object, distances, and the searches over the enemies in play.
namespace HeroTasks {

Hero::Input::NpcInputMovement* Movement(const Engine::Task& task);
Hero::Hero* OwnHero(const Engine::Task& task);
/// The distance in x and z only.
float FlatDistance(const Engine::Vector3& a, const Engine::Vector3& b);
/// The enemy roster's enemies in play (summoned, then pre-placed; dead ones included), in a buffer
/// that every search reuses.
const std::vector<Enemy::Enemy*>& EnemiesInPlay();
/// The nearest living findable enemy (in x and z) closer than `range`, keeping the earlier one of a tie.
FindableEnemy* NearestFindableEnemy(const Engine::Vector3& from, float range);
/// A point near the agent from which the enemy at `enemyPosition` is in sight: a radius drawn in [min,
/// max], that many random reachable points around the agent, tried in order (missed points skipped).
bool FindLineOfSightPoint(const Engine::NavMeshAgent* agent, const Engine::Vector3& enemyPosition,
                          float minDistance, float maxDistance, int attempts, Engine::LayerMask layers,
                          Engine::Vector3& point);
/// A uniform random direction in the plane (the zero vector for a draw at the centre).
Engine::Vector2 RandomDirection();

}  // namespace HeroTasks
}  // namespace Game::Unit::AI
