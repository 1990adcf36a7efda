#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// A camera pose that follows a target: it looks along its own object's forward axis and keeps
/// `cameraDistance` metres back from the target (plus `_trackedObjectOffset`), closing gaps with
/// damping. The rig moves it after LateUpdate; a CameraBrain puts the real camera at the pose of the
/// live virtual camera with the highest priority, shaken by impulses.
class VirtualCamera final : public Behaviour {
    AQ_COMPONENT(VirtualCamera, Behaviour)
    Ref<Transform> _follow;
    int _priority = 10;
    float _cameraDistance = 10;  ///< metres from the target along the view direction. [Limit: >= 0]
    Vector3 _damping{1.0f, 1.0f,
                     1.0f};  ///< seconds to close 99% of a gap along the camera's x, y, z; 0 = at once
    Vector3 _trackedObjectOffset{0.0f};  ///< world offset added to the target's position
    float _impulseGain = 1;              ///< how strongly impulses shake this camera; 0 = not at all
    AQ_FIELDS(_follow, _priority, _cameraDistance, _damping, _trackedObjectOffset, _impulseGain)
public:
    void OnEnable() override;
    void OnDisable() override;
    ~VirtualCamera() override;

    Transform* follow() const { return _follow.Get(); }
    /// A new target is framed at once, without damping.
    void SetFollow(Transform* target);
    float cameraDistance() const { return _cameraDistance; }
    void SetCameraDistance(float distance) { _cameraDistance = distance > 0 ? distance : 0; }
    int priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    const Vector3& damping() const { return _damping; }
    void SetDamping(const Vector3& damping) { _damping = damping; }
    float impulseGain() const { return _impulseGain; }

    /// Where the framing wants the camera now (no damping).
    Vector3 DesiredPosition() const;
    /// Moves the pose toward the framing; engine-internal (the camera rig, once a frame).
    void UpdatePose(float deltaTime);

private:
    ObjectId framed_;  // the target the pose last followed
};

}  // namespace Engine
