/*
 * Drives an item through rest, drop, pull and pickup. Initialize sets the resting state; Drop
 * starts a jump that Update steers until StopMovement settles the item through Initialize again.
 * Touches enter at OnTriggerEnter: a magnet only sets the target, which FixedUpdate then chases,
 * while a hero's body runs the whole pickup and ends in the virtual DisableItem. The collider's
 * enabled flag is the shared guard: it is off during a drop and after a pickup, so a reused item
 * needs Initialize before it can be picked up again.
 */
#include "Game/Collectible/XpItem.h"

#include "Game/Quest/Vfx/QuestParticleManager.h"
#include "Game/Unit/Hero/Hero.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Collectible::XpItem)

namespace Game::Collectible {

using Unit::Hero::Hero;
using Unit::Hero::HeroItemHolder;
using Unit::Hero::MagnetCollider;

Hero* XpItem::HeroOf(Engine::Collider* collider) {
    if (!collider) return nullptr;
    if (auto* magnet = collider->gameObject()->GetComponent<MagnetCollider>()) return magnet->GetHero();
    return collider->gameObject()->GetComponent<Hero>();
}

HeroItemHolder* XpItem::HolderOf(Engine::Collider* collider) {
    if (!collider) return nullptr;
    // A magnet's own object holds no items: its hero's holder does.
    if (auto* magnet = collider->gameObject()->GetComponent<MagnetCollider>()) {
        Hero* hero = magnet->GetHero();
        return hero ? hero->itemHolder() : nullptr;
    }
    return collider->gameObject()->GetComponent<HeroItemHolder>();
}

void XpItem::SetTarget(Hero* hero) {
    _targetHero = hero;
    // Kept beside the reference so that FixedUpdate can tell a hero that has since been destroyed
    // from no pull at all.
    _isPulled = hero != nullptr;
}

void XpItem::Initialize() {
    _isDropping = false;
    if (auto* c = _collider.Get()) c->SetEnabled(true);
    if (auto* particles = _particlesObject.Get()) particles->SetActive(false);
    _moveSpeed = _initialSpeed;
    // StopMovement returns the item to this height, so the item must already stand at its place
    // when Initialize runs.
    _originalPosition = transform()->position();
    // A pooled item starts its next life unclaimed.
    SetTarget(nullptr);
    _heroXp.Reset();
}

void XpItem::Drop() {
    _originalPosition = transform()->position();
    const float x = Engine::Random::Range(-_dropAnimationStartDeviation, _dropAnimationStartDeviation);
    const float z = Engine::Random::Range(-_dropAnimationStartDeviation, _dropAnimationStartDeviation);
    // Despite its name this is used as an acceleration: Update adds it times the frame time to the
    // body's velocity.
    _velocity = Engine::Math::Up() * _dropAnimationUpSpeed + Engine::Vector3(x, 0, z);
    if (auto* c = _collider.Get()) c->SetEnabled(false);
    if (auto* particles = _particlesObject.Get()) particles->SetActive(false);
    if (auto* body = _rigidbody.Get()) body->SetUseGravity(true);
    SetTarget(nullptr);
    _isDropping = true;
    _canMoveUp = true;
}

void XpItem::DisableActions() {
    if (auto* effect = _idleEffect.Get()) effect->SetActive(false);
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
}

void XpItem::EnableActions() {
    if (auto* effect = _idleEffect.Get()) effect->SetActive(true);
    if (auto* animator = _animator.Get()) animator->SetEnabled(true);
}

bool XpItem::IsMagnetizableOrObtainable(Engine::Collider* collider, HeroItemHolder* holder) {
    // The magnet is asked first because it has a side effect: a capture sets the target and ends
    // the touch without a pickup.
    if (HasCollisionWithMagnet(collider, holder)) return false;
    return CanItemBeObtained(collider, holder);
}

bool XpItem::HasCollisionWithMagnet(Engine::Collider* collider, HeroItemHolder* holder) {
    auto* magnet = collider ? collider->gameObject()->GetComponent<MagnetCollider>() : nullptr;
    if (!magnet || !CanItemBeMagnetized(collider, holder)) return false;
    SetTarget(magnet->GetHero());
    return true;
}

bool XpItem::CanItemBeMagnetized(Engine::Collider* /*collider*/, HeroItemHolder* /*holder*/) {
    return true;
}

bool XpItem::CanItemBeObtained(Engine::Collider* collider, HeroItemHolder* holder) {
    Engine::GameObject* other = collider ? collider->gameObject() : nullptr;
    Hero* hero = other ? other->GetComponent<Hero>() : nullptr;
    auto* xp = other ? other->GetComponent<Unit::Hero::XpLevelCounterHero>() : nullptr;
    auto* health = other ? other->GetComponent<Unit::Stats::Health>() : nullptr;
    // Stored even when the answer is no. GrantXp pays whichever counter was remembered here last,
    // so an override that skips this base check would leave the pickup without a receiver.
    _heroXp = xp;
    return hero && xp && health && health->IsAlive() && holder;
}

void XpItem::OnTriggerEnter(Engine::Collider* other) {
    // Two bodies that touch the item in one physics step pick it up once: the first pickup switched
    // its collider off (and, for coins and souls, returned it to its pool).
    Engine::Collider* own = _collider.Get();
    if ((own && !own->enabled()) || !gameObject()->activeInHierarchy()) return;
    HeroItemHolder* holder = HolderOf(other);
    if (!IsMagnetizableOrObtainable(other, holder)) return;
    Hero* hero = other->gameObject()->GetComponent<Hero>();
    ProcessItemObtainedByHero(other);
    // Runs after the item was put away and perhaps released, so an override should work on the
    // holder and hero, not on the item's state.
    if (hero && holder) OnObtainedBy(*holder, *hero);
}

void XpItem::ProcessItemObtainedByHero(Engine::Collider* collider) {
    Hero* hero = HeroOf(collider);
    // Asked before OnObtainedBy credits the holder, so the quest step is judged as it stood before
    // this pickup.
    if (IsQuestItem() && hero && hero->HeroIndex() == 0) FlyToLayoutPosition();
    GrantXp();
    // The item is put away before it goes back to its pool, not after: once released, another
    // spawn may already own it.
    SetTarget(nullptr);
    if (auto* c = _collider.Get()) c->SetEnabled(false);
    if (auto* body = _rigidbody.Get()) body->SetVelocity(Engine::Vector3(0.0f));
    if (auto* animator = _animator.Get()) animator->SetTrigger(Hide);
    // A copy, because the event passes a reference: a listener that starts the item anew would
    // otherwise change the place that later listeners read.
    const Engine::Vector3 restedAt = _originalPosition;
    if (OnItemObtained.HasListeners()) OnItemObtained.Invoke(restedAt);
    DisableItem();
}

void XpItem::GrantXp() {
    if (auto* xp = _heroXp.Get()) xp->GainXp(_amount, GivesSoulXp());
}

void XpItem::GainXp() {
    GrantXp();
    DisableItem();
}

void XpItem::DisableItem() {
    gameObject()->SetActive(false);
    ArmPickupBurst();
}

void XpItem::DeactivateIntoPool() {
    gameObject()->SetActive(false);
    ArmPickupBurst();
    // Released last, since the pool may hand the item out again from here on. If the pool is gone,
    // the item just stays inactive.
    if (auto pool = Pool.lock()) pool->Release(this);
}

void XpItem::ArmPickupBurst() {
    // Switched on under the item once it is inactive, so none of it wakes or starts; the next
    // Initialize switches it off again.
    if (auto* particles = _particlesObject.Get()) particles->SetActive(true);
}

void XpItem::SendQuestIcon(Quest::StepType stepType) {
    if (!IsQuestItem()) return;
    if (auto* icons = Quest::Vfx::QuestParticleManager::Instance())
        icons->SendQuestParticle(transform()->position(), stepType);
}

void XpItem::FixedUpdate() {
    if (!_isPulled) return;
    Hero* target = _targetHero.Get();
    if (!target || !target->IsAlive()) {
        // The hero died or was destroyed during the pull: the item stays where it got to, back at
        // its resting height, and can be picked up again.
        SetTarget(nullptr);
        StopMovement();
        return;
    }
    Engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    // Grows per physics step without a limit of its own; with the default values the first step
    // pulls at 3.6 and the second at 4.2. Only Initialize sets it back.
    _moveSpeed += _acceleration;
    const Engine::Vector3 toHero = target->transform()->position() - transform()->position();
    const float distance = Engine::Math::Magnitude(toHero);
    const Engine::Vector3 direction = distance < 0.00001f ? Engine::Vector3(0.0f) : toHero / distance;
    // However fast the pull has grown, one step never carries the item past the hero's middle, so the
    // item cannot cross the hero's body between two steps without touching it.
    const float speed = std::min(_moveSpeed, distance / Engine::Time::fixedDeltaTime());
    body->SetVelocity(direction * speed);
}

void XpItem::StopMovement() {
    Engine::Vector3 p = transform()->position();
    // Only the height is restored; x and z stay where the drop or pull ended. This has to precede
    // Initialize, which records the position as the new resting place.
    p.y = _originalPosition.y;
    transform()->SetPosition(p);
    if (auto* body = _rigidbody.Get()) {
        body->SetVelocity(Engine::Vector3(0.0f));
        body->SetUseGravity(false);
    }
    Initialize();
}

void XpItem::Update() {
    if (!_isDropping) return;
    Engine::Rigidbody* body = _rigidbody.Get();
    if (!body) {
        StopMovement();
        return;
    }
    const float dt = Engine::Time::deltaTime();
    Engine::Vector3 v = body->velocity();
    if (_canMoveUp) {
        // With the default push of 80 and frames of 0.02 seconds, each frame adds 1.6 upwards, so
        // without gravity the limit of 10 is passed on the seventh frame.
        v += _velocity * dt;
        if (v.y > 10.0f) _canMoveUp = false;
    } else {
        // Comes on top of the body's own gravity, which Drop switched on, so the fall is faster
        // than gravity alone would make it.
        v += Engine::Math::Down() * _dropAnimationDownSpeed * dt;
    }
    body->SetVelocity(v);
    const Engine::Vector3 p = transform()->position();
    // A drop begun at height 1 ends once the item is below 0.95, and StopMovement then lifts it
    // back to 1.
    if (p.y < _originalPosition.y - FallDistanceThreshold) StopMovement();
    if (auto* shadow = _shadow.Get()) shadow->SetPosition({p.x, ShadowHeight, p.z});
}

}  // namespace Game::Collectible
