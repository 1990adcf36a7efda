#pragma once
#include <memory>

#include "Application/Data/Unit/Hero/HeroData.h"
#include "Game/Unit/Projectile/HeroProjectileShooter.h"
#include "Game/Unit/Stats/Health.h"
#include "Game/Unit/Unit.h"
#include "Sandbox/HealthBarLink.h"

namespace Sandbox {

/// The combat test bed's hero: it stands, shoots the nearest enemy in sight with the hero shooter and
/// takes the enemies' hits; when it dies it stands up again after a while.
class StandInHero : public Game::Unit::Unit {
    AQ_COMPONENT(StandInHero, Game::Unit::Unit)
    std::shared_ptr<const Application::Data::Unit::Hero::HeroData> _heroData;
    Engine::Ref<Game::Unit::Stats::Health> _health;
    Engine::Ref<Game::Unit::Projectile::HeroProjectileShooter> _shooter;
    Engine::Ref<HealthBarLink> _hpBar;
    int _heroIndex = 0;
    float _reviveTime = 3;  ///< seconds from death to standing up again
    AQ_FIELDS(_heroData, _health, _shooter, _hpBar, _heroIndex, _reviveTime)

public:
    bool IsAlive() const override;
    void Start() override;
    void OnDestroy() override;
    /// Full health, bar shown, shooter set up from the hero data.
    void SetUp();

    Game::Unit::Projectile::HeroProjectileShooter* shooter() const { return _shooter.Get(); }
    Game::Unit::Stats::Health* health() const { return _health.Get(); }

private:
    void OnDamaged(const Game::Unit::Stats::Health::OnDamagedEventArgs& args);
    void OnDead(const Game::Unit::Stats::Health::OnDeadEventArgs& args);
    Engine::Routine StandUpLater();
};

}  // namespace Sandbox
