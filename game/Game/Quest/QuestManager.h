#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Application/Data/Quest/QuestData.h"
#include "Game/Quest/StepType.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game::Quest {

/// Every hero's progress through the level's quest: a list of steps, each counting one kind of thing
/// up to its total. A step announces its milestone at most once per quest, grants its experience when
/// it completes and passes to the next; the last step completes the quest. Progress changes the hero's
/// score as it is counted. The player's hero (index 0) progresses when its flying quest icons arrive;
/// the computer heroes when they pick up (their own calls) and when the enemy manager relays their
/// kills of summoned enemies.
class QuestManager : public Engine::Behaviour {
    AQ_COMPONENT(QuestManager, Engine::Behaviour)
public:
    using QuestData = Application::Data::Quest::QuestData;
    using StepData = Application::Data::Quest::StepData;

    /// The argument of the milestone, step-completed and quest-completed events.
    struct OnQuestMessageArgs {
        int heroIndex = -1;
        std::string notificationMessage;  ///< shown after the hero's name
    };

    Engine::Event<int> OnQuestAssigned;
    /// After every increase of a hero's current amount, before its completion is handled.
    Engine::Event<int> OnStepAmountIncreased;
    /// The first time in a quest that a hero's amount reaches the milestone of its step without
    /// completing it.
    Engine::Event<const OnQuestMessageArgs&> OnStepMilestoneCompleted;
    /// A step before the last completed; the hero is already on the next step, whose message it carries.
    Engine::Event<const OnQuestMessageArgs&> OnStepCompleted;
    Engine::Event<const OnQuestMessageArgs&> OnQuestCompleted;

    static QuestManager* Instance() { return instance_.Get(); }
    void Awake() override;
    void OnDestroy() override;

    /// Once per match, before any quest is assigned: the quest icons' pool, one slot per hero of the
    /// roster, the relayed kills.
    void Initialize();
    /// Gives the hero the current level's quest at its first step (its key and chest for a key-and-chest
    /// quest). A hero index outside the roster is refused with a warning.
    void AssignQuest(int heroIndex);

    // Progress of one kind: nothing unless the hero's current step counts that kind; the score changes
    // first (key 500, chest 1000, the others add the amount), then the amount is counted.
    void IncreaseCurrentKeyAmount(int heroIndex, int amount);
    void IncreaseCurrentChestAmount(int heroIndex, int amount);
    void IncreaseCurrentCoinAmount(int heroIndex, int amount);
    void IncreaseCurrentSoulAmount(int heroIndex, int amount);
    void IncreaseCurrentEnemiesKilledAmount(int heroIndex, int amount);
    /// Counts on the current step whatever its kind, without touching the score (the developer keys).
    /// Nothing for a hero without a quest.
    void IncreaseCurrentAmount(int heroIndex, int amount);

    // Step tests; false for a hero without a quest or outside the roster.
    bool IsKeyAndChestQuest(int heroIndex) const;
    bool IsCollectKeyQuestStepEnabled(int heroIndex) const { return IsStep(heroIndex, StepType::Key); }
    bool IsCollectChestQuestStepEnabled(int heroIndex) const { return IsStep(heroIndex, StepType::Chest); }
    bool IsCollectCoinsQuestStepEnabled(int heroIndex) const { return IsStep(heroIndex, StepType::Coin); }
    bool IsKillingEnemiesQuestStepEnabled(int heroIndex) const { return IsStep(heroIndex, StepType::Enemy); }
    bool IsCollectSoulsQuestStepEnabled(int heroIndex) const { return IsStep(heroIndex, StepType::Soul); }

    /// The hero has counted its last step's total (it stays there, completed).
    bool IsQuestCompleted(int heroIndex) const;

    // One hero's current step and quest; 0 or empty for a hero without a quest.
    int StepTotalAmount(int heroIndex) const;
    int StepMilestoneAmount(int heroIndex) const;
    int StepCurrentAmount(int heroIndex) const;
    const std::string& StepMilestoneNotificationMessage(int heroIndex) const;
    const std::string& StepCompletedNotificationMessage(int heroIndex) const;
    const std::string& QuestCompletedNotificationMessage(int heroIndex) const;
    /// The index of the hero's current step in its quest; -1 without a quest.
    int CurrentStepIndex(int heroIndex) const;
    /// The hero's quest; null before it is assigned.
    const std::shared_ptr<const QuestData>& HeroQuest(int heroIndex) const;

    // The player's hero (index 0).
    /// The quest's description with "{0}" replaced by the total of the current step.
    std::string Description() const;
    /// The current step's description with "{0}" replaced by its total.
    std::string StepDescription() const;
    const Engine::SpriteRef& StepIcon() const;
    /// The quest has an Enemy step that spawns its enemies when it starts.
    bool SpawnEnemiesOnStepStart() const;
    /// On a Key or Chest step: the item manager shows the player's key and chest indicators.
    void ShowItemIndicators();

    /// The heroes counted (the roster's size at Initialize).
    int HeroCount() const { return int(_heroesQuestData.size()); }

private:
    bool HasQuest(int heroIndex) const;
    const StepData* CurrentStep(int heroIndex) const;
    bool IsStep(int heroIndex, StepType type) const;
    /// The increase operations' shared path: the kind test, the score change, the count.
    template <class ScoreChange>
    void IncreaseIfStep(int heroIndex, int amount, StepType type, ScoreChange&& changeScore);
    void GrantStepXp(int heroIndex, const StepData& step);
    void EnemyManager_OnEnemyDead(const Unit::Enemy::Enemy::OnEnemyDeadArgs& args);
    void QuestParticleManager_OnQuestParticleDestinationReached(StepType stepType);
    void SubscribeToIcons(bool subscribe);

    std::vector<std::shared_ptr<const QuestData>> _heroesQuestData;
    std::vector<int> _heroesCurrentStepIndex;
    std::vector<int> _heroesStepCurrentAmount;
    std::vector<bool> _isHeroesStepMilestoneReached;
    static inline Engine::Ref<QuestManager> instance_;
};

}  // namespace Game::Quest
