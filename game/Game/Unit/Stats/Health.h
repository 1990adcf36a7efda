#pragma once
#include "Game/Unit/Stats/IDamageable.h"
#include "Game/Unit/Stats/IHealable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Stats {

/// Hit points of a hero or an enemy: the one way a unit takes damage or is healed. It applies the flat
/// damage reduction, the dodge roll and the invulnerability window, and reports what happened.
class Health : public Engine::Behaviour, public IDamageable, public IHealable {
    AQ_COMPONENT(Health, Engine::Behaviour)
    /// Seconds after a non-lethal hit during which further hits are refused; 0 or less: none.
    float _invulnerabilityTime = 0;
    AQ_FIELDS(_invulnerabilityTime)

public:
    struct OnDamagedEventArgs {
        Engine::GameObject* Target = nullptr;  ///< the object of the health
        float DamageAmount = 0;                ///< dealt: after the reduction, 0 on a dodge
        float CurrentHp = 0;                   ///< after the hit
        bool IsCritical = false;
        Engine::Vector3 Origin{0.0f};  ///< where the hit came from
        float PushBackForce = 0;
        bool ComesFromPlayer = false;
    };
    struct OnDeadEventArgs {
        Engine::GameObject* Target = nullptr;
        float DamageAmount = 0;  ///< dealt by the lethal hit
        bool IsCritical = false;
        Engine::Vector3 Origin{0.0f};
        int DamagerIndex = -1;  ///< hero index of the killer; -1 when no hero dealt it
        bool ComesFromPlayer = false;
    };
    struct OnHealedEventArgs {
        Engine::GameObject* Target = nullptr;
        float HealAmount = 0;  ///< as asked for, not as added
        float CurrentHp = 0;   ///< after capping
    };

    /// A non-lethal hit landed (a dodged one too).
    Engine::Event<const OnDamagedEventArgs&> OnDamaged;
    /// The lethal hit landed.
    Engine::Event<const OnDeadEventArgs&> OnDead;
    Engine::Event<const OnHealedEventArgs&> OnHealed;

    /// Full health, alive and hittable; also on every reuse of a pooled unit.
    void Initialize(float baseHp, float damageReduction, float dodgeChance);
    void SetDamageReductionForTutorial(float damageReduction) { _damageReduction = damageReduction; }
    /// A new maximum keeping the fraction of health left.
    void LevelUp(float newMaxHp);

    bool Damage(float amount, const Engine::Vector3& origin, bool isCritical, bool ignoresDefense,
                int damagerIndex, float pushBackForce, bool comesFromPlayer) override;
    void Heal(float amount) override;

    bool IsAlive() const { return _isAlive; }
    bool CanBeDamaged() const { return _canBeDamaged; }
    float CurrentHp() const { return _currentHp; }
    float MaxHp() const { return _maxHp; }
    float DamageReduction() const { return _damageReduction; }
    float DodgeChance() const { return _dodgeChance; }
    float InvulnerabilityTime() const { return _invulnerabilityTime; }
    void SetInvulnerabilityTime(float seconds) { _invulnerabilityTime = seconds; }

private:
    Engine::Routine InvulnerabilityWindow();

    float _currentHp = 0;
    float _damageReduction = 0;
    float _maxHp = 0;
    bool _isAlive = false;
    bool _canBeDamaged = false;
    float _dodgeChance = 0;
    Engine::RoutineHandle _window;
};

}  // namespace Game::Unit::Stats
