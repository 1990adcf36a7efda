/*
 * Steers a computer hero by choosing a behaviour tree and switching it on and off. Quest events
 * and EnableActions lead to UpdateBehaviourTreeToUse, which hands the matching tree to the
 * component and calls ResumeTree; that is the one place that enables the component, and it checks
 * `_actionsEnabled` and IsAlive() first. Level-ups and DisableActions pause the tree and halt the
 * agent. Apart from the tree, Update picks the navigation agent type from health, held back by the
 * hazard count that the trigger handlers keep.
 */
#include "Game/Unit/Hero/NpcHero.h"

#include "Game/Map/CoinHotSpot.h"
#include "Game/Map/Stats/EnvironmentContactDamage.h"
#include "Game/Unit/Hero/NpcHeroStats.h"
#include "UI/Notification/NotificationManager.h"
#include "engine/core/Format.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::NpcHero)

namespace Game::Unit::Hero {

using Quest::QuestManager;

void NpcHero::SetDifficultyProfile(
    std::shared_ptr<const Application::Data::Unit::Hero::Profiles::NpcProfile> profile) {
    // The profile is taken only by NpcHeroStats; with other stats the call does nothing.
    if (auto* npcStats = dynamic_cast<NpcHeroStats*>(heroStats()))
        npcStats->SetDifficultyProfile(std::move(profile));
}

void NpcHero::Initialize(int heroIndex, const std::string& playerName) {
    Hero::Initialize(heroIndex, playerName);  // ends in DisableActions: the tree starts off
    // Cached after the base call, so on the first set-up the DisableActions in there finds no
    // movement and skips StopMoving. It is null if the movement is of another type, hence the
    // checks at each use.
    _npcInputMovement = dynamic_cast<Input::NpcInputMovement*>(movement());
    _isHeroPlayer = false;
    _thornsInside = 0;
    // Undoes a switch to the warning agent made before this set-up.
    SetAgentType(_fullHealthAgent);
}

void NpcHero::EnableActions() {
    Hero::EnableActions();
    // Must be set before the tree is chosen: ResumeTree reads it and would otherwise leave the
    // tree off.
    _actionsEnabled = true;
    UpdateBehaviourTreeToUse();
}

void NpcHero::DisableActions() {
    Hero::DisableActions();
    // Also stops a level-up pause still running from turning the tree back on when it ends.
    _actionsEnabled = false;
    PauseTree();
    if (auto* npcMovement = _npcInputMovement.Get()) npcMovement->StopMoving();
}

const NpcHero::TreeAsset& NpcHero::TreeFor(BehaviourTreeToUse use) const {
    switch (use) {
        case BehaviourTreeToUse::Key:
            return _behaviorKey;
        case BehaviourTreeToUse::Chest:
            return _behaviorChest;
        case BehaviourTreeToUse::Enemies:
            return _behaviorEnemies;
        case BehaviourTreeToUse::Souls:
            return _behaviorSouls;
        case BehaviourTreeToUse::Xp:
            break;
    }
    // Shared by Xp and by a value outside the enum, so the function always returns a tree.
    return _behaviorXp;
}

void NpcHero::UpdateBehaviourTreeToUse() {
    if (const QuestManager* quests = QuestManager::Instance()) {
        // The first enabled step wins, so the order is the priority: with a key step and a coin
        // step both enabled, the hero goes for the key.
        if (quests->IsCollectKeyQuestStepEnabled(_heroIndex))
            _behaviourTreeToUse = BehaviourTreeToUse::Key;
        else if (quests->IsCollectChestQuestStepEnabled(_heroIndex))
            _behaviourTreeToUse = BehaviourTreeToUse::Chest;
        else if (quests->IsCollectCoinsQuestStepEnabled(_heroIndex))
            _behaviourTreeToUse = BehaviourTreeToUse::Xp;
        else if (quests->IsKillingEnemiesQuestStepEnabled(_heroIndex))
            _behaviourTreeToUse = BehaviourTreeToUse::Enemies;
        else if (quests->IsCollectSoulsQuestStepEnabled(_heroIndex))
            _behaviourTreeToUse = BehaviourTreeToUse::Souls;
    }
    Engine::BehaviorTree* tree = _behaviorTree.Get();
    if (!tree) return;
    tree->SetExternalBehavior(TreeFor(_behaviourTreeToUse));
    // Before the match starts this does nothing, and the tree just set waits for EnableActions.
    ResumeTree();
}

void NpcHero::ResumeTree() {
    if (Engine::BehaviorTree* tree = _behaviorTree.Get(); tree && _actionsEnabled && IsAlive())
        tree->SetEnabled(true);
}

void NpcHero::PauseTree() {
    if (Engine::BehaviorTree* tree = _behaviorTree.Get()) tree->SetEnabled(false);
}

void NpcHero::OnLevelUp(const XpLevelCounterBase::OnLevelUpEventArgs& /*args*/) {
    // No sound, no heal, no level-up event, and the level-0 speed and damage factors stay.
    _isLevelingUp = true;
    ShowLevelUp();
    if (auto* notifications = UI::Notification::NotificationManager::Instance())
        notifications->ShowNotification(
            Engine::Format(LevelUpMessage, _playerName, xpLevelCounter()->LevelForUI()));
    PauseTree();
    // Pausing the tree alone would leave the agent walking to its last destination; this sets its
    // speed to 0.
    if (auto* npcMovement = _npcInputMovement.Get()) npcMovement->StopMoving();
    if (gameObject()->activeInHierarchy()) StartRoutine(ResumeTreeLater());
}

Engine::Routine NpcHero::ResumeTreeLater() {
    co_await Engine::WaitForSeconds(LevelUpPauseTime);
    // State is checked again after the wait, so a hero that died during that second stays off.
    ResumeTree();
}

// This and the next three handlers each add one item under the hero's own index; without a quest
// manager nothing is counted.
void NpcHero::HeroItemHolder_OnKeyCollected() {
    if (QuestManager* quests = QuestManager::Instance()) quests->IncreaseCurrentKeyAmount(_heroIndex, 1);
}
void NpcHero::HeroItemHolder_OnChestCollected() {
    if (QuestManager* quests = QuestManager::Instance()) quests->IncreaseCurrentChestAmount(_heroIndex, 1);
}
void NpcHero::HeroItemHolder_OnCoinCollected() {
    if (QuestManager* quests = QuestManager::Instance()) quests->IncreaseCurrentCoinAmount(_heroIndex, 1);
}
void NpcHero::HeroItemHolder_OnSoulCollected() {
    if (QuestManager* quests = QuestManager::Instance()) quests->IncreaseCurrentSoulAmount(_heroIndex, 1);
}

void NpcHero::QuestManager_OnStepCompleted(const QuestManager::OnQuestMessageArgs& args) {
    Hero::QuestManager_OnStepCompleted(args);
    // Other heroes' steps arrive here too and must not change this hero's tree.
    if (args.heroIndex == _heroIndex) UpdateBehaviourTreeToUse();
}

void NpcHero::QuestManager_OnQuestAssigned(int heroIndex) {
    if (heroIndex == _heroIndex) UpdateBehaviourTreeToUse();
}

void NpcHero::SetAgentType(const std::shared_ptr<const AI::AgentTypeReference>& type) {
    Engine::NavMeshAgent* navAgent = _navMeshAgent.Get();
    // Update asks for the warning type on every frame while health is low; the comparison keeps it
    // from being set again each time.
    if (navAgent && type && navAgent->agentTypeID() != type->AgentTypeInt())
        navAgent->SetAgentTypeID(type->AgentTypeInt());
}

void NpcHero::Update() {
    // Once low, the wider agent stays for the match; a hero standing in thorns keeps its type until it
    // has left them, so the switch never strands it inside a hazard.
    Stats::Health* h = health();
    // The check of the maximum also guards the division below.
    if (IsOnThorns() || !h || h->MaxHp() <= 0) return;
    // With the default threshold 0.3, 25 of 100 hit points switches the agent and 40 of 100 does
    // not.
    if (h->CurrentHp() / h->MaxHp() <= _warningHealthThreshold) SetAgentType(_warningHealthAgent);
}

void NpcHero::OnTriggerEnter(Engine::Collider* other) {
    Engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (!object) return;
    if (auto* hotSpot = object->GetComponent<Map::CoinHotSpot>()) hotSpot->DisableCoinHotSpot();
    // A count, not a flag: in two overlapping hazards it is 2, and leaving one still leaves the
    // hero on thorns.
    if (object->GetComponent<Map::Stats::EnvironmentContactDamage>()) ++_thornsInside;
}

void NpcHero::OnTriggerExit(Engine::Collider* other) {
    Engine::GameObject* object = other ? other->gameObject() : nullptr;
    // Initialize may zero the count while the hero is inside a hazard. Without the check the later
    // exit would give -1, and the next entry would then read as 0, not on thorns.
    if (object && object->GetComponent<Map::Stats::EnvironmentContactDamage>() && _thornsInside > 0)
        --_thornsInside;
}

}  // namespace Game::Unit::Hero
