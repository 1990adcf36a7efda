/*
 * Registers the UpgradeMaterial component with the engine; its behaviour is in the header.
 */
#include "UI/MainMenu/UpgradeMaterial.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::UpgradeMaterial)
