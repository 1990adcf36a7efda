/*
 * Runs an enemy from setup to its return to the pool. Initialize scales health and contact damage
 * and leaves the enemy switched off; Appear triggers the animation, and the receiver's appeared
 * event leads to EnableEnemy. From then on health events drive feedback and push-back, while
 * Update looks for a hero at intervals. Death switches the enemy off and drops its items, and the
 * receiver's hidden event releases it. Component references are tested before use, but the level
 * values need the data that Initialize stores.
 */
#include "Game/Unit/Enemy/Enemy.h"

#include "Application/Data/Progression/NodeManager.h"
#include "Game/Camera/ShakeManager.h"
#include "Game/Collectible/ItemManager.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Quest/Vfx/QuestParticleManager.h"
#include "Game/Unit/Enemy/EnemyFeedback.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Enemy::Enemy)

namespace Game::Unit::Enemy {

using Application::Data::Unit::Enemy::EnemyData;

namespace {
// A level multiplier of 0 or less makes enemies of 0 hit points or 0 damage.
float Multiplier(float value) {
    // NaN fails the comparison as well and becomes 0.
    return value > 0 ? value : 0.0f;
}

void MediumShakeFor(bool isCritical, bool comesFromPlayer) {
    if (!isCritical || !comesFromPlayer) return;
    if (auto* shake = Game::Camera::ShakeManager::Instance()) shake->MediumShake();
}
}  // namespace

// An enemy still appearing does not count as alive, even at full health, because _isEnabled is set
// only in EnableEnemy.
bool Enemy::IsAlive() const {
    Stats::Health* h = _health.Get();
    return _isEnabled && h && h->IsAlive();
}

// The level indexes the table directly, so level 0 reads the first entry. With a multiplier of
// 1.5, base hit points of 100 and an entry of 1.2, the result is 180.
float Enemy::MaxHpAt(int level) const {
    return _currentHealthMultiplier * _enemyData->BaseHp() *
           _enemyData->HpModifierPerLevel().at(size_t(level));
}

float Enemy::ContactDamageAt(int level) const {
    return _currentDamageMultiplier * _enemyData->BaseAttack() *
           _enemyData->AttackModifierPerLevel().at(size_t(level));
}

float Enemy::XpFactorPerHit() const {
    return _enemyData->VillainXpFactorPerHit().at(size_t(_level));
}

float Enemy::MaxSpeed() const {
    return _enemyData->BaseMovementSpeed() * _enemyData->MovementSpeedModifierPerLevel().at(size_t(_level));
}

// Leaves the animation receiver's events alone: after a death the hidden event must still arrive,
// or the enemy would not go back to its pool.
void Enemy::UnsubscribeCombatHandlers() {
    if (auto* h = _health.Get()) {
        h->OnDamaged.Remove(this, &Enemy::Health_OnDamaged);
        h->OnDead.Remove(this, &Enemy::Health_OnDead);
    }
    if (auto* c = _contactDamage.Get()) c->OnContactDamageHit.Remove(this, &Enemy::OnContactDamageHitAction);
}

void Enemy::Initialize(std::shared_ptr<const EnemyData> enemyData, int level) {
    auto* nodes = Application::Data::Progression::NodeManager::Instance().Get();
    auto levelData = nodes ? nodes->GetCurrentLevelData() : nullptr;
    if (levelData) {
        _currentDamageMultiplier = Multiplier(levelData->EnemyDamageMultiplier());
        _currentHealthMultiplier = Multiplier(levelData->EnemyHealthMultiplier());
    } else {
        Engine::Log::Warning("{0}: no current level to scale the enemy by; it keeps its data's values",
                             gameObject()->DebugName());
        _currentDamageMultiplier = _currentHealthMultiplier = 1;
    }
    // The data and both multipliers have to be in place before MaxHpAt and ContactDamageAt are
    // called below.
    _enemyData = std::move(enemyData);
    _level = level;
    if (auto* flash = _damageFlash.Get()) flash->Initialize();
    if (auto* visuals = _visualsModifier.Get()) visuals->Initialize();

    // Handlers left from an earlier use (an enemy taken back before it appeared or vanished) are removed
    // first, so that every use carries exactly one of each.
    UnsubscribeCombatHandlers();
    if (auto* h = _health.Get()) {
        h->Initialize(MaxHpAt(level), 0, 0);
        h->OnDamaged.Add(this, &Enemy::Health_OnDamaged);
        h->OnDead.Add(this, &Enemy::Health_OnDead);
    }
    if (auto* receiver = _enemyAnimationReceiver.Get()) {
        receiver->OnEnemyAppeared.Remove(this, &Enemy::OnAppeared);
        receiver->OnEnemyHidden.Remove(this, &Enemy::OnHidden);
        receiver->OnEnemyAppeared.Add(this, &Enemy::OnAppeared);
        receiver->OnEnemyHidden.Add(this, &Enemy::OnHidden);
    }
    if (auto* c = _contactDamage.Get()) {
        c->Initialize(ContactDamageAt(level));
        c->OnContactDamageHit.Add(this, &Enemy::OnContactDamageHitAction);
    }
    DisableTargetMark();
    if (auto* trigger = _trigger.Get()) trigger->SetEnabled(false);
    // The enemy stays off, with its trigger and tree, until OnAppeared runs, so it neither acts
    // nor counts as alive during its entrance.
    _isEnabled = false;
    if (auto* tree = _behaviorTree.Get()) tree->SetEnabled(false);
    if (auto* a = _animator.Get()) a->SetEnabled(true);
    _currentHeroFinderTime = 0;
    _hitAnimationTimeout = 0;
}

// Keeps the multipliers taken in Initialize; only the table entry changes.
void Enemy::UpdateEnemyLevel(int level) {
    _level = level;
    if (auto* h = _health.Get()) h->LevelUp(MaxHpAt(level));
    if (auto* c = _contactDamage.Get()) c->LevelUp(ContactDamageAt(level));
}

// The agent is off while the transform is moved and starts again from the new position. It ends up
// enabled even if it was off before the call.
void Enemy::UpdatePositionInNavmesh(const Engine::Vector3& position) {
    Engine::NavMeshAgent* agent = _enemyAgent.Get();
    if (agent) agent->SetEnabled(false);
    transform()->SetPosition(position);
    if (agent) agent->SetEnabled(true);
}

void Enemy::Update() {
    float dt = Engine::Time::deltaTime();
    _hitAnimationTimeout -= dt;
    _currentHeroFinderTime += dt;
    if (_currentHeroFinderTime >= _heroFinderCoolDown) {
        // Subtracting instead of zeroing keeps the remainder, so the average interval holds. With
        // a cooldown of 0.5, a timer at 0.6 goes on from 0.1. One update searches at most once,
        // and a larger surplus carries over to the next.
        _currentHeroFinderTime -= _heroFinderCoolDown;
        SetTarget();
    }
}

void Enemy::SetTarget() {
    HeroFinder* finder = _heroFinder.Get();
    Unit* hero = finder ? finder->FindUnit(nullptr) : nullptr;
    // No living hero found: the previous target stays.
    if (!hero) return;
    _target = hero->transform();
    if (auto* visuals = _visualsModifier.Get()) visuals->SetTarget(hero->transform());
}

void Enemy::Appear() {
    if (auto* a = _animator.Get()) a->SetTrigger(AppearAnimation);
    EnemyFeedback::PlayEnemySpawnSound();
}

void Enemy::OnAppeared() {
    if (auto* receiver = _enemyAnimationReceiver.Get())
        receiver->OnEnemyAppeared.Remove(this, &Enemy::OnAppeared);
    EnableEnemy();
}

void Enemy::EnableEnemy() {
    if (auto* visuals = _visualsModifier.Get()) visuals->Enable();
    if (auto* trigger = _trigger.Get()) trigger->SetEnabled(true);
    if (auto* tree = _behaviorTree.Get()) tree->SetEnabled(true);
    _isEnabled = true;
    // Told last, when IsAlive can already be true for this enemy.
    if (auto* manager = EnemyManager::Instance()) manager->EnemyCameAlive();
}

void Enemy::OnHidden() {
    if (auto* receiver = _enemyAnimationReceiver.Get())
        receiver->OnEnemyHidden.Remove(this, &Enemy::OnHidden);
    ReleaseBackToPool();
}

// The pool is held weakly: if it is already gone, the enemy just stays inactive.
void Enemy::ReleaseBackToPool() {
    gameObject()->SetActive(false);
    if (auto pool = Pool.lock()) pool->Release(this);
}

// Freezes the enemy without touching _isEnabled or its trigger, so EnableActions can resume it
// where it stopped.
void Enemy::DisableActions() {
    if (auto* a = _animator.Get()) a->SetSpeed(0);
    if (auto* marks = _targetedMarkParticleSystem.Get()) marks->Pause();
    if (auto* tree = _behaviorTree.Get()) tree->SetEnabled(false);
    if (auto* agent = _enemyAgent.Get()) agent->SetEnabled(false);
    if (auto* c = _contactDamage.Get()) c->Disable();
}

void Enemy::EnableActions() {
    if (auto* a = _animator.Get()) a->SetSpeed(1);
    if (auto* marks = _targetedMarkParticleSystem.Get()) marks->Play();
    if (auto* tree = _behaviorTree.Get()) tree->SetEnabled(true);
    if (auto* agent = _enemyAgent.Get()) agent->SetEnabled(true);
    if (auto* c = _contactDamage.Get()) c->Enable();
}

void Enemy::EnableTargetMark() {
    if (auto* mark = _targetedMarkSprite.Get()) mark->SetActive(true);
}

void Enemy::DisableTargetMark() {
    if (auto* mark = _targetedMarkSprite.Get()) mark->SetActive(false);
}

bool Enemy::IsFacingLeft() const {
    auto* visuals = _visualsModifier.Get();
    return visuals && visuals->IsFacingLeft();
}

void Enemy::PushBack(const Engine::Vector3& direction, float force) {
    Engine::NavMeshAgent* agent = _enemyAgent.Get();
    if (!IsAlive() || !gameObject()->activeInHierarchy() || !agent || !agent->isActiveAndEnabled()) return;
    // The direction points toward the source of the push, hence the minus: direction (1, 0, 0)
    // with force 3 gives velocity (-3, 0, 0).
    agent->SetVelocity(-direction * force);
}

void Enemy::Health_OnDamaged(const Stats::Health::OnDamagedEventArgs& args) {
    Engine::Vector3 position = transform()->position();
    EnemyFeedback::ShowDamageText(position, args.DamageAmount, args.IsCritical);
    if (auto* blood = _bloodEmitter.Get()) blood->DirectionalBleed(args.Origin);
    if (auto* flash = _damageFlash.Get()) flash->Flash();
    // Hits that follow within HitAnimationDuration still show text, blood and flash but do not
    // restart the animation. Update counts the timeout down.
    if (_hitAnimationTimeout <= 0) {
        _hitAnimationTimeout = HitAnimationDuration;
        if (auto* a = _animator.Get()) a->SetTrigger(HitAnimation);
    }
    // Despite its name, this points from the enemy to the hit's origin, and PushBack reverses it.
    // Origin (5, 1, 0) and position (2, 0, 0) give (3, 1, 0), flattened to (3, 0, 0) and
    // normalized to (1, 0, 0), so the enemy moves toward negative x.
    Engine::Vector3 away = args.Origin - position;
    away.y = 0;
    PushBack(Engine::Math::Normalized(away), args.PushBackForce);
    EnemyFeedback::PlayEnemyDamagedSound();
    MediumShakeFor(args.IsCritical, args.ComesFromPlayer);
}

void Enemy::Health_OnDead(const Stats::Health::OnDeadEventArgs& args) {
    if (auto* agent = _enemyAgent.Get()) {
        agent->SetSpeed(0);
        agent->SetEnabled(false);
    }
    // With the handlers gone, later hits on the dead enemy cannot repeat the feedback or the
    // drops.
    UnsubscribeCombatHandlers();
    if (auto* trigger = _trigger.Get()) trigger->SetEnabled(false);
    // A copy taken before OnEnemyDead is raised, so the drops and the quest particle use the place
    // of death even if a listener moves the enemy.
    const Engine::Vector3 p = transform()->position();
    EnemyFeedback::ShowDamageText(p, args.DamageAmount, args.IsCritical);
    if (auto* blood = _bloodEmitter.Get()) blood->DirectionalBleed(args.Origin);
    if (auto* flash = _damageFlash.Get()) flash->Flash();
    if (auto* visuals = _visualsModifier.Get()) visuals->Disable();
    if (auto* a = _animator.Get()) a->SetTrigger(DieAnimation);
    if (auto* tree = _behaviorTree.Get()) tree->SetEnabled(false);
    DisableTargetMark();
    EnemyFeedback::PlayEnemyDeadSound();
    MediumShakeFor(args.IsCritical, args.ComesFromPlayer);
    if (OnEnemyDead.HasListeners()) OnEnemyDead.Invoke({this, args.DamagerIndex});

    if (auto* items = Collectible::ItemManager::Instance()) {
        // The first argument tells souls (true) from coins (false). Both can drop from one death,
        // and an amount of 0 drops nothing.
        if (_enemyData->XpDropAmountInSoul() > 0) items->DropItem(true, p, _enemyData->XpDropAmountInSoul());
        if (_enemyData->XpDropAmountInCoin() > 0) items->DropItem(false, p, _enemyData->XpDropAmountInCoin());
    }
    auto* quests = Quest::QuestManager::Instance();
    // Only kills by damager 0 send a particle, and only while that same index has a kill step
    // enabled.
    if (args.DamagerIndex == 0 && quests && quests->IsKillingEnemiesQuestStepEnabled(0))
        if (auto* icons = Quest::Vfx::QuestParticleManager::Instance())
            icons->SendQuestParticle(p, Quest::StepType::Enemy);
}

void Enemy::OnContactDamageHitAction(float damageDone) {
    // Leaving early spares the table lookup when nobody listens.
    if (!OnEnemyContactDamageHit.HasListeners()) return;
    OnEnemyContactDamageHit.Invoke({damageDone, XpFactorPerHit(), transform()->position()});
}

}  // namespace Game::Unit::Enemy
