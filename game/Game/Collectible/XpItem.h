#pragma once
#include <memory>

#include "Game/Quest/StepType.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Hero {
class Hero;
class HeroItemHolder;
class XpLevelCounterHero;
}  // namespace Game::Unit::Hero

namespace Game::Collectible {

/// Something a hero picks up in the arena; by itself an item that only grants its experience. A hero's
/// magnet (a larger trigger around it) catches the item and pulls it in, and the item is picked up when
/// it touches the hero's body: the hero gains its experience at once, and when it counts for the
/// player's current quest step a quest icon flies to the quest panel. Dropped items jump up and fall
/// back before they can be picked up.
class XpItem : public Engine::Behaviour {
    AQ_COMPONENT(XpItem, Engine::Behaviour)
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Rigidbody> _rigidbody;  ///< gravity off while resting
    Engine::Ref<Engine::Collider> _collider;    ///< its sphere trigger
    Engine::Ref<Engine::GameObject> _idleEffect;
    Engine::Ref<Engine::GameObject> _particlesObject;  ///< the pickup burst
    Engine::Ref<Engine::Transform> _shadow;
    float _initialSpeed = 3;                 ///< pull speed at the start of a pull, units per second
    float _acceleration = 0.6f;              ///< added to the pull speed every physics step
    float _dropAnimationUpSpeed = 80;        ///< upward push of a drop, units per second squared
    float _dropAnimationDownSpeed = 30;      ///< extra downward pull of a drop's fall
    float _dropAnimationStartDeviation = 3;  ///< largest sideways push of a drop on each axis
    AQ_FIELDS(_animator, _rigidbody, _collider, _idleEffect, _particlesObject, _shadow, _initialSpeed,
              _acceleration, _dropAnimationUpSpeed, _dropAnimationDownSpeed, _dropAnimationStartDeviation)

public:
    static constexpr float FallDistanceThreshold = 0.05f;  ///< below the start height, a drop ends
    static constexpr float ShadowHeight = 0.05f;           ///< the shadow's height during a drop
    static constexpr int Hide = Engine::Animator::StringToHash("Hide");

    /// The pool that owns the item (set by the item manager; empty for keys and chests).
    std::weak_ptr<Engine::ObjectPool<XpItem>> Pool;
    /// Every pickup, with the place the item rested at.
    Engine::Event<const Engine::Vector3&> OnItemObtained;

    /// Ready to rest where it stands: pickable, not pulled, no burst.
    void Initialize();
    void SetXpAmount(int xpAmount) { _amount = xpAmount; }
    /// Starts the drop jump; the item cannot be picked up until it has landed.
    void Drop();
    /// The idle effect and the animator off / on.
    void DisableActions();
    void EnableActions();

    // The steps of a pickup.
    /// A magnet touch captures the item (and is no pickup); otherwise whether the touch picks it up.
    bool IsMagnetizableOrObtainable(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder);
    void ProcessItemObtainedByHero(Engine::Collider* collider);
    /// The remembered hero gains the item's experience (as souls for a soul).
    void GainXp();
    /// The collider is a hero's magnet that may pull the item: its hero becomes the target.
    bool HasCollisionWithMagnet(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder);

    /// Deactivates the item (its pickup particles object is switched on beneath it).
    virtual void DisableItem();
    /// The touching collider is a living hero's body with an experience counter and an item holder.
    virtual bool CanItemBeObtained(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder);
    void OnTriggerEnter(Engine::Collider* other) override;
    virtual bool CanItemBeMagnetized(Engine::Collider* collider, Unit::Hero::HeroItemHolder* holder);
    /// Sends the quest icon of a quest item.
    virtual void FlyToLayoutPosition() {}
    /// The player's current quest step counts this item.
    virtual bool IsQuestItem() const { return false; }

    void FixedUpdate() override;
    void Update() override;

    /// The hero that touched the collider: its own body's, or the hero of its magnet.
    static Unit::Hero::Hero* HeroOf(Engine::Collider* collider);
    /// That hero's item holder.
    static Unit::Hero::HeroItemHolder* HolderOf(Engine::Collider* collider);

    int Amount() const { return _amount; }
    Unit::Hero::Hero* TargetHero() const { return _targetHero.Get(); }
    bool IsDropping() const { return _isDropping; }
    const Engine::Vector3& OriginalPosition() const { return _originalPosition; }
    float MoveSpeed() const { return _moveSpeed; }
    Engine::Collider* collider() const { return _collider.Get(); }
    Engine::Rigidbody* rigidbody() const { return _rigidbody.Get(); }
    Engine::GameObject* particlesObject() const { return _particlesObject.Get(); }

protected:
    /// The holder's reaction to a pickup by its hero, after the pickup's steps.
    virtual void OnObtainedBy(Unit::Hero::HeroItemHolder& /*holder*/, Unit::Hero::Hero& /*hero*/) {}
    virtual bool GivesSoulXp() const { return false; }
    /// Deactivates the item, then returns it to its pool (coins and souls).
    void DeactivateIntoPool();
    /// The pickup particles object on, under the deactivated item.
    void ArmPickupBurst();
    /// A quest icon from the item's place, if it still counts.
    void SendQuestIcon(Quest::StepType stepType);
    void StopMovement();

private:
    void GrantXp();
    void SetTarget(Unit::Hero::Hero* hero);

    int _amount = 0;
    Engine::Ref<Unit::Hero::Hero> _targetHero;
    bool _isPulled = false;  // a target was set; it may have been destroyed since
    float _moveSpeed = 0;
    Engine::Ref<Unit::Hero::XpLevelCounterHero> _heroXp;
    Engine::Vector3 _velocity{0.0f};
    bool _isDropping = false;
    bool _canMoveUp = false;
    Engine::Vector3 _originalPosition{0.0f};
};

}  // namespace Game::Collectible
