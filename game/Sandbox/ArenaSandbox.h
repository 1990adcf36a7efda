#pragma once
#include "Game/Quest/QuestManager.h"
#include "Game/Unit/Hero/Hero.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/KeyCode.h"
#include "engine/serialize/Reflection.h"

namespace Sandbox {

/// Stands in for the match controller in the arena scene until it is built. It loads the current
/// level's map additively and, once the map has arrived, sets the match up in the controller's order
/// with the managers that exist: the map manager, the item pools, the placeholders (heroes, key and chest
/// spots, coins), the coin hot spots, the quests, the hero arrows, the player's hero and the camera,
/// the fog of war 1/120 s later, the enemy slots, the pre-placed enemies and the enemy shots, the
/// score; then it starts play 0.1 s later (no start sequence): every hero's quest, the heroes, the
/// villain (not in the tutorial), the pre-placed enemies, the joystick, the music and the score. During
/// play a step that turns into an enemy step makes the pre-placed enemies appear, a key step makes that
/// hero's key and chest. The match's ends come with the controller: a finished quest or the player's
/// death is logged. A key loads the arena anew on the next level of the node list, so that every map
/// can be played.
class ArenaSandbox : public Engine::Behaviour {
    AQ_COMPONENT(ArenaSandbox, Engine::Behaviour)
    Engine::KeyCode _nextLevelKey = Engine::KeyCode::N;  ///< the next level's map
    AQ_FIELDS(_nextLevelKey)

public:
    static constexpr float FastStartGameTime = 0.1f;
    static constexpr float FogOfWarDelay = 0.008333334f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The map has arrived and the match is set up; play runs from `Playing()` on.
    bool SetUp() const { return _setUp; }
    bool Playing() const { return _playing; }
    /// Heroes whose quest completed, in order.
    const std::vector<int>& QuestCompletions() const { return _questCompletions; }

private:
    void SceneLoader_OnSceneLoaded();
    void StartGame();
    Engine::Routine WaitAndStartGame(float time);
    Engine::Routine StartFogOfWarWithDelay();
    void QuestManager_OnStepCompleted(const Game::Quest::QuestManager::OnQuestMessageArgs& args);
    void QuestManager_OnQuestCompleted(const Game::Quest::QuestManager::OnQuestMessageArgs& args);
    void Hero_OnHeroLevelUp();
    void Hero_OnHeroDead();

    Engine::Ref<Game::Unit::Hero::Hero> _hero;
    bool _isTutorial = false;
    bool _setUp = false;
    bool _playing = false;
    std::vector<int> _questCompletions;
};

}  // namespace Sandbox
