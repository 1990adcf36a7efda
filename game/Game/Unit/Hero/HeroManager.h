#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Application/Data/Unit/Hero/Profiles/NpcProfile.h"
#include "Game/Unit/Hero/Hero.h"
#include "Game/Unit/IHeroRoster.h"

namespace Game::Unit::Hero {

/// The arena's roster of heroes (index = hero index, 0 the player's hero). It names the heroes, deals
/// each computer hero a distinct difficulty profile, initialises them, deals their initial random
/// skills and activates them; then it answers roster queries and switches all heroes on and off.
class HeroManager : public Engine::Behaviour, public IHeroRoster {
    AQ_COMPONENT(HeroManager, Engine::Behaviour)
    int _initialSkillAmount = 1;  ///< random skills every hero starts with, before its Glory talent
    std::shared_ptr<const Application::Data::Unit::Hero::Profiles::NpcProfile> _easyProfile;
    std::shared_ptr<const Application::Data::Unit::Hero::Profiles::NpcProfile> _mediumProfile;
    std::shared_ptr<const Application::Data::Unit::Hero::Profiles::NpcProfile> _hardProfile;
    AQ_FIELDS(_initialSkillAmount, _easyProfile, _mediumProfile, _hardProfile)

public:
    static constexpr int Hero1Index = 0;
    static constexpr int Hero2Index = 1;
    static constexpr int Hero3Index = 2;
    static constexpr int Hero4Index = 3;
    /// Heroes a match seats: the player's and one computer hero per difficulty profile.
    static constexpr int MaxHeroes = Hero4Index + 1;

    static HeroManager* Instance() { return instance_.Get(); }
    void Awake() override;
    void OnDestroy() override;

    /// Builds the roster from the heroes the placeholder manager spawned (inactive, computer heroes in
    /// spawn order). The caller's list is read, not kept. Computer heroes past the three profiles are
    /// left out, inactive, with a warning.
    void Initialize(Hero* playerHeroInstance, const std::vector<Hero*>& npcHeroInstances, bool isTutorial);

    /// The hero at that index; nullptr outside the roster.
    Hero* GetHero(int heroIndex) const;
    int NumberOfHeroes() const override { return int(_heroInstances.size()); }
    Unit* HeroUnit(int heroIndex) const override { return GetHero(heroIndex); }
    /// The roster in hero-index order (entries read as nullptr once a hero is destroyed).
    const std::vector<Engine::Ref<Hero>>& Heroes() const { return _heroInstances; }
    Hero* PlayerHero() const { return _playerHeroInstance.Get(); }

    /// Every hero's actions on (match start) / off (match end), in roster order.
    void EnableHeroes();
    void DisableHeroes();

    static const std::array<const char*, 20>& PlayerNames();

private:
    Engine::Ref<Hero> _playerHeroInstance;
    std::vector<Engine::Ref<Hero>> _heroInstances;
    static inline Engine::Ref<HeroManager> instance_;
};

}  // namespace Game::Unit::Hero
