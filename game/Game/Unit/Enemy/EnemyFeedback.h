#pragma once
#include "engine/core/Math.h"

namespace Game::Unit::Enemy {

/// What players see and hear of an enemy's life: the floating damage texts and the enemy sounds. Each
/// call does nothing while the scene has no manager for it (a test bed).
class EnemyFeedback {
public:
    static void ShowDamageText(const Engine::Vector3& position, float damage, bool isCritical);
    static void PlayEnemySpawnSound();
    static void PlayEnemyShootSound();
    static void PlayEnemyDamagedSound();
    static void PlayEnemyDeadSound();
};

}  // namespace Game::Unit::Enemy
