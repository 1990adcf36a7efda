#pragma once
#include "Game/Unit/Hero/Input/Movement.h"
#include "Game/Unit/Projectile/ProjectileShooter.h"

namespace Game::Unit::Projectile {

/// A shooter that fires by itself whenever its unit stands still, a cooldown has passed and the rig
/// holds a target.
class AutoShootProjectileShooter : public ProjectileShooter {
    AQ_COMPONENT(AutoShootProjectileShooter, ProjectileShooter)
    Engine::Ref<Hero::Input::Movement> _movement;  ///< the unit's movement
    AQ_FIELDS(_movement)

public:
    void Initialize(float damage, float cooldown, float speed, float detectionDistance,
                    std::shared_ptr<const Application::Data::Unit::ProjectileData> projectileData) override;
    void Update() override;

    float CurrentCooldownTime() const { return _currentCooldownTime; }

protected:
    /// Ready at once: the first volley goes off as soon as the conditions hold.
    void ResetCooldownToReady();

private:
    float _currentCooldownTime = 0;
};

}  // namespace Game::Unit::Projectile
