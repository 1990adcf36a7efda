/*
 * Keeps the enabled sprite components in EnabledList<SpriteRenderer>: each one adds itself on
 * enable and removes itself on disable.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/EnabledList.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {
AQ_REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::OnEnable() {
    EnabledList<SpriteRenderer>::Add(this);
}
void SpriteRenderer::OnDisable() {
    EnabledList<SpriteRenderer>::Remove(this);
}
}  // namespace Engine
