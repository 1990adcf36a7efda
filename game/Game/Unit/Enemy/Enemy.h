#pragma once
#include <memory>

#include "Application/Data/Unit/Enemy/EnemyData.h"
#include "Application/Utils/VisualsModifier.h"
#include "Game/Unit/Enemy/EnemyAnimationReceiver.h"
#include "Game/Unit/Enemy/HeroFinder.h"
#include "Game/Unit/Stats/ContactDamage.h"
#include "Game/Unit/Stats/Health.h"
#include "Game/Unit/Unit.h"
#include "Game/Unit/Vfx/BloodEmitter.h"
#include "Game/Unit/Vfx/DamageFlash.h"
#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviorTree.h"
#include "engine/core/ObjectPool.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"

namespace Game::Unit::Enemy {

/// The root of every enemy template: set-up for a kind and a level, the target search, the hit
/// reaction, the death sequence with its drops, pausing and resuming, and the reports of the damage the
/// enemy deals (which pay the villain). Movement and attacks come from its behaviour tree, which it
/// switches on and off. An enemy lives in a pool and returns itself there once its die animation has
/// hidden it.
class Enemy : public Unit {
    AQ_COMPONENT(Enemy, Unit)
    Engine::Ref<Engine::NavMeshAgent> _enemyAgent;
    Engine::Ref<Engine::Collider> _trigger;   ///< off until the enemy is enabled, off again at death
    Engine::Ref<Engine::Animator> _animator;  ///< triggers "Appear", "Hit", "Die"
    Engine::Ref<Stats::Health> _health;
    Engine::Ref<Stats::ContactDamage> _contactDamage;
    Engine::Ref<Engine::GameObject> _targetedMarkSprite;  ///< shown while a rig aims at this enemy
    Engine::Ref<Engine::ParticleSystem> _targetedMarkParticleSystem;  ///< paused with the enemy
    Engine::Ref<EnemyAnimationReceiver> _enemyAnimationReceiver;
    Engine::Ref<Vfx::DamageFlash> _damageFlash;
    Engine::Ref<Vfx::BloodEmitter> _bloodEmitter;
    Engine::Ref<Engine::BehaviorTree> _behaviorTree;
    Engine::Ref<Application::Utils::VisualsModifier> _visualsModifier;
    Engine::Ref<HeroFinder> _heroFinder;
    float _heroFinderCoolDown = 1;  ///< seconds between two target searches
    AQ_FIELDS(_enemyAgent, _trigger, _animator, _health, _contactDamage, _targetedMarkSprite,
              _targetedMarkParticleSystem, _enemyAnimationReceiver, _damageFlash, _bloodEmitter,
              _behaviorTree, _visualsModifier, _heroFinder, _heroFinderCoolDown)

public:
    static constexpr float HitAnimationDuration = 0.33f;
    static constexpr int AppearAnimation = Engine::Animator::StringToHash("Appear");
    static constexpr int HitAnimation = Engine::Animator::StringToHash("Hit");
    static constexpr int DieAnimation = Engine::Animator::StringToHash("Die");

    struct OnEnemyDeadArgs {
        Game::Unit::Enemy::Enemy* Enemy = nullptr;  ///< the enemy that died
        int HeroIndex = -1;  ///< the killer: 0 the player's hero, 1 to 3 a computer hero, -1 no hero
    };
    struct OnEnemyContactDamageHitArgs {
        float DamageDone = 0;                  ///< the hit's whole damage, before the target's health
        float DamageToXpConversionFactor = 0;  ///< villain experience per point of damage at this level
        Engine::Vector3 Position{0.0f};        ///< the enemy's position at the hit
    };
    struct OnEnemyProjectileHitArgs {
        float DamageDone = 0;
        float DamageToXpConversionFactor = 0;
        Engine::Vector3 Position{0.0f};
    };

    Engine::Event<const OnEnemyContactDamageHitArgs&> OnEnemyContactDamageHit;
    Engine::Event<const OnEnemyProjectileHitArgs&> OnEnemyProjectileHit;
    /// During the death sequence, before the drops.
    Engine::Event<const OnEnemyDeadArgs&> OnEnemyDead;

    /// The pool that owns this enemy (set by the manager that creates it).
    std::weak_ptr<Engine::ObjectPool<Enemy>> Pool;

    /// Enabled (the appear animation has ended) and not dead. Callers that only mean "not dead" ask
    /// the health.
    bool IsAlive() const override;
    /// Sets the enemy up for a kind and a level index; it stays hidden and not enabled until the caller
    /// has placed and activated it and called Appear. Every later use sets it up again, and each use
    /// carries exactly one of each handler.
    virtual void Initialize(std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> enemyData,
                            int level);
    /// Rescales a living enemy to another level, keeping its fraction of health.
    virtual void UpdateEnemyLevel(int level);
    virtual void Health_OnDead(const Stats::Health::OnDeadEventArgs& args);
    /// Pause / resume.
    virtual void DisableActions();
    virtual void EnableActions();

    /// A jump the agent accepts: agent off, moved, agent on.
    void UpdatePositionInNavmesh(const Engine::Vector3& position);
    void SetTarget();
    void Appear();
    void EnableEnemy();
    void ReleaseBackToPool();
    void EnableTargetMark();
    void DisableTargetMark();
    float MaxSpeed() const;
    Engine::Transform* TargetTransform() const { return _target.Get(); }
    bool IsFacingLeft() const;
    /// Slides the enemy away from a hit: velocity := −direction × force, only while it is alive, active
    /// and its agent is on.
    void PushBack(const Engine::Vector3& direction, float force);

    void Health_OnDamaged(const Stats::Health::OnDamagedEventArgs& args);
    void OnContactDamageHitAction(float damageDone);
    void OnAppeared();
    void OnHidden();

    void Update() override;

    // Read by tests, the sandbox and the behaviour-tree tasks.
    Stats::Health* health() const { return _health.Get(); }
    Stats::ContactDamage* contactDamage() const { return _contactDamage.Get(); }
    Engine::NavMeshAgent* agent() const { return _enemyAgent.Get(); }
    Engine::Animator* animator() const { return _animator.Get(); }
    Engine::Collider* triggerCollider() const { return _trigger.Get(); }
    Engine::BehaviorTree* behaviorTree() const { return _behaviorTree.Get(); }
    HeroFinder* heroFinder() const { return _heroFinder.Get(); }
    Engine::GameObject* targetedMark() const { return _targetedMarkSprite.Get(); }
    const std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData>& enemyData() const {
        return _enemyData;
    }
    int Level() const { return _level; }
    bool IsEnemyEnabled() const { return _isEnabled; }
    float HitAnimationTimeout() const { return _hitAnimationTimeout; }
    float CurrentDamageMultiplier() const { return _currentDamageMultiplier; }
    float CurrentHealthMultiplier() const { return _currentHealthMultiplier; }

protected:
    /// Villain experience per point of damage at the current level.
    float XpFactorPerHit() const;
    float _currentDamageMultiplier = 0;
    float _currentHealthMultiplier = 0;
    int _level = 0;

private:
    float MaxHpAt(int level) const;
    float ContactDamageAt(int level) const;
    void UnsubscribeCombatHandlers();

    float _currentHeroFinderTime = 0;
    float _hitAnimationTimeout = 0;
    Engine::Ref<Engine::Transform> _target;
    std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> _enemyData;
    bool _isEnabled = false;
};

}  // namespace Game::Unit::Enemy
