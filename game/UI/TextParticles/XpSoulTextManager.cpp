/*
 * Registers the soul variant as a component; its showing code is inherited.
 */
#include "UI/TextParticles/XpSoulTextManager.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::TextParticles::XpSoulTextManager)
