#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/IColored.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// Fades and locks a whole UI subtree: its opacity (0..1) multiplies every widget below it;
/// `interactable` off makes buttons below ignore presses; `blocksRaycasts` off lets presses through.
/// As IColored its colour is white with the group's opacity as alpha.
class CanvasGroup : public Behaviour, public IColored {
    AQ_COMPONENT(CanvasGroup, Behaviour)
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
    AQ_FIELDS(_alpha, _interactable, _blocksRaycasts, _ignoreParentGroups)

public:
    float alpha() const { return _alpha; }
    /// Clamped to 0..1 (NaN reads as 0).
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }

    Color GetColor() const override { return {1, 1, 1, _alpha}; }
    void SetColor(const Color& color) override { SetAlpha(color.a); }
    void OnAfterDeserialize() override { SetAlpha(_alpha); }
};

}  // namespace Engine
