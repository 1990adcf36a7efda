/*
 * Joins a hero's parts into one unit: health, movement, shooter, XP counter, visuals and bars do
 * not call each other here but raise events that this class turns into reactions. Initialize feeds
 * the stats into the parts, subscribes and leaves the hero disabled until EnableActions. Damage,
 * XP and movement then flow from a part's event to its handler, which updates bars, texts, sounds
 * and animations. Level-ups and XP gains are passed on to outside listeners, and a death is passed
 * on only once its animation has ended.
 */
#include "Game/Unit/Hero/Hero.h"

#include "Application/Sound/SoundManager.h"
#include "UI/Notification/NotificationManager.h"
#include "UI/TextParticles/DamageTextManager.h"
#include "UI/TextParticles/LevelUpTextManager.h"
#include "UI/TextParticles/XpSoulTextManager.h"
#include "UI/TextParticles/XpTextManager.h"
#include "engine/core/Format.h"
#include "engine/platform/Haptics.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::Hero)

namespace Game::Unit::Hero {

using Quest::QuestManager;
using Stats::Health;

namespace {
// May be null, so each caller checks it before playing a sound.
Application::Sound::SoundManager* Sounds() {
    return Application::Sound::SoundManager::Instance().Get();
}
// Without a notification manager the message is dropped.
void Notify(const std::string& message) {
    if (auto* notifications = UI::Notification::NotificationManager::Instance())
        notifications->ShowNotification(message);
}
}  // namespace

// A hero without a health part counts as dead.
bool Hero::IsAlive() const {
    Health* h = _health.Get();
    return h && h->IsAlive();
}

// Stats, hero data, health, movement, shooter, XP counter, skill tracker and visuals are
// dereferenced unchecked and must be present. The parts tested with an if are optional.
void Hero::Initialize(int heroIndex, const std::string& playerName) {
    _playerName = playerName;
    _heroIndex = heroIndex;
    HeroStats& stats = *_heroStats;

    // The stat getters run in this order (each logs its line).
    const float hp = stats.GetHp();
    const float damageReduction = stats.GetDamageReduction();
    const float dodge = stats.GetDodgeChance();
    _health->Initialize(hp, damageReduction, dodge);
    _movement->Initialize(stats.GetMovementSpeed());
    const float attack = stats.GetAttack();
    const float attackSpeed = stats.GetAttackSpeed();
    const float criticalChance = stats.GetCriticalChance();
    const float criticalDamage = stats.GetCriticalDamage();
    _projectileShooter->Initialize(attack, _heroData->BaseAttackCooldown(), attackSpeed, criticalChance,
                                   criticalDamage, _heroData->EnemyDetectionDistance(),
                                   _heroData->Projectile(), heroIndex);
    _xpLevelCounter->Initialize();
    if (auto* label = _levelBox.Get()) label->Initialize(1);
    _skillTracker->Initialize();
    _unitVisuals->Initialize();
    if (auto* arrow = _directionArrow.Get()) arrow->Initialize();
    if (auto* bar = _hpBar.Get()) bar->Initialize(_health->MaxHp(), _health->MaxHp());
    // The threshold is read from the counter, so the counter has to be initialised before the bar.
    if (auto* bar = _xpBar.Get()) bar->Initialize(0, _xpLevelCounter->CurrentLevelXpThreshold());
    if (auto* flash = _damageFlash.Get()) flash->Initialize();
    if (auto* magnet = _magnetCollider.Get()) magnet->Initialize(stats.GetMagnet());
    if (Score::HeroScore* score = HeroScore()) score->Initialize(heroIndex);
    _isLevelingUp = false;
    _isHeroPlayer = true;

    // Subscribing after the parts are set up keeps their set-up from triggering reactions the
    // first time. It must still come before DisableActions, whose stop report is handled here.
    Subscribe();

    // Movement and shooter were initialised with the plain stats; the factors of the starting
    // level are applied on top. A speed of 5 with a factor of 1.2 becomes 6.
    _movement->UpdateMovementSpeed(stats.GetMovementSpeed() * _xpLevelCounter->CurrentLevelSpeedFactor());
    _projectileShooter->ApplyDamageFactor(_xpLevelCounter->CurrentLevelDamageFactor());
    DisableActions();
}

void Hero::Subscribe() {
    // A second set-up (a test bed that revives a hero) must not double any reaction, so every handler
    // is taken off before it is added.
    auto add = [this](auto& event, auto method) {
        // Removing a handler that was not added yet must be harmless, as happens for each one on
        // the first set-up.
        event.Remove(this, method);
        event.Add(this, method);
    };
    add(_health->OnDamaged, &Hero::Health_OnDamaged);
    add(_health->OnDead, &Hero::Health_OnDead);
    add(_health->OnHealed, &Hero::Health_OnHealed);
    add(_xpLevelCounter->OnXpGained, &Hero::XpLevelCounter_OnXpGained);
    add(_xpLevelCounter->OnLevelUp, &Hero::OnLevelUp);
    add(_movement->OnMovementStarted, &Hero::Movement_OnMovementStarted);
    add(_movement->OnMovementStopped, &Hero::Movement_OnMovementStopped);
    add(_projectileShooter->OnProjectileShot, &Hero::Shooter_OnProjectileShot);
    add(_projectileShooter->OnTargetFound, &Hero::Shooter_OnTargetFound);
    if (auto* receiver = _heroAnimationReceiver.Get())
        add(receiver->OnHeroDieAnimationFinished, &Hero::HeroAnimationReceiver_OnHeroDieAnimationFinished);
    if (auto* holder = _heroItemHolder.Get()) {
        add(holder->OnKeyCollected, &Hero::HeroItemHolder_OnKeyCollected);
        add(holder->OnChestCollected, &Hero::HeroItemHolder_OnChestCollected);
        add(holder->OnCoinCollected, &Hero::HeroItemHolder_OnCoinCollected);
        add(holder->OnSoulCollected, &Hero::HeroItemHolder_OnSoulCollected);
    }
    if (auto* quests = QuestManager::Instance()) {
        add(quests->OnStepCompleted, &Hero::QuestManager_OnStepCompleted);
        add(quests->OnStepMilestoneCompleted, &Hero::QuestManager_OnStepMilestoneCompleted);
        add(quests->OnQuestAssigned, &Hero::QuestManager_OnQuestAssigned);
        add(quests->OnQuestCompleted, &Hero::QuestManager_OnQuestCompleted);
    }
}

// Unlike Subscribe, this checks each part for null, so it also works when some of them are gone.
void Hero::UnsubscribeOwnParts() {
    if (auto* h = _health.Get()) {
        h->OnDamaged.Remove(this, &Hero::Health_OnDamaged);
        h->OnDead.Remove(this, &Hero::Health_OnDead);
        h->OnHealed.Remove(this, &Hero::Health_OnHealed);
    }
    if (auto* c = _xpLevelCounter.Get()) {
        c->OnXpGained.Remove(this, &Hero::XpLevelCounter_OnXpGained);
        c->OnLevelUp.Remove(this, &Hero::OnLevelUp);
    }
    if (auto* m = _movement.Get()) {
        m->OnMovementStarted.Remove(this, &Hero::Movement_OnMovementStarted);
        m->OnMovementStopped.Remove(this, &Hero::Movement_OnMovementStopped);
    }
    if (auto* s = _projectileShooter.Get()) {
        s->OnProjectileShot.Remove(this, &Hero::Shooter_OnProjectileShot);
        s->OnTargetFound.Remove(this, &Hero::Shooter_OnTargetFound);
    }
    if (auto* r = _heroAnimationReceiver.Get())
        r->OnHeroDieAnimationFinished.Remove(this, &Hero::HeroAnimationReceiver_OnHeroDieAnimationFinished);
}

void Hero::UnsubscribeOthers() {
    // The quest manager outlives no hero in a match, but a hero removed early must not stay listed.
    if (auto* quests = QuestManager::Instance()) {
        quests->OnStepCompleted.Remove(this, &Hero::QuestManager_OnStepCompleted);
        quests->OnStepMilestoneCompleted.Remove(this, &Hero::QuestManager_OnStepMilestoneCompleted);
        quests->OnQuestAssigned.Remove(this, &Hero::QuestManager_OnQuestAssigned);
        quests->OnQuestCompleted.Remove(this, &Hero::QuestManager_OnQuestCompleted);
    }
}

void Hero::OnDestroy() {
    UnsubscribeOthers();
}

// The quest manager's events stay subscribed; OnDestroy takes those off.
void Hero::ResetHero() {
    UnsubscribeOwnParts();
}

// This is not an exact mirror of DisableActions: it also resumes the visuals, which DisableVisuals
// pauses, and enables the magnet, which DisableActions leaves as it is.
void Hero::EnableActions() {
    _movement->Enable();
    _projectileShooter->Enable();
    if (auto* arrow = _directionArrow.Get()) arrow->Enable();
    _unitVisuals->ResumeVisuals();
    if (auto* magnet = _magnetCollider.Get()) magnet->Enable();
}

void Hero::DisableActions() {
    // The movement reports its stop first, so the stop reaction (shooter on, charge) runs before the
    // shooter goes off.
    _movement->Disable();
    _projectileShooter->Disable();
    if (auto* arrow = _directionArrow.Get()) arrow->Disable();
}

void Hero::GainSkill(const SkillTracker::Skill& skillData) {
    // While this flag is set, XP gains and level-ups leave the XP bar alone. Clearing it lets the
    // next gain move the bar again.
    _isLevelingUp = false;
    _skillTracker->GainSkill(skillData);
}

void Hero::GainXp(int amount) {
    _xpLevelCounter->GainXp(amount, false);
}

// Returns only the skills that are maxed out; ActiveSkillsData returns the gained ones.
const std::vector<Application::Data::Skill::HeroSkillType>& Hero::ActiveSkills() const {
    return _skillTracker->MaxedOutSkills();
}

const std::vector<SkillTracker::Skill>& Hero::ActiveSkillsData() const {
    return _skillTracker->GainedSkills();
}

void Hero::MakeHeroUnbeatableForTutorial() {
    _health->SetDamageReductionForTutorial(UnbeatableDamageReduction);
}

const Engine::SpriteRef& Hero::Sprite() const {
    return _heroData->Sprite();
}
int Hero::GetHeroLevel() const {
    return _xpLevelCounter->CurrentXpLevel();
}
int Hero::TotalXp() const {
    return _xpLevelCounter->TotalXp();
}
float Hero::GetVisionRadius() const {
    return _heroStats->GetVisionRadius();
}
float Hero::GetExtraInitialSkill() const {
    return _heroStats->GetExtraInitialSkill();
}
float Hero::GetCameraDistanceMultiplier() const {
    return _xpLevelCounter->CameraDistanceMultiplier();
}

// Calls the level-up handler directly and gives the counter no XP. The message, healing, factors
// and OnHeroLevelUp therefore run with the level the counter already has. The handler ignores the
// arguments, so the truncation of the XP to int has no effect.
void Hero::ForceLevelUp() {
    OnLevelUp({_xpLevelCounter->gameObject(), int(_xpLevelCounter->CurrentXp()),
               _xpLevelCounter->CurrentXpLevel()});
}

void Hero::RestoreXpBar() {
    if (auto* bar = _xpBar.Get())
        bar->IdleAnimation(_xpLevelCounter->CurrentXp(), _xpLevelCounter->CurrentLevelXpThreshold());
}

void Hero::DisableVisuals() {
    _unitVisuals->PauseVisuals();
}

void Hero::Health_OnDamaged(const Health::OnDamagedEventArgs& args) {
    const Engine::Vector3 here = transform()->position();
    if (auto* bar = _hpBar.Get()) bar->UpdateBar(args.CurrentHp, _health->MaxHp());
    if (auto* texts = UI::TextParticles::DamageTextManager::Instance())
        texts->ShowDamageText(here, args.DamageAmount, args.IsCritical);
    if (auto* blood = _bloodEmitter.Get()) blood->DirectionalBleed(args.Origin);
    if (auto* flash = _damageFlash.Get()) flash->Flash();
    if (_isHeroPlayer) Engine::Haptics::MediumImpulse();
    if (auto* sounds = Sounds()) sounds->PlayHeroDamagedSound();
}

// Actions go off before the die animation starts, because stopping the movement can trigger the
// run and charge animations, which would otherwise come after it. OnHeroDead is not raised here;
// it waits for the animation's end event.
void Hero::Health_OnDead(const Health::OnDeadEventArgs& args) {
    DisableActions();
    _unitVisuals->DieAnimation();
    if (auto* bar = _hpBar.Get()) bar->Disable();
    if (auto* bar = _xpBar.Get()) bar->Disable();
    if (auto* label = _levelBox.Get()) label->Disable();
    if (auto* blood = _bloodEmitter.Get()) blood->DirectionalBleed(args.Origin);
    if (Score::HeroScore* score = HeroScore()) score->Disqualify();
    Engine::Haptics::MediumImpulse();
    if (auto* sounds = Sounds()) sounds->PlayHeroDeadSound();
}

void Hero::Health_OnHealed(const Health::OnHealedEventArgs& args) {
    if (auto* bar = _hpBar.Get()) bar->UpdateBar(args.CurrentHp, _health->MaxHp());
}

void Hero::XpLevelCounter_OnXpGained(const XpLevelCounterBase::OnXpGainedEventArgs& args) {
    // A gain of zero shows no text and plays no sound, but still refreshes the bar and reaches the
    // listeners.
    if (_isHeroPlayer && args.GainedXp > 0) {
        const Engine::Vector3 here = transform()->position();
        UI::TextParticles::XpTextManager* texts = args.IsSoul
                                                      ? UI::TextParticles::XpSoulTextManager::Instance()
                                                      : UI::TextParticles::XpTextManager::Instance();
        if (texts) texts->ShowXpText(here, float(args.GainedXp));
        if (auto* sounds = Sounds()) sounds->PlayHeroCollectXpSound();
    }
    // The bar is held still during a level-up, so a gain in that time does not draw over it.
    if (!_isLevelingUp)
        if (auto* bar = _xpBar.Get())
            bar->UpdateBar(args.CurrentLevelXp, _xpLevelCounter->CurrentLevelXpThreshold());
    if (OnHeroXpGained.HasListeners()) OnHeroXpGained.Invoke(args);
}

void Hero::ShowLevelUp() {
    // A dead hero (a quest icon that lands after its death) still levels up, but its die animation
    // must play on to its end event: that event is what reports the death to the match.
    if (IsAlive()) _unitVisuals->LevelUpAnimation();
    if (auto* label = _levelBox.Get()) label->UpdateLevel(_xpLevelCounter->LevelForUI());
}

// Runs for real level-ups and for ForceLevelUp. The counter must already hold the new level, since
// the label, message and factors are read from it and not from the arguments.
void Hero::OnLevelUp(const XpLevelCounterBase::OnLevelUpEventArgs& /*args*/) {
    ShowLevelUp();
    if (auto* sounds = Sounds()) sounds->PlayHeroLevelUpSound();
    Notify(Engine::Format(LevelUpMessage, _playerName, _xpLevelCounter->LevelForUI()));
    // Listeners run before the healing and the new factors are applied, so they still see the old
    // health, speed and damage.
    if (OnHeroLevelUp.HasListeners()) OnHeroLevelUp.Invoke();
    HeroStats& stats = *_heroStats;
    _health->Heal(stats.GetLevelUpHealing());
    // The speed is rebuilt from the stat each time, so factors do not pile up: a stat of 5 with
    // factors 1.1 and then 1.2 gives 5.5 and then 6, not 6.6.
    _movement->UpdateMovementSpeed(stats.GetMovementSpeed() * _xpLevelCounter->CurrentLevelSpeedFactor());
    _projectileShooter->ApplyDamageFactor(_xpLevelCounter->CurrentLevelDamageFactor());
    const Engine::Vector3 here = transform()->position();
    if (auto* texts = UI::TextParticles::LevelUpTextManager::Instance()) {
        // The two checks are independent, so a level that raises both factors shows both texts.
        if (_xpLevelCounter->IsCurrentLevelDamageFactorIncreaseFromPrevious())
            texts->ShowLevelUpTextAttack(here);
        if (_xpLevelCounter->IsCurrentLevelSpeedFactorIncreaseFromPrevious())
            texts->ShowLevelUpTextSpeed(here);
    }
    // The bar shows the new level at once instead of the old level's full bar until the next gain.
    if (!_isLevelingUp) RestoreXpBar();
}

void Hero::Movement_OnMovementStarted() {
    _projectileShooter->DisableRotation();
    _unitVisuals->RunAnimation(true);
}

// Also runs when DisableActions stops a moving hero, which is why the shooter is switched off
// again after it there.
void Hero::Movement_OnMovementStopped() {
    _projectileShooter->Enable();
    _unitVisuals->RunAnimation(false);
    _unitVisuals->ChargeAnimation();
}

void Hero::Shooter_OnProjectileShot(bool isLastShot) {
    _unitVisuals->ShootAnimation();
    if (auto* sounds = Sounds()) sounds->PlayHeroShootBowSound();
    // The charge animation follows the shoot animation only after the last shot, so the earlier
    // shots of a volley do not start it.
    if (isLastShot) _unitVisuals->ChargeAnimation();
}

void Hero::Shooter_OnTargetFound(Engine::Transform* /*target*/) {}

// This is the only place here that raises OnHeroDead, so reporting a death depends on the
// animation receiver being present.
void Hero::HeroAnimationReceiver_OnHeroDieAnimationFinished() {
    if (OnHeroDead.HasListeners()) OnHeroDead.Invoke();
}

void Hero::NotifyQuestMessage(const QuestManager::OnQuestMessageArgs& args) {
    // Each subscribed hero gets the quest manager's events, so the index picks the one concerned:
    // a message for index 2 is ignored by heroes 0 and 1. The player name is put in front,
    // separated by a space.
    if (args.heroIndex == _heroIndex) Notify(_playerName + " " + args.notificationMessage);
}

void Hero::QuestManager_OnStepCompleted(const QuestManager::OnQuestMessageArgs& args) {
    NotifyQuestMessage(args);
}
void Hero::QuestManager_OnStepMilestoneCompleted(const QuestManager::OnQuestMessageArgs& args) {
    NotifyQuestMessage(args);
}
void Hero::QuestManager_OnQuestCompleted(const QuestManager::OnQuestMessageArgs& args) {
    NotifyQuestMessage(args);
}

}  // namespace Game::Unit::Hero
