#pragma once
#include <optional>

#include "Game/Unit/Hero/Input/JoystickVisuals.h"
#include "engine/core/Event.h"
#include "engine/input/Finger.h"
#include "engine/ui/Canvas.h"

namespace Game::Unit::Hero::Input {

/// The floating on-screen stick: the first finger that touches the screen (outside the UI's widgets,
/// which keep their own fingers) places the base under it, and dragging moves the knob within the
/// base's rim. `InputVector` is the deflection, of length 0 to 1. Shown and hidden as a whole by the
/// match; while hidden it tracks no finger and reads zero.
class Joystick : public Engine::Behaviour {
    AQ_COMPONENT(Joystick, Engine::Behaviour)
    Engine::Ref<Engine::Canvas> _canvas;  ///< the screen canvas holding it; unset: the nearest above
    Engine::Ref<JoystickVisuals> _joystickVisuals;  ///< base and knob
    AQ_FIELDS(_canvas, _joystickVisuals)

public:
    static Joystick* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }

    /// The current deflection; written only by the joystick.
    Engine::Vector2 InputVector{0.0f};

    bool IsTracking() const { return _movementFinger.has_value(); }
    JoystickVisuals* Visuals() const { return _currentVisuals.Get(); }

private:
    void Reset();
    void OnFingerDown(const Engine::Finger& finger);
    void OnFingerMove(const Engine::Finger& finger);
    void OnFingerUp(const Engine::Finger& finger);
    float ScaleFactor() const;
    void Subscribe(bool on);

    Engine::Ref<JoystickVisuals> _currentVisuals;
    std::optional<int> _movementFinger;
    Engine::Vector3 _startingPosition{0.0f};
    bool _subscribed = false;
    static inline Engine::Ref<Joystick> instance_;
};

}  // namespace Game::Unit::Hero::Input
