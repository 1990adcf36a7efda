#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/IColored.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/UIMesh.h"

namespace Engine {

class Canvas;
class RectTransform;

/// Base of the UI's visible widgets: a colour (IColored, for animators and tweens) and whether it
/// catches presses (`_raycastTarget`). Its object needs a RectTransform under a Canvas.
class Graphic : public Behaviour, public IColored {
    AQ_COMPONENT(Graphic, Behaviour)
    Color _color = Color::White();
    bool _raycastTarget = true;
    AQ_FIELDS(_color, _raycastTarget)

public:
    Color GetColor() const override { return _color; }
    void SetColor(const Color& color) override { _color = color; }
    const Color& color() const { return _color; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    RectTransform* rectTransform() const;
    /// The nearest canvas above it; null when none.
    Canvas* canvas() const;

    /// A button's state tint, multiplied with the colour when drawn (kept apart from the colour so
    /// animators and buttons do not fight).
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }

    /// Engine-internal: the quads of this widget in its rectangle's space.
    virtual void Populate(UIMesh& mesh) = 0;

protected:
    Color DrawColor() const {
        return {_color.r * tint_.r, _color.g * tint_.g, _color.b * tint_.b, _color.a * tint_.a};
    }

private:
    Color tint_ = Color::White();
};

}  // namespace Engine
