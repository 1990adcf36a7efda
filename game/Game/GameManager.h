#pragma once
#include <memory>

#include "Application/Data/Progression/LevelData.h"
#include "Application/Data/RankRewards/RankRewardsData.h"
#include "Application/Telemetry/LevelResult.h"
#include "Application/Utils/CountDown.h"
#include "Game/Equipment/EquipmentRewards.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Unit/Hero/Hero.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/serialize/Reflection.h"

namespace Game {

/// The match controller, one per arena scene. It reads the level from the saved node, loads its map
/// additively, sets every match manager up in one fixed order when the map has arrived, runs the start
/// sequence (or a fast start) and starts play; then it ends the match at the first of the clock
/// reaching zero, the player's hero dying or any hero completing its quest, reports the end, counts
/// the attempt, pays the gold, draws the equipment by the player's rank, saves it all and hands the
/// figures to the match display.
class GameManager : public Engine::Behaviour {
    AQ_COMPONENT(GameManager, Engine::Behaviour)
    /// Gold paid by final rank.
    std::shared_ptr<const Application::Data::RankRewards::RankRewardsData> _rankRewardsData;
    bool _skipIntro = false;    ///< no start sequence: play starts FastStartGameTime after set-up
    bool _enableHacks = false;  ///< developer keys: W wins, L hands hero 1 the win
    float _matchTime = 120;     ///< seconds on the match clock
    AQ_FIELDS(_rankRewardsData, _skipIntro, _enableHacks, _matchTime)

public:
    static constexpr float FastStartGameTime = 0.1f;
    static constexpr float EndGameTime = 1.0f;
    static constexpr float FogOfWarDelay = 0.008333334f;  ///< 1/120 s

    static GameManager* Instance() { return instance_.Get(); }
    /// Turns the developer keys on in every arena of the run, whatever the scene says (tests).
    static void ForceEnableHacks(bool enable) { forceHacks_ = enable; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Seconds left on the match clock (all of them before play starts and in the tutorial).
    float GetRemainingTime() const;
    void StartGame();
    Engine::Routine WaitAndStartGame(float time);
    Engine::Routine StartFogOfWarWithDelay();

    /// The player leaves the match: takes the match's one end for the leave, so no end of the match's
    /// own follows it. False once the match has ended (or been left): the press must do nothing.
    bool EndMatchByLeaving();

    /// The three ends; each stops play at once and reports EndGameTime later. Only the first of a
    /// match runs.
    void CountDown_OnCountDownEnded();
    void Hero_OnHeroDead();
    void QuestManager_OnQuestCompleted(const Quest::QuestManager::OnQuestMessageArgs& args);
    /// The tutorial's end banner ended: the arena loads again for the saved node.
    void UIManager_OnTutorialMatchEndAnimationEnded();

    /// Stops play: notifications, clock, the controller's handlers, heroes, summoned enemies and their
    /// spawners, enemy projectiles, hint text, skill show, joystick, ranking.
    void DisableActions();
    void DisableUI();
    void GainAccumulatedAndRankGoldOnly(int rankGoldWon);
    /// Draws the pieces and material units of the player's rank and saves them.
    void GenerateRewards();
    void RewardEquipmentPiece();
    void RewardEquipmentMaterials();
    /// The game-end report, then the attempt count of the saved node.
    void SendGameEndAnalyticsEvent(const Application::Data::Progression::LevelData& levelData,
                                   Application::Telemetry::LevelResult result, int rank);

    // State, for the match display and tests.
    bool IsTutorial() const { return _isTutorial; }
    bool IsSetUp() const { return _isSetUp; }
    bool IsPlaying() const { return _isPlaying; }
    bool IsMatchEnded() const { return _isMatchEnded; }
    /// The end's figures have been paid, saved and handed to the display.
    bool IsReported() const { return _isReported; }
    int AccumulatedGoldAmount() const { return _accumulatedGoldAmount; }
    const Equipment::EquipmentPieceRewards& EquipmentPieceInstanceRewards() const {
        return _equipmentPieceInstanceRewards;
    }
    const Equipment::EquipmentMaterialRewards& EquipmentMaterialsRewards() const {
        return _equipmentMaterialsRewards;
    }
    Application::Utils::CountDown* MatchCountDown() const { return _matchCountDown.Get(); }

private:
    void SceneLoader_OnSceneLoaded();
    void QuestManager_OnStepCompleted(const Quest::QuestManager::OnQuestMessageArgs& args);
    void Hero_OnHeroXpGained(const Unit::Hero::XpLevelCounterBase::OnXpGainedEventArgs& args);
    void Hero_OnHeroLevelUp();
    void UIManager_OnMatchStartAnimationEnded();
    Engine::Routine WaitAndShowTimeIsUpPanel();
    Engine::Routine WaitAndShowYouDiedPanel();
    Engine::Routine WaitAndShowPlayerCompletedQuestPanel(bool isPlayerWinner);
    /// The time-up and death ends after their wait: report, rank and gathered gold, draws.
    int ReportAndPayRankEnd(Application::Telemetry::LevelResult result);
    /// The end's writes did not land (logged by the store): the pieces drawn leave the record in memory
    /// too, so a later save cannot keep them without the rest of the pay.
    static void ForgetUnsavedDraws();
    /// The first end of the match (or the leave) takes it; every later one is refused.
    bool TakeMatchEnd();
    int RankGold(int rank) const;
    /// The balance change of an end's gold payment.
    void ReportGold(int amount);
    void HandleDeveloperKeys();
    void LogEnd(const char* end, int rank, int gold) const;

    Engine::Ref<Application::Utils::CountDown> _matchCountDown;
    Engine::Ref<Unit::Hero::Hero> _hero;
    int _accumulatedGoldAmount = 0;
    bool _isTutorial = false;
    Equipment::EquipmentPieceRewards _equipmentPieceInstanceRewards;
    Equipment::EquipmentMaterialRewards _equipmentMaterialsRewards;
    bool _canUseHacks = false;
    bool _isSetUp = false;
    bool _isPlaying = false;
    bool _isMatchEnded = false;
    bool _isReported = false;

    static inline Engine::Ref<GameManager> instance_;
    static inline bool forceHacks_ = false;
};

}  // namespace Game
