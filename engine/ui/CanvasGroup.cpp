/*
 * Registers the component and limits every opacity set through SetAlpha before storing it.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::isnan(alpha) ? 0.0f : Math::Clamp01(alpha);
}

}  // namespace Engine
