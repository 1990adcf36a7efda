/*
 * Registers the component; its movement flag is handled inline in the header.
 */
#include "Sandbox/StandStillMovement.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Sandbox::StandStillMovement)
