/*
 * Keeps a button's pressed state and tint, and turns clicks into calls. Pointer events change the
 * state and re-tint the graphic, while a click goes through Press, which checks interactability
 * again before it calls anything.
 */
#include "engine/ui/Button.h"

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

AQ_REGISTER_COMPONENT(Button)

void Button::OnEnable() {
    EnabledList<Button>::Add(this);
}
void Button::OnDisable() {
    EnabledList<Button>::Remove(this);
}

void Button::Awake() {
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Button::SetInteractable(bool value) {
    _interactable = value;
    // Drops a press in progress, so the button does not look pressed when it is made interactable
    // again.
    if (!value) pressed_ = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    if (!_interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled()) {
            // Tested before ignoreParentGroups, so a group that ignores its parents can still
            // block its own children. Disabled groups neither block nor stop the walk.
            if (!g->interactable()) return false;
            if (g->ignoreParentGroups()) break;
        }
    }
    return true;
}

void Button::ApplyTint() {
    if (Graphic* g = _targetGraphic.Get())
        g->SetTint(!IsInteractable() ? _disabledColor : pressed_ ? _pressedColor : _normalColor);
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    InvokeAll(_onClick, gameObject()->DebugName());
    onClick.Invoke();
}

}  // namespace Engine
