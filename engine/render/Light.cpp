/*
 * Lists the light in EnabledList while it is enabled and removes it when disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/EnabledList.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {
AQ_REGISTER_COMPONENT(Light)

void Light::OnEnable() {
    EnabledList<Light>::Add(this);
}
void Light::OnDisable() {
    EnabledList<Light>::Remove(this);
}
}  // namespace Engine
