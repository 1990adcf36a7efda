/*
 * Common base of the path's elements: it holds the background and its three state colours, and
 * lets a derived class extend Initialize. Code that builds the path can therefore treat nodes and
 * transitions alike.
 */
#pragma once
#include "Application/Data/Progression/LevelData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Image.h"

namespace UI::MainMenu {

/// One transition of the progression path, coloured as completed, current or next.
class MainMenuNodeTransitionProgress : public Engine::Behaviour {
    AQ_COMPONENT(MainMenuNodeTransitionProgress, Engine::Behaviour)
protected:
    Engine::Ref<Engine::Image> _background;
    // The three colours all start as white, so the states look the same until other values are
    // set.
    Engine::Color _completedNodeColor = Engine::Color::White();
    Engine::Color _currentNodeColor = Engine::Color::White();
    Engine::Color _nextNodeColor = Engine::Color::White();
    AQ_FIELDS(_background, _completedNodeColor, _currentNodeColor, _nextNodeColor)

public:
    // Virtual, so a call through a base pointer also reaches MainMenuNodeProgress and sets its
    // icon.
    virtual void Initialize(const Application::Data::Progression::LevelData& levelData, bool completedNode,
                            bool currentNode);
    const Engine::Image* background() const { return _background.Get(); }
};

}  // namespace UI::MainMenu
