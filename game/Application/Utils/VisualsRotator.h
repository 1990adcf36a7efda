#pragma once
#include "Application/Utils/VisualsModifier.h"
#include "Game/Unit/UnitFinder.h"

namespace Application::Utils {

/// Turns its own object about the vertical axis until its local +x points at the target.
class VisualsRotator : public VisualsModifier {
    AQ_COMPONENT(VisualsRotator, VisualsModifier)
    Engine::Ref<Game::Unit::UnitFinder> _unitFinder;  ///< kept for the templates, not used
    float _refreshTargetTime = 0;                     ///< seconds; kept for the templates, not used
    float _rotationSpeed = 10;  ///< share of the remaining turn made per second (capped at all of it)
    Engine::Ref<Engine::Transform> _visuals;  ///< kept for the templates, not used
    AQ_FIELDS(_unitFinder, _refreshTargetTime, _rotationSpeed, _visuals)

public:
    void Update() override;

private:
    float _currentRefreshTargetTime = 0;
};

}  // namespace Application::Utils
