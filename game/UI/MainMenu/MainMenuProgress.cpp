/*
 * Builds the path from the node manager's level lists: completed levels first, then the current
 * one, then the ones ahead. CreateNode and CreateTransition differ only in template and parent,
 * and both pass through Create, which instantiates, initialises and activates the element. The
 * order of the calls is the order of the elements under their parents.
 */
#include "UI/MainMenu/MainMenuProgress.h"

#include "Application/Data/Progression/NodeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::MainMenuProgress)

namespace UI::MainMenu {

using Application::Data::Progression::LevelData;
using Application::Data::Progression::NodeManager;

void MainMenuProgress::Start() {
    auto* nodes = NodeManager::Instance().Get();
    if (!nodes) return;
    for (const auto& level : nodes->GetPreviousChaptersData()) {
        CreateNode(*level, true, false);
        // Each completed or coming level brings one transition and the current level none, which
        // leaves one fewer than the nodes: 2 completed, 1 current and 3 coming levels give 6 nodes
        // and 5 transitions.
        CreateTransition(*level, true, false);
    }
    auto current = nodes->GetCurrentLevelData();
    // Without a current level the completed part stays as built, with no title set and nothing
    // ahead.
    if (!current) return;
    CreateNode(*current, false, true);
    if (auto* title = _levelTitleText.Get()) title->SetText(current->SceneTitle());
    // The final node ends the path, so the levels after it are not asked for.
    if (current->IsFinalNode()) return;
    for (const auto& level : nodes->GetNextChaptersData()) {
        CreateNode(*level, false, false);
        CreateTransition(*level, false, false);
    }
}

void MainMenuProgress::Create(const Engine::TemplateRef& original, Engine::Transform* parent,
                              const LevelData& level, bool completedNode, bool currentNode) {
    if (!original) {
        Engine::Log::Error("{0}: MainMenuProgress is missing a node or transition template",
                           gameObject()->DebugName());
        return;
    }
    // Requested by the base type, which fits both templates; the virtual Initialize then does the
    // work of the actual class.
    auto* element = Engine::Instantiate<MainMenuNodeTransitionProgress>(original, parent);
    if (!element) return;
    element->Initialize(level, completedNode, currentNode);
    // Activated last, so the element appears with its colour and icon already set.
    element->gameObject()->SetActive(true);
}

void MainMenuProgress::CreateNode(const LevelData& level, bool completedNode, bool currentNode) {
    Create(_progressTemplate, _progressNodesParent.Get(), level, completedNode, currentNode);
}

void MainMenuProgress::CreateTransition(const LevelData& level, bool completedNode, bool currentNode) {
    Create(_progressNodeTransitionTemplate, _progressTransitionsParent.Get(), level, completedNode,
           currentNode);
}

void MainMenuProgress::CreateNodeAndTransition(const LevelData& level, bool completedNode, bool currentNode) {
    CreateNode(level, completedNode, currentNode);
    CreateTransition(level, completedNode, currentNode);
}

}  // namespace UI::MainMenu
