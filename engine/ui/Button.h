#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

/// A pressable widget. A click (press and release on it) while interactable runs the calls bound in
/// content (`_onClick`) and then the listeners added in code (`onClick`). The target graphic (its own
/// Graphic when unset) is tinted while pressed and while not interactable.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
    AQ_COMPONENT(Button, Behaviour)
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Color _normalColor = Color::White();
    Color _pressedColor{0.80f, 0.80f, 0.80f, 1.0f};
    Color _disabledColor{0.70f, 0.70f, 0.70f, 0.6f};
    std::vector<PersistentCall> _onClick;
    AQ_FIELDS(_interactable, _targetGraphic, _normalColor, _pressedColor, _disabledColor, _onClick)

public:
    void OnEnable() override;
    void OnDisable() override;
    /// Listeners added in code; they run after the content-bound calls.
    Event<> onClick;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// Interactable, enabled, active and not inside a non-interactable canvas group.
    bool IsInteractable() const;
    const std::vector<PersistentCall>& persistentCalls() const { return _onClick; }

    void Awake() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    /// Clicks it from code, as a tap would (nothing happens while it is not interactable).
    void Press();
    /// Engine-internal: re-applies the state tint (the UI does it every frame).
    void ApplyTint();

private:
    bool pressed_ = false;
};

}  // namespace Engine
