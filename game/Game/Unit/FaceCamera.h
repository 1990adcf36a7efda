#pragma once
#include "engine/core/Behaviour.h"

namespace Game::Unit {

/// A billboard: after every per-frame update its object takes the main camera's rotation.
class FaceCamera : public Engine::Behaviour {
    AQ_COMPONENT(FaceCamera, Engine::Behaviour)
public:
    void LateUpdate() override;
};

}  // namespace Game::Unit
