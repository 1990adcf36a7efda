/*
 * Registers NavMeshSurface with the type registry, its only code here.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Engine::NavMeshSurface)
