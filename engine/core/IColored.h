#pragma once
#include "engine/core/Math.h"

namespace Engine {

/// A component with one tint colour (renderer materials, sprites, UI images and texts, canvas groups for
/// alpha). Animators and tweens drive colour and opacity through it, without knowing the component.
class IColored {
public:
    virtual ~IColored() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

}  // namespace Engine
