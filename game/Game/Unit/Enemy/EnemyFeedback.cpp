/*
 * Forwards an enemy's damage numbers and sounds to the text and sound managers. The functions keep
 * no state: each looks its manager up again on every call and drops the request if there is none.
 */
#include "Game/Unit/Enemy/EnemyFeedback.h"

#include "Application/Sound/SoundManager.h"
#include "UI/TextParticles/DamageTextManager.h"

namespace Game::Unit::Enemy {

namespace {
// Null while no sound manager exists, so each caller below tests the result.
Application::Sound::SoundManager* Sounds() {
    return Application::Sound::SoundManager::Instance().Get();
}
}  // namespace

void EnemyFeedback::ShowDamageText(const Engine::Vector3& position, float damage, bool isCritical) {
    if (auto* texts = UI::TextParticles::DamageTextManager::Instance())
        texts->ShowDamageText(position, damage, isCritical);
}

void EnemyFeedback::PlayEnemySpawnSound() {
    if (auto* s = Sounds()) s->PlayEnemySpawnSound();
}

void EnemyFeedback::PlayEnemyShootSound() {
    if (auto* s = Sounds()) s->PlayEnemyShootSound();
}

void EnemyFeedback::PlayEnemyDamagedSound() {
    if (auto* s = Sounds()) s->PlayEnemyDamagedSound();
}

void EnemyFeedback::PlayEnemyDeadSound() {
    if (auto* s = Sounds()) s->PlayEnemyDeadSound();
}

}  // namespace Game::Unit::Enemy
