/*
 * Compares the target's x with its own each frame and mirrors the visuals by the sign of their
 * local x scale. The facing flag remembers the current side, so the scale is written only when the
 * side changes.
 */
#include "Application/Utils/VisualsFlipper.h"

#include <cmath>

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Utils::VisualsFlipper)

namespace Application::Utils {

void VisualsFlipper::Initialize() {
    Enable();
    TurnRight();
}

void VisualsFlipper::Update() {
    Engine::Transform* target = _target.Get();
    if (!_isEnabled || !target) return;
    float targetX = target->position().x, ownX = transform()->position().x;
    // An equal x counts as right, so a target straight above or below does not make the visuals
    // flicker.
    if (!_isFacingLeft && targetX < ownX)
        TurnLeft();
    else if (_isFacingLeft && targetX >= ownX)
        TurnRight();
}

void VisualsFlipper::TurnRight() {
    _isFacingLeft = false;
    if (Engine::Transform* v = _visuals.Get()) {
        Engine::Vector3 s = v->localScale();
        v->SetLocalScale({std::fabs(s.x), s.y, s.z});
    }
}

void VisualsFlipper::TurnLeft() {
    _isFacingLeft = true;
    if (Engine::Transform* v = _visuals.Get()) {
        Engine::Vector3 s = v->localScale();
        // Negating mirrors to the left only from a positive x, which TurnRight establishes with
        // fabs; calling this twice in a row would flip back.
        v->SetLocalScale({-s.x, s.y, s.z});
    }
}

}  // namespace Application::Utils
