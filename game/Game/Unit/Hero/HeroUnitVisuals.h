#pragma once
#include "Game/Unit/Hero/Input/InputSystem.h"
#include "Game/Unit/UnitVisuals.h"
#include "Game/Vfx/Particle.h"

namespace Game::Unit::Hero {

/// A hero's animation: it also turns the model toward the input direction while the hero runs and
/// leaves a dust puff from the run-dust pool at a fixed interval (the first frame of every run makes
/// one at once).
class HeroUnitVisuals : public UnitVisuals {
    AQ_COMPONENT(HeroUnitVisuals, UnitVisuals)
    Engine::Ref<Input::InputSystem> _inputSystem;  ///< source of the direction
    Engine::Ref<Engine::Transform> _visuals;       ///< the model that is turned
    float _runParticlesCooldown = 0.25f;           ///< seconds between two puffs while running
    Engine::Ref<Engine::Transform> _runParticlesSpawnPoint;
    AQ_FIELDS(_inputSystem, _visuals, _runParticlesCooldown, _runParticlesSpawnPoint)

public:
    static constexpr int LevelUp = Engine::Animator::StringToHash("LevelUp");
    static constexpr int Shoot = Engine::Animator::StringToHash("Shoot");
    static constexpr int Charge = Engine::Animator::StringToHash("Charge");
    /// Turning rate: the model closes frame time × this fraction of the way each frame.
    static constexpr float TurnSpeed = 15.0f;

    void Initialize() override;
    void PauseVisuals() override;
    void ResumeVisuals() override;
    void DieAnimation() override;

    void LevelUpAnimation();
    void ShootAnimation();
    void ChargeAnimation();
    void LookAtMoveDirection();

    void Update() override;

    bool IsEnabled() const { return _isEnabled; }

private:
    void SpawnRunParticle();
    void RunParticle_OnParticleSystemFinished(
        const Game::Vfx::Particle::OnParticleSystemFinishedEventArgs& args);

    float _currentRunParticlesCooldownTime = 0;
    bool _isEnabled = false;
};

}  // namespace Game::Unit::Hero
