/*
 * Registers the shake component; its methods are inline in the header.
 */
#include "Game/Camera/ShakeManager.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Camera::ShakeManager)
