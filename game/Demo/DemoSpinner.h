#pragma once
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace Demo {

/// Turns its object and logs once a second: the smallest thing that proves the frame loop runs.
class DemoSpinner : public Engine::Behaviour {
    AQ_COMPONENT(DemoSpinner, Engine::Behaviour)
    float _degreesPerSecond = 90;  ///< turning speed about +y
    AQ_FIELDS(_degreesPerSecond)

public:
    void Start() override;
    void Update() override;

private:
    Engine::Routine Report();
    int seconds_ = 0;
};

}  // namespace Demo
