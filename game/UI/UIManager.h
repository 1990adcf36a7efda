#pragma once
#include <memory>
#include <vector>

#include "Application/Data/Skill/HeroSkillData.h"
#include "Application/Utils/CountDown.h"
#include "Game/Equipment/EquipmentRewards.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace UI {

/// The arena's match display: it sets the match panels up once the map has arrived, hides and shows
/// them in the match's phases and relays the end of the start sequence and of the tutorial's end
/// banner to the match controller. One per arena scene.
class UIManager : public Engine::Behaviour {
    AQ_COMPONENT(UIManager, Engine::Behaviour)

public:
    using Skill = std::shared_ptr<const Application::Data::Skill::HeroSkillData>;

    /// The start sequence's last animation ended: play starts.
    Engine::Event<> OnMatchStartAnimationEnded;
    /// The tutorial's end banner ended: the next arena loads.
    Engine::Event<> OnTutorialMatchEndAnimationEnded;
    Engine::Event<const Skill&> OnSkillSelected;

    static UIManager* Instance() { return instance_.Get(); }
    void Awake() override;

    /// Set-up once the map has arrived; the match clock is left unset in the tutorial. Hides every panel.
    void Initialize(Application::Utils::CountDown* matchCountDown, const std::vector<Skill>& skills,
                    bool isTutorial);
    void HideUI();
    void ShowUI();
    void ShowPanelAppearAnimations();
    /// Play has started: the hint text shows and its timer runs.
    void ShowTutorialText();
    void HideTutorialText();
    void HideSkillsShowPanel();
    void ShowMatchStartPanel();
    void HideMatchStartPanel();
    void ShowKeyQuestGoal();
    void ShowChestQuestGoal();
    void HideKeyQuestGoal();
    void HideChestQuestGoal();
    /// The end banners, with the figures the rewards panel shows after them.
    void ShowTimeIsUpPanel(bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                           const Game::Equipment::EquipmentPieceRewards& equipmentPieceInstanceRewards,
                           const Game::Equipment::EquipmentMaterialRewards& equipmentMaterialsRewards);
    void ShowYouDiedPanel(bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                          const Game::Equipment::EquipmentPieceRewards& equipmentPieceInstanceRewards,
                          const Game::Equipment::EquipmentMaterialRewards& equipmentMaterialsRewards);
    void ShowQuestCompletedPanel(bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                                 const Game::Equipment::EquipmentPieceRewards& equipmentPieceInstanceRewards,
                                 const Game::Equipment::EquipmentMaterialRewards& equipmentMaterialsRewards);
    void ShowSkillSelectionPanel(const std::vector<Skill>& skills);
    void ShowFinalScoresPanel();

    bool IsTutorial() const { return _isTutorial; }

private:
    Engine::Ref<Application::Utils::CountDown> _matchCountDown;
    bool _isTutorial = false;
    bool _isIntroEnded = false;
    static inline Engine::Ref<UIManager> instance_;
};

}  // namespace UI
