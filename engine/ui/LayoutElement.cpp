/*
 * Registers the component that carries a child's layout sizes.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/serialize/TypeRegistry.h"

namespace Engine {
AQ_REGISTER_COMPONENT(LayoutElement)
}  // namespace Engine
