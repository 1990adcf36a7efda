/*
 * Registers the component type; its methods are inline in the header.
 */
#include "UI/MainMenu/EquipPieceButton.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::EquipPieceButton)
