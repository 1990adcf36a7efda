#pragma once
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace Sandbox {

/// Stands in for a scene's controller until the scene is built: fades the screen back in after the
/// load, as the real controller will.
class ScenePlaceholder : public Engine::Behaviour {
    AQ_COMPONENT(ScenePlaceholder, Engine::Behaviour)

public:
    void Start() override;
};

}  // namespace Sandbox
