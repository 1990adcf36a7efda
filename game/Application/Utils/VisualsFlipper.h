#pragma once
#include "Application/Utils/VisualsModifier.h"

namespace Application::Utils {

/// Mirrors a sprite-like child left or right, toward the side its target is on.
class VisualsFlipper : public VisualsModifier {
    AQ_COMPONENT(VisualsFlipper, VisualsModifier)
    Engine::Ref<Engine::Transform> _visuals;  ///< the child mirrored by its local x scale
    AQ_FIELDS(_visuals)

public:
    void Update() override;

    /// Enables and turns right.
    void Initialize() override;
    void Enable() override { _isEnabled = true; }
    void Disable() override { _isEnabled = false; }
    bool IsFacingLeft() const override { return _isFacingLeft; }

private:
    void TurnRight();
    void TurnLeft();
    bool _isFacingLeft = false;
};

}  // namespace Application::Utils
