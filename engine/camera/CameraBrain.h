#pragma once
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

class VirtualCamera;

/// Sits on the camera object: after LateUpdate it takes the pose of the live virtual camera with the
/// highest priority (the earliest enabled among equals) and adds the shake of the impulses.
class CameraBrain final : public Behaviour {
    AQ_COMPONENT(CameraBrain, Behaviour)
public:
    void OnEnable() override;
    void OnDisable() override;
    ~CameraBrain() override;

    /// The virtual camera it followed last frame; nullptr when none was live.
    VirtualCamera* activeCamera() const;
    /// The shake added last frame.
    const Vector3& shakeOffset() const { return shake_; }

    /// Engine-internal (the camera rig).
    void Apply(VirtualCamera* camera, const Vector3& impulse);

private:
    ObjectId active_;
    Vector3 shake_{0.0f};
};

}  // namespace Engine
