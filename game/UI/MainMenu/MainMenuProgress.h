#pragma once
#include "UI/MainMenu/MainMenuNodeProgress.h"
#include "engine/serialize/Template.h"
#include "engine/ui/Text.h"

namespace UI::MainMenu {

/// The player's place in the current chapter: one node per level of the chapter, from its first level to
/// its final node, joined by transitions, with the current level's title. Built once when the menu starts.
class MainMenuProgress : public Engine::Behaviour {
    AQ_COMPONENT(MainMenuProgress, Engine::Behaviour)
    Engine::Ref<Engine::Text> _levelTitleText;
    Engine::Ref<Engine::Transform> _progressNodesParent;        ///< holds the nodes, in path order
    Engine::Ref<Engine::Transform> _progressTransitionsParent;  ///< holds the transitions, in path order
    Engine::TemplateRef _progressTemplate;                      ///< of a MainMenuNodeProgress, inactive
    Engine::TemplateRef _progressNodeTransitionTemplate;        ///< of a MainMenuNodeTransitionProgress
    AQ_FIELDS(_levelTitleText, _progressNodesParent, _progressTransitionsParent, _progressTemplate,
              _progressNodeTransitionTemplate)

public:
    void Start() override;

    void CreateNode(const Application::Data::Progression::LevelData& level, bool completedNode,
                    bool currentNode);
    void CreateTransition(const Application::Data::Progression::LevelData& level, bool completedNode,
                          bool currentNode);
    void CreateNodeAndTransition(const Application::Data::Progression::LevelData& level, bool completedNode,
                                 bool currentNode);

private:
    void Create(const Engine::TemplateRef& original, Engine::Transform* parent,
                const Application::Data::Progression::LevelData& level, bool completedNode, bool currentNode);
};

}  // namespace UI::MainMenu
