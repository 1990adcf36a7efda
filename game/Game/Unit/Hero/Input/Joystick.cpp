/*
 * Turns finger events into a deflection that other code polls through Instance(). Enabling the
 * object adds the three finger handlers and disabling it removes them; in between,
 * `_movementFinger` holds the index of the finger being followed, and events of other fingers are
 * ignored. Finger positions are in screen pixels while the artwork is placed in canvas units, so
 * the handlers convert by the canvas scale.
 */
#include "Game/Unit/Hero/Input/Joystick.h"

#include "engine/input/Input.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::Input::Joystick)

namespace Game::Unit::Hero::Input {

using Engine::Vector2;

void Joystick::Awake() {
    instance_ = this;
    // A joystick made from its template sits under the match's canvas and finds it there.
    if (!_canvas) _canvas = GetComponentInParent<Engine::Canvas>(true);
    _currentVisuals = _joystickVisuals;
    // The resting place is read before a touch can move the base; OnFingerUp puts the base back
    // there.
    if (auto* visuals = _currentVisuals.Get())
        if (auto* base = visuals->Base()) _startingPosition = {base->anchoredPosition(), 0.0f};
}

float Joystick::ScaleFactor() const {
    float scale = _canvas ? _canvas->scaleFactor() : 1.0f;
    // OnFingerDown and OnFingerMove divide by this, so a scale of zero or less is replaced by 1.
    return scale > 0 ? scale : 1.0f;
}

void Joystick::Reset() {
    _movementFinger.reset();
    if (auto* visuals = _currentVisuals.Get()) {
        if (auto* handle = visuals->Handle()) handle->SetAnchoredPosition({0, 0});
        visuals->Hide();
    }
    InputVector = Vector2(0.0f);
}

void Joystick::Subscribe(bool on) {
    Engine::Input* input = Engine::Input::Current();
    // Makes repeated calls harmless: OnDestroy after OnDisable removes nothing twice. Without an
    // input object `_subscribed` keeps its value.
    if (!input || on == _subscribed) return;
    if (on) {
        input->onFingerDown.Add(this, &Joystick::OnFingerDown);
        input->onFingerUp.Add(this, &Joystick::OnFingerUp);
        input->onFingerMove.Add(this, &Joystick::OnFingerMove);
    } else {
        input->onFingerDown.Remove(this, &Joystick::OnFingerDown);
        input->onFingerUp.Remove(this, &Joystick::OnFingerUp);
        input->onFingerMove.Remove(this, &Joystick::OnFingerMove);
    }
    _subscribed = on;
}

void Joystick::OnEnable() {
    Reset();
    // Must follow Reset, which hides the artwork.
    if (auto* visuals = _currentVisuals.Get()) visuals->Show();
    Subscribe(true);
}

void Joystick::OnDisable() {
    Reset();
    Subscribe(false);
}

void Joystick::OnDestroy() {
    Subscribe(false);
}

void Joystick::OnFingerDown(const Engine::Finger& finger) {
    if (_movementFinger) return;
    _movementFinger = finger.index;
    InputVector = Vector2(0.0f);
    JoystickVisuals* visuals = _currentVisuals.Get();
    if (!visuals) return;
    visuals->Show();
    // Pixels to canvas units: a touch at (600, 300) with scale 2 puts the base at (300, 150).
    if (auto* base = visuals->Base()) base->SetAnchoredPosition(finger.screenPosition / ScaleFactor());
}

void Joystick::OnFingerMove(const Engine::Finger& finger) {
    if (!_movementFinger || *_movementFinger != finger.index) return;
    JoystickVisuals* visuals = _currentVisuals.Get();
    Engine::RectTransform* base = visuals ? visuals->Base() : nullptr;
    if (!base) return;
    const float scale = ScaleFactor();
    // The reach in pixels: a base 200 wide at scale 2 gives 200. A finger 300 pixels to the right
    // is then cut to 200, the knob sits 100 canvas units out and the input is (1, 0); at 50 pixels
    // the input is (0.25, 0).
    const float radius = base->rect().width * 0.5f * scale;
    // A base without width has no reach: it reads as no input rather than a division by zero.
    if (!(radius > 0)) {
        InputVector = Vector2(0.0f);
        return;
    }
    Vector2 offset = finger.screenPosition - base->anchoredPosition() * scale;
    const float length = glm::length(offset);
    if (length > radius) offset = offset / length * radius;
    if (auto* handle = visuals->Handle()) handle->SetAnchoredPosition(offset / scale);
    InputVector = offset / radius;
}

void Joystick::OnFingerUp(const Engine::Finger& finger) {
    if (!_movementFinger || *_movementFinger != finger.index) return;
    _movementFinger.reset();
    if (auto* visuals = _currentVisuals.Get()) {
        if (auto* handle = visuals->Handle()) handle->SetAnchoredPosition({0, 0});
        if (auto* base = visuals->Base()) base->SetAnchoredPosition(Vector2(_startingPosition));
    }
    // Without this the last deflection would stay and pollers would go on reading it after the
    // finger lifts.
    InputVector = Vector2(0.0f);
}

}  // namespace Game::Unit::Hero::Input
