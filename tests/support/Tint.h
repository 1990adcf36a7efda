#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/IColored.h"

namespace AqTest {

/// A component with a colour and nothing else, standing in for renderers and UI widgets.
class Tint : public Engine::Behaviour, public Engine::IColored {
    AQ_COMPONENT(Tint, Engine::Behaviour)
public:
    Engine::Color color = Engine::Color::White();
    Engine::Color GetColor() const override { return color; }
    void SetColor(const Engine::Color& c) override { color = c; }
};

}  // namespace AqTest
