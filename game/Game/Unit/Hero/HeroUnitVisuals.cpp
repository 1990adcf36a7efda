/*
 * Drives the hero's animator triggers, turns its model towards the movement input and leaves puffs
 * behind it while it runs. Update does the turning and the puff timing, and only between
 * Initialize or ResumeVisuals and the next PauseVisuals. Puffs are borrowed from the shared
 * particle pool and go back to it when their finished event arrives.
 */
#include "Game/Unit/Hero/HeroUnitVisuals.h"

#include "Game/Vfx/RunParticleManager.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::HeroUnitVisuals)

namespace Game::Unit::Hero {

using Game::Vfx::Particle;
using Game::Vfx::RunParticleManager;

void HeroUnitVisuals::Initialize() {
    UnitVisuals::Initialize();
    RestartAnimation();
    _isEnabled = true;
}

void HeroUnitVisuals::PauseVisuals() {
    UnitVisuals::PauseVisuals();
    _isEnabled = false;
}

void HeroUnitVisuals::ResumeVisuals() {
    UnitVisuals::ResumeVisuals();
    _isEnabled = true;
}

void HeroUnitVisuals::DieAnimation() {
    // Clears a charge request still waiting in the animator, so that it can't interrupt the die
    // animation.
    if (auto* a = animator()) a->ResetTrigger(Charge);
    UnitVisuals::DieAnimation();
}

void HeroUnitVisuals::LevelUpAnimation() {
    if (auto* a = animator()) a->SetTrigger(LevelUp);
}

void HeroUnitVisuals::ShootAnimation() {
    if (auto* a = animator()) a->SetTrigger(Shoot);
}

void HeroUnitVisuals::ChargeAnimation() {
    if (auto* a = animator()) a->SetTrigger(Charge);
}

void HeroUnitVisuals::LookAtMoveDirection() {
    Input::InputSystem* input = _inputSystem.Get();
    Engine::Transform* model = _visuals.Get();
    if (!input || !model) return;
    Engine::Vector2 v = input->InputVector();
    const float length = glm::length(v);
    // Without input there is no direction: the model keeps its facing, and the division below
    // never sees a zero length.
    if (length <= 1e-5f) return;
    v /= length;
    // Only the yaw is kept, shifted by a quarter turn to suit the model: a look yaw of 90 turns it
    // to 0.
    const float yaw = Engine::Math::EulerAngles(Engine::Math::LookRotation({v.x, 0, v.y})).y - 90.0f;
    const Engine::Quaternion target = Engine::Math::Euler(0, yaw, 0);
    // Covers a share of the remaining angle each frame, so the turn is quick at first and eases
    // out.
    model->SetRotation(Engine::Math::Slerp(model->rotation(), target, Engine::Time::deltaTime() * TurnSpeed));
}

void HeroUnitVisuals::Update() {
    if (!_isEnabled) return;
    if (!IsRunning()) {
        // Keeping the timer full while the hero stands makes the first running frame release a
        // puff at once.
        _currentRunParticlesCooldownTime = _runParticlesCooldown;
        return;
    }
    LookAtMoveDirection();
    _currentRunParticlesCooldownTime += Engine::Time::deltaTime();
    if (_currentRunParticlesCooldownTime >= _runParticlesCooldown) {
        // Reset to zero, not reduced by the cooldown, so time beyond it is dropped and a long
        // frame yields one puff.
        _currentRunParticlesCooldownTime = 0;
        SpawnRunParticle();
    }
}

void HeroUnitVisuals::SpawnRunParticle() {
    RunParticleManager* manager = RunParticleManager::Instance();
    if (!manager) return;
    Particle* puff = manager->RunParticlePool().Get();
    if (!puff) return;
    // Subscribed anew for each borrowed puff; the handler below removes itself, so a reused puff
    // doesn't call it twice.
    puff->OnParticleSystemFinished.Add(this, &HeroUnitVisuals::RunParticle_OnParticleSystemFinished);
    Engine::Transform* spawn = _runParticlesSpawnPoint.Get();
    puff->transform()->SetPosition(spawn ? spawn->position() : transform()->position());
    puff->Initialize();
    puff->gameObject()->SetActive(true);
}

void HeroUnitVisuals::RunParticle_OnParticleSystemFinished(
    const Particle::OnParticleSystemFinishedEventArgs& args) {
    // Unsubscribe before the release: once back in the pool, the puff may be handed to another
    // hero.
    args.Particle->OnParticleSystemFinished.Remove(this,
                                                   &HeroUnitVisuals::RunParticle_OnParticleSystemFinished);
    if (RunParticleManager* manager = RunParticleManager::Instance())
        manager->ReleaseBackToPool(args.Particle);
}

}  // namespace Game::Unit::Hero
