#pragma once
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Camera {

/// Camera shakes: enemies ask for a medium one when they are hit and when they die.
class ShakeManager : public Engine::Behaviour {
    AQ_COMPONENT(ShakeManager, Engine::Behaviour)
    Engine::Ref<Engine::ImpulseSource> _impulseSource;  ///< the rig's impulse source
    AQ_FIELDS(_impulseSource)
public:
    static constexpr float MediumShakeForce = 0.2f;

    static ShakeManager* Instance() { return instance_.Get(); }
    void Awake() override { instance_ = this; }

    /// One impulse of `force`.
    void Shake(float force) { _impulseSource->GenerateImpulse(force); }
    void MediumShake() { Shake(MediumShakeForce); }

private:
    static inline Engine::Ref<ShakeManager> instance_;
};

}  // namespace Game::Camera
