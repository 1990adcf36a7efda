#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Application/Data/Unit/Hero/HeroData.h"
#include "Application/Data/Unit/Hero/Profiles/NpcProfile.h"
#include "Game/Equipment/EquipmentManager.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Score/HeroScore.h"
#include "Game/Unit/Hero/HeroAnimationReceiver.h"
#include "Game/Unit/Hero/HeroColor.h"
#include "Game/Unit/Hero/HeroItemHolder.h"
#include "Game/Unit/Hero/HeroStats.h"
#include "Game/Unit/Hero/HeroUnitVisuals.h"
#include "Game/Unit/Hero/Input/DirectionArrow.h"
#include "Game/Unit/Hero/Input/InputMovement.h"
#include "Game/Unit/Hero/LevelBox.h"
#include "Game/Unit/Hero/MagnetCollider.h"
#include "Game/Unit/Hero/SkillTracker.h"
#include "Game/Unit/Hero/XpLevelCounterHero.h"
#include "Game/Unit/Projectile/HeroProjectileShooter.h"
#include "Game/Unit/Stats/Health.h"
#include "Game/Unit/Stats/HpBar.h"
#include "Game/Unit/Stats/XpBar.h"
#include "Game/Unit/Unit.h"
#include "Game/Unit/Vfx/BloodEmitter.h"
#include "Game/Unit/Vfx/DamageFlash.h"

namespace Game::Unit::Hero {

/// The root of every hero: it sets up the hero's parts from its stats at Initialize, subscribes to them
/// and to the quest manager, and turns their events into animations, texts, sounds, haptics,
/// notifications and its own three events. The computer hero derives from it and replaces the
/// overridable handlers; every handler subscribed through one of them reaches the most derived version.
class Hero : public Unit {
    AQ_COMPONENT(Hero, Unit)
    std::shared_ptr<const Application::Data::Unit::Hero::HeroData> _heroData;
    Engine::Ref<Stats::Health> _health;
    Engine::Ref<Input::InputMovement> _movement;  ///< NpcInputMovement on computer heroes
    Engine::Ref<Projectile::HeroProjectileShooter> _projectileShooter;
    Engine::Ref<XpLevelCounterHero> _xpLevelCounter;
    Engine::Ref<SkillTracker> _skillTracker;
    Engine::Ref<HeroUnitVisuals> _unitVisuals;
    Engine::Ref<Input::DirectionArrow> _directionArrow;
    Engine::Ref<Stats::HpBar> _hpBar;
    Engine::Ref<Stats::XpBar> _xpBar;
    Engine::Ref<HeroAnimationReceiver> _heroAnimationReceiver;
    Engine::Ref<LevelBox> _levelBox;
    Engine::Ref<Vfx::BloodEmitter> _bloodEmitter;
    Engine::Ref<Vfx::DamageFlash> _damageFlash;
    Engine::Ref<MagnetCollider> _magnetCollider;
    Engine::Ref<Score::HeroScore> _heroScore;
    Engine::Ref<HeroItemHolder> _heroItemHolder;
    Engine::Ref<Equipment::EquipmentManager> _equipmentManager;  ///< read through _heroStats only
    Engine::Ref<HeroStats> _heroStats;                           ///< NpcHeroStats on computer heroes
    HeroColor _color = HeroColor::Green;                         ///< colour of its key and chest
    AQ_FIELDS(_heroData, _health, _movement, _projectileShooter, _xpLevelCounter, _skillTracker, _unitVisuals,
              _directionArrow, _hpBar, _xpBar, _heroAnimationReceiver, _levelBox, _bloodEmitter, _damageFlash,
              _magnetCollider, _heroScore, _heroItemHolder, _equipmentManager, _heroStats, _color)

public:
    static constexpr int UnbeatableDamageReduction = 100;
    static constexpr const char* LevelUpMessage =
        "<color=#FFD408>{0}</color> reached Lvl <color=#F78E18>{1}</color>";

    Engine::Event<> OnHeroLevelUp;
    /// When the die animation reports its end, not at the moment of death.
    Engine::Event<> OnHeroDead;
    /// Every gain of the hero's counter, before any level-up of that gain.
    Engine::Event<const XpLevelCounterBase::OnXpGainedEventArgs&> OnHeroXpGained;

