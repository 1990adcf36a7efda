/*
 * Registers the component type; its behaviour is inline in the header.
 */
#include "UI/InteractableButton/PointerListener.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::InteractableButton::PointerListener)
