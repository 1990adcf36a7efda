/*
 * Registers the component whose header turns a stop notice into an event.
 */
#include "Game/Vfx/ParticleSystemStopper.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Vfx::ParticleSystemStopper)
