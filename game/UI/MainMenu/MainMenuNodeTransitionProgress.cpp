/*
 * Tints one element of the path by its state; the level data is not used here but is there for
 * overrides that need it.
 */
#include "UI/MainMenu/MainMenuNodeTransitionProgress.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::MainMenuNodeTransitionProgress)

namespace UI::MainMenu {

void MainMenuNodeTransitionProgress::Initialize(const Application::Data::Progression::LevelData&,
                                                bool completedNode, bool currentNode) {
    // Completed wins if both flags are set; with neither set the element counts as next.
    if (auto* background = _background.Get())
        background->SetColor(completedNode ? _completedNodeColor
                             : currentNode ? _currentNodeColor
                                           : _nextNodeColor);
}

}  // namespace UI::MainMenu
