#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Text.h"

namespace Game::Unit::Hero {

/// The level shown over a hero (callers pass the level counted from 1).
class LevelBox : public Engine::Behaviour {
    AQ_COMPONENT(LevelBox, Engine::Behaviour)
    Engine::Ref<Engine::Text> _levelText;
    AQ_FIELDS(_levelText)

public:
    /// Shows the level and activates the label.
    void Initialize(int level);
    void UpdateLevel(int level);
    /// Deactivates the label.
    void Disable() { gameObject()->SetActive(false); }
};

}  // namespace Game::Unit::Hero
