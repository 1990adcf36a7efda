#include "engine/render/SpriteRenderer.h"

#include "engine/serialize/TypeRegistry.h"

namespace Engine {
AQ_REGISTER_COMPONENT(SpriteRenderer)
}  // namespace Engine
