#pragma once
#include <memory>

#include "Game/Unit/AI/AgentTypeReference.h"
#include "Game/Unit/Hero/Hero.h"
#include "Game/Unit/Hero/Input/NpcInputMovement.h"
#include "engine/behaviour/BehaviorTree.h"
#include "engine/behaviour/BehaviorTreeAsset.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Game::Unit::Hero {

/// A hero driven by a behaviour tree instead of the joystick. It runs one of five trees chosen by its
/// current quest step, pauses the tree for 1 s after each level-up, counts its quest items the moment
/// it picks them up, switches to a wider navigation agent once its health falls to a threshold, and
/// takes the coin hot spots it walks into.
///
/// A dead or stopped hero stays off: its tree comes back on only while its actions are on and it
/// lives, whatever the level-up pause or a quest event would do.
class NpcHero : public Hero {
    AQ_COMPONENT(NpcHero, Hero)
public:
    AQ_NESTED_ENUM(BehaviourTreeToUse, int, Xp = 0, Key = 1, Chest = 2, Enemies = 3, Souls = 4)

private:
    using TreeAsset = std::shared_ptr<const Engine::BehaviorTreeAsset>;
    Engine::Ref<Engine::BehaviorTree> _behaviorTree;
    TreeAsset _behaviorXp, _behaviorKey, _behaviorChest, _behaviorSouls, _behaviorEnemies;
    /// The tree in use; as set here, the one run before any quest step decides.
    BehaviourTreeToUse _behaviourTreeToUse = BehaviourTreeToUse::Xp;
    Engine::Ref<Engine::NavMeshAgent> _navMeshAgent;
    std::shared_ptr<const AI::AgentTypeReference> _fullHealthAgent;     ///< above the threshold
    std::shared_ptr<const AI::AgentTypeReference> _warningHealthAgent;  ///< at or below it
    float _warningHealthThreshold = 0.3f;  ///< fraction of the maximum hit points (0..1)
    AQ_FIELDS(_behaviorTree, _behaviorXp, _behaviorKey, _behaviorChest, _behaviorSouls, _behaviorEnemies,
              _behaviourTreeToUse, _navMeshAgent, _fullHealthAgent, _warningHealthAgent,
              _warningHealthThreshold)

public:
    static constexpr float LevelUpPauseTime = 1.0f;  ///< seconds the tree rests after a level-up

    void SetDifficultyProfile(
        std::shared_ptr<const Application::Data::Unit::Hero::Profiles::NpcProfile> profile) override;
    void Initialize(int heroIndex, const std::string& playerName) override;
    void EnableActions() override;
    void DisableActions() override;
    void OnLevelUp(const XpLevelCounterBase::OnLevelUpEventArgs& args) override;
    void HeroItemHolder_OnKeyCollected() override;
    void HeroItemHolder_OnChestCollected() override;
    void HeroItemHolder_OnCoinCollected() override;
    void HeroItemHolder_OnSoulCollected() override;
    void QuestManager_OnStepCompleted(const Quest::QuestManager::OnQuestMessageArgs& args) override;
    void QuestManager_OnQuestAssigned(int heroIndex) override;

    /// Chooses the tree from this hero's quest step (key, chest, coins, enemies, souls; none of them:
    /// the tree in use stays) and gives it to the tree component, which runs it while the hero acts.
    void UpdateBehaviourTreeToUse();

    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

    BehaviourTreeToUse TreeInUse() const { return _behaviourTreeToUse; }
    Engine::BehaviorTree* behaviorTree() const { return _behaviorTree.Get(); }
    Engine::NavMeshAgent* agent() const { return _navMeshAgent.Get(); }
    Input::NpcInputMovement* npcMovement() const { return _npcInputMovement.Get(); }
    bool IsOnThorns() const { return _thornsInside > 0; }
    /// Actions on (match start) and not yet off again (death, match end).
    bool AreActionsEnabled() const { return _actionsEnabled; }
    float WarningHealthThreshold() const { return _warningHealthThreshold; }
    const TreeAsset& TreeFor(BehaviourTreeToUse use) const;

private:
    /// The tree component on, unless the hero is dead or stopped.
    void ResumeTree();
    void PauseTree();
    Engine::Routine ResumeTreeLater();
    void SetAgentType(const std::shared_ptr<const AI::AgentTypeReference>& type);

    Engine::Ref<Input::NpcInputMovement> _npcInputMovement;
    int _thornsInside = 0;  ///< hazard triggers the hero stands in (they may overlap)
    bool _actionsEnabled = false;
};

}  // namespace Game::Unit::Hero
