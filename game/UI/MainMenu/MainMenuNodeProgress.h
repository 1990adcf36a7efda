#pragma once
#include "UI/MainMenu/MainMenuNodeTransitionProgress.h"

namespace UI::MainMenu {

/// One node of the progression path: coloured like a transition, with its level's quest kind as icon.
class MainMenuNodeProgress : public MainMenuNodeTransitionProgress {
    AQ_COMPONENT(MainMenuNodeProgress, MainMenuNodeTransitionProgress)
    Engine::Ref<Engine::Image> _questIcon;
    Engine::SpriteRef _coinsQuestSprite;
    Engine::SpriteRef _soulsQuestSprite;
    Engine::SpriteRef _keyChestQuestSprite;
    Engine::SpriteRef _enemiesQuestSprite;
    AQ_FIELDS(_questIcon, _coinsQuestSprite, _soulsQuestSprite, _keyChestQuestSprite, _enemiesQuestSprite)

public:
    void Initialize(const Application::Data::Progression::LevelData& levelData, bool completedNode,
                    bool currentNode) override;
    const Engine::Image* questIcon() const { return _questIcon.Get(); }
};

}  // namespace UI::MainMenu
