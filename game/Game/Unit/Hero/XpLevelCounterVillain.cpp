/*
 * Registers the villain's counter, which takes its counting and levelling unchanged from
 * XpLevelCounterBase.
 */
#include "Game/Unit/Hero/XpLevelCounterVillain.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::XpLevelCounterVillain)
