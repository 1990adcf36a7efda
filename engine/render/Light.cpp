#include "engine/render/Light.h"

#include "engine/serialize/TypeRegistry.h"

namespace Engine {
AQ_REGISTER_COMPONENT(Light)
}  // namespace Engine
