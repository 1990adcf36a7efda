#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// Makes camera shakes: each impulse moves every virtual camera's pose back and forth along
/// `_direction` (and a little across it) at `_frequency`, rising fast and decaying to nothing over
/// `_duration`. Impulses add up.
class ImpulseSource final : public Behaviour {
    AQ_COMPONENT(ImpulseSource, Behaviour)
    Vector3 _direction{0.0f, -1.0f, 0.0f};  ///< main axis of the shake (world)
    float _amplitude = 1;                   ///< metres of displacement per unit of force
    float _frequency = 15;                  ///< shakes per second
    float _duration = 0.3f;                 ///< seconds until an impulse has died away. [Limit: > 0]
    AQ_FIELDS(_direction, _amplitude, _frequency, _duration)
public:
    /// One impulse of this force (0.2 is a medium shake with the default amplitude).
    void GenerateImpulse(float force);
};

}  // namespace Engine
