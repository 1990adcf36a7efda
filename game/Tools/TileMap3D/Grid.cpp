/*
 * Registers the Grid component with the engine's type registry.
 */
#include "Tools/TileMap3D/Grid.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Tools::TileMap3D::Grid)
