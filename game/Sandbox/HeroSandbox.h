#pragma once
#include <vector>

#include "Game/Unit/Hero/Hero.h"
#include "Game/Unit/Hero/Input/Joystick.h"
#include "engine/platform/KeyCode.h"
#include "engine/serialize/Template.h"

namespace Sandbox {

/// The hero test bed inside the combat sandbox: it seats the player's hero under the joystick and
/// three computer heroes through the hero manager (with their initial skills), starts them, puts the
/// camera on the player's hero, feeds the player's hero experience from a debug source (a trickle and
/// a key) so that it levels up, and stands a dead hero up again after a while. The computer heroes act
/// through their own behaviour trees.
class HeroSandbox : public Engine::Behaviour {
    AQ_COMPONENT(HeroSandbox, Engine::Behaviour)
    Engine::TemplateRef _playerHero;
    std::vector<Engine::TemplateRef> _npcHeroes;  ///< blue, orange, yellow
    std::vector<Engine::Vector3> _startPoints;    ///< the player's first, then one per computer hero
    Engine::Ref<Game::Unit::Hero::Input::Joystick> _joystick;
    Engine::Ref<Engine::Transform> _heroHolder;        ///< parent of the heroes
    int _debugXpAmount = 4;                            ///< experience of each trickle step
    float _debugXpInterval = 1.0f;                     ///< seconds between two steps; 0 = no trickle
    Engine::KeyCode _debugXpKey = Engine::KeyCode::X;  ///< gives the player's hero a level's worth at once
    float _reviveTime = 3.0f;                          ///< seconds from a die animation's end to standing up
    AQ_FIELDS(_playerHero, _npcHeroes, _startPoints, _joystick, _heroHolder, _debugXpAmount, _debugXpInterval,
              _debugXpKey, _reviveTime)

public:
    void Start() override;
    void Update() override;

    Game::Unit::Hero::Hero* PlayerHero() const { return _player.Get(); }
    const std::vector<Engine::Ref<Game::Unit::Hero::Hero>>& ComputerHeroes() const { return _npcs; }
    /// The debug source: `amount` experience to the player's hero now.
    void GiveXp(int amount);

private:
    Game::Unit::Hero::Hero* Create(const Engine::TemplateRef& prefab, Engine::Vector3 position,
                                   Game::Unit::Hero::HeroColor color, int startPoint);
    void Player_OnHeroLevelUp();
    void Player_OnHeroDead();
    Engine::Routine StandUpLater(Game::Unit::Hero::Hero* hero);

    Engine::Ref<Game::Unit::Hero::Hero> _player;
    std::vector<Engine::Ref<Game::Unit::Hero::Hero>> _npcs;
    std::vector<Engine::Ref<Game::Unit::Hero::Hero>> _reviving;
    float _xpTimer = 0;
};

}  // namespace Sandbox
