#pragma once
#include <vector>

#include "Game/Collectible/ChestItem.h"
#include "Game/Collectible/KeyItem.h"
#include "Game/Map/PlaceHolders/IKeyChestSpawner.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Quest/QuestPanel.h"
#include "Game/Score/ScorePanel.h"
#include "engine/platform/KeyCode.h"
#include "engine/serialize/Template.h"

namespace Sandbox {

/// The quest test bed inside the combat sandbox. Once the hero test bed has seated the heroes it sets
/// the match's quest side up as the match controller will: the item pools and the map's coins, the
/// heroes' key and chest spots (it makes their keys and chests, standing in for the placeholder
/// manager), the quests, the score and its board, the quest panel, every hero's quest (the current
/// level's), the quest-goal indicators and the score tracking. The end of a quest is logged and kept.
/// The quest is the current level's: the node list holds one sandbox level per quest kind, and a key
/// moves to the next one and loads the sandbox again.
class QuestSandbox : public Engine::Behaviour, public Game::Map::PlaceHolders::IKeyChestSpawner {
    AQ_COMPONENT(QuestSandbox, Engine::Behaviour)
    Engine::TemplateRef _keyItemBlue, _keyItemGreen, _keyItemOrange, _keyItemYellow;
    Engine::TemplateRef _chestItemBlue, _chestItemGreen, _chestItemOrange, _chestItemYellow;
    Engine::Ref<Engine::Transform> _questItemsHolder;  ///< parent of the keys and chests
    int _coinXpAmount = 1;                             ///< experience of each map coin
    Engine::Ref<Game::Quest::QuestPanel> _questPanel;
    Engine::Ref<Game::Score::ScorePanel> _scorePanel;
    Engine::KeyCode _nextQuestKey = Engine::KeyCode::Q;  ///< the next sandbox level's quest
    AQ_FIELDS(_keyItemBlue, _keyItemGreen, _keyItemOrange, _keyItemYellow, _chestItemBlue, _chestItemGreen,
              _chestItemOrange, _chestItemYellow, _questItemsHolder, _coinXpAmount, _questPanel, _scorePanel,
              _nextQuestKey)

public:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void SpawnKey(int heroIndex) override;
    void SpawnChest(int heroIndex) override;
    Game::Collectible::KeyItem* KeyItem(int heroIndex) const override;
    Game::Collectible::ChestItem* ChestItem(int heroIndex) const override;

    /// The map's coins, in placeholder order.
    const std::vector<Engine::Ref<Game::Collectible::XpItem>>& Coins() const { return _coins; }
    /// The hero whose quest completed first; -1 while none has.
    int QuestWinner() const { return _questWinner; }
    /// Every quest completion, in order (a hero that completes again is listed again).
    const std::vector<int>& QuestCompletions() const { return _questCompletions; }

private:
    void SpawnXpItems();
    void ReadKeyChestPlaceHolders(int heroCount);
    const Engine::TemplateRef& TemplateFor(int heroIndex, bool chest) const;
    Engine::Vector3 SpotFor(int heroIndex, bool chest) const;
    void QuestManager_OnStepCompleted(const Game::Quest::QuestManager::OnQuestMessageArgs& args);
    void QuestManager_OnQuestCompleted(const Game::Quest::QuestManager::OnQuestMessageArgs& args);

    std::vector<Engine::Vector3> _keyPotentialPositions, _chestPotentialPositions;
    std::vector<Engine::Ref<Game::Collectible::KeyItem>> _keyInstances;
    std::vector<Engine::Ref<Game::Collectible::ChestItem>> _chestInstances;
    std::vector<Engine::Ref<Game::Collectible::XpItem>> _coins;
    std::vector<int> _questCompletions;
    int _questWinner = -1;
};

}  // namespace Sandbox
