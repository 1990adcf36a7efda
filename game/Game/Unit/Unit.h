#pragma once
#include "engine/core/Behaviour.h"

namespace Game::Unit {

/// Every hero and every enemy.
class Unit : public Engine::Behaviour {
    AQ_COMPONENT(Unit, Engine::Behaviour)
public:
    /// Whether the unit can be aimed at and fought: a hero while its health lives; an enemy from the end
    /// of its appear animation until its death.
    virtual bool IsAlive() const = 0;
};

}  // namespace Game::Unit
