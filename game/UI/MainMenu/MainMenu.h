#pragma once
#include "UI/HUD/GoldCounter.h"
#include "UI/InteractableButton/MusicSettingButton.h"
#include "engine/animation/Animator.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace UI::MainMenu {

/// The main menu scene's controller: frame pacing, the fade-in after the load, the menu music and its
/// switch, the current chapter's picture and the gold total, and, a second after the menu opens, the
/// fly-ins of the rewards that the last matches queued.
class MainMenu : public Engine::Behaviour {
    AQ_COMPONENT(MainMenu, Engine::Behaviour)
    Engine::Ref<HUD::GoldCounter> _goldCounter;
    Engine::Ref<InteractableButton::MusicSettingButton> _musicSettingButton;  ///< may be absent
    Engine::Ref<Engine::Transform> _equipmentDestination;  ///< where material and piece fly-ins end
    Engine::Ref<Engine::Transform> _goldDestination;       ///< where coin fly-ins end
    Engine::Ref<Engine::Transform> _particlesOrigin;       ///< where every fly-in starts
    Engine::Ref<Engine::Animator> _goldAnimator;           ///< wobbles when a coin arrives; may be absent
    Engine::Ref<Engine::Animator> _equipmentAnimator;      ///< wobbles when a material or piece arrives
    Engine::Ref<Engine::Image> _chapterImage;              ///< the picture of the current chapter
    AQ_FIELDS(_goldCounter, _musicSettingButton, _equipmentDestination, _goldDestination, _particlesOrigin,
              _goldAnimator, _equipmentAnimator, _chapterImage)
    AQ_METHODS(PlayGame)

public:
    static constexpr int WobbleTrigger = Engine::Animator::StringToHash("Wobble");

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Waits a second, then flies the queued coins in, and after random pauses the materials and pieces.
    Engine::Routine CreateParticles();
    void RewardUIParticleManager_OnGoldParticleReached();
    void RewardUIParticleManager_OnMaterialOrEquipmentParticleReached();
    /// Loads the arena once, without spending energy (the battle button is the menu's way to play).
    void PlayGame();
    void OnMusicButtonClicked(bool isEnabled);

    bool isLoading() const { return _isLoading; }

private:
    bool _isLoading = false;
};

}  // namespace UI::MainMenu
