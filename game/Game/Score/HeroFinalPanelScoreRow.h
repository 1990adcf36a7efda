#pragma once
#include "Game/Score/HeroScoreRow.h"
#include "engine/ui/Image.h"

namespace Game::Score {

/// A line of the final ranking on the rewards panel; its two images mark the player's line.
class HeroFinalPanelScoreRow : public HeroScoreRow {
    AQ_COMPONENT(HeroFinalPanelScoreRow, HeroScoreRow)
    Engine::Ref<Engine::Image> _rankBackground;
    Engine::Ref<Engine::Image> _background;
    AQ_FIELDS(_rankBackground, _background)

public:
    void UpdateColor(const Engine::Color& newRankBackgroundColor, const Engine::Color& newBackgroundColor);
};

}  // namespace Game::Score