    bool IsAlive() const override;
    virtual void Initialize(int heroIndex, const std::string& playerName);
    virtual void EnableActions();
    virtual void DisableActions();
    virtual void OnLevelUp(const XpLevelCounterBase::OnLevelUpEventArgs& args);
    virtual void HeroItemHolder_OnKeyCollected() {}
    virtual void HeroItemHolder_OnChestCollected() {}
    virtual void HeroItemHolder_OnCoinCollected() {}
    virtual void HeroItemHolder_OnSoulCollected() {}
    virtual void QuestManager_OnStepCompleted(const Quest::QuestManager::OnQuestMessageArgs& args);
    virtual void QuestManager_OnQuestAssigned(int /*heroIndex*/) {}
    /// Gives a computer hero's stats their difficulty profile before Initialize; the player's hero
    /// has none.
    virtual void SetDifficultyProfile(
        std::shared_ptr<const Application::Data::Unit::Hero::Profiles::NpcProfile> /*profile*/) {}

    void GainSkill(const SkillTracker::Skill& skillData);
    /// Quest step rewards; collectibles call the counter directly with their soul flag.
    void GainXp(int amount);
    const std::vector<Application::Data::Skill::HeroSkillType>& ActiveSkills() const;
    const std::vector<SkillTracker::Skill>& ActiveSkillsData() const;
    void MakeHeroUnbeatableForTutorial();

    void SetColor(HeroColor color) { _color = color; }
    HeroColor GetColor() const { return _color; }
    void SetHeroStartingPointIndex(int index) { _heroStartingPointIndex = index; }
    int GetHeroStartingPointIndex() const { return _heroStartingPointIndex; }

    bool IsHeroPlayer() const { return _isHeroPlayer; }
    int HeroIndex() const { return _heroIndex; }
    const std::string& Name() const { return _playerName; }
    Score::HeroScore* HeroScore() const { return _heroScore.Get(); }
    const Engine::SpriteRef& Sprite() const;
    int GetHeroLevel() const;
    int TotalXp() const;
    float GetVisionRadius() const;
    float GetExtraInitialSkill() const;
    float GetCameraDistanceMultiplier() const;

    /// Runs the level-up reaction at the current level without changing it.
    void ForceLevelUp();
    /// Removes the handlers Initialize added to the health, counter, movement, shooter and animation
    /// receiver; the item-holder and quest handlers stay.
    void ResetHero();
    void RestoreXpBar();
    void DisableVisuals();

    // The parts, for the match flow, the computer heroes' tasks and tests.
    const Application::Data::Unit::Hero::HeroData* heroData() const { return _heroData.get(); }
    Stats::Health* health() const { return _health.Get(); }
    Input::InputMovement* movement() const { return _movement.Get(); }
    Projectile::HeroProjectileShooter* shooter() const { return _projectileShooter.Get(); }
    XpLevelCounterHero* xpLevelCounter() const { return _xpLevelCounter.Get(); }
    SkillTracker* skillTracker() const { return _skillTracker.Get(); }
    HeroUnitVisuals* unitVisuals() const { return _unitVisuals.Get(); }
    Input::DirectionArrow* directionArrow() const { return _directionArrow.Get(); }
    Stats::HpBar* hpBar() const { return _hpBar.Get(); }
    Stats::XpBar* xpBar() const { return _xpBar.Get(); }
    LevelBox* levelBox() const { return _levelBox.Get(); }
    MagnetCollider* magnetCollider() const { return _magnetCollider.Get(); }
    HeroItemHolder* itemHolder() const { return _heroItemHolder.Get(); }
    HeroStats* heroStats() const { return _heroStats.Get(); }
    bool IsLevelingUp() const { return _isLevelingUp; }

    void OnDestroy() override;

protected:
    /// Runs the shared start of a level-up reaction: animation (not for a dead hero, whose die
    /// animation must reach its end), label and notification.
    void ShowLevelUp();

    bool _isLevelingUp = false;
    bool _isHeroPlayer = false;
    int _heroIndex = 0;
    int _heroStartingPointIndex = 0;
    std::string _playerName;

private:
    void Health_OnDamaged(const Stats::Health::OnDamagedEventArgs& args);
    void Health_OnDead(const Stats::Health::OnDeadEventArgs& args);
    void Health_OnHealed(const Stats::Health::OnHealedEventArgs& args);
    void XpLevelCounter_OnXpGained(const XpLevelCounterBase::OnXpGainedEventArgs& args);
    void Movement_OnMovementStarted();
    void Movement_OnMovementStopped();
    void Shooter_OnProjectileShot(bool isLastShot);
    void Shooter_OnTargetFound(Engine::Transform* target);
    void HeroAnimationReceiver_OnHeroDieAnimationFinished();
    void QuestManager_OnStepMilestoneCompleted(const Quest::QuestManager::OnQuestMessageArgs& args);
    void QuestManager_OnQuestCompleted(const Quest::QuestManager::OnQuestMessageArgs& args);
    void NotifyQuestMessage(const Quest::QuestManager::OnQuestMessageArgs& args);
    void Subscribe();
    void UnsubscribeOwnParts();
    void UnsubscribeOthers();
};

}  // namespace Game::Unit::Hero
