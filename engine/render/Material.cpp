/*
 * Registers Material as an asset type with the type registry.
 */
#include "engine/render/Material.h"

#include "engine/serialize/TypeRegistry.h"

namespace Engine {
AQ_REGISTER_ASSET(Material)
}  // namespace Engine
