/*
 * The rig calls UpdatePose once a frame on each camera that has registered. A newly seen target is
 * framed at once; after that the gap to DesiredPosition is damped. Only the position is written,
 * while the rotation decides from which side the target is seen.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(VirtualCamera)

void VirtualCamera::OnEnable() {
    if (auto* rig = CameraRig::Find()) rig->Add(this);
}
void VirtualCamera::OnDisable() {
    if (auto* rig = CameraRig::Find()) rig->Remove(this);
}
VirtualCamera::~VirtualCamera() {
    if (auto* rig = CameraRig::Find()) rig->Remove(this);
}

void VirtualCamera::SetFollow(Transform* target) {
    _follow = target;
}

Vector3 VirtualCamera::DesiredPosition() const {
    Transform* target = _follow.Get();
    if (!target) return transform()->position();
    return target->position() + _trackedObjectOffset - transform()->forward() * _cameraDistance;
}

namespace {
/// The part of a gap closed in `dt` when 99% of it closes in `time`.
float Damp(float gap, float time, float dt) {
    if (time <= 0) return gap;
    if (dt <= 0) return 0;
    // Exponential decay makes the result independent of the frame rate: with time 1, a dt of 0.5
    // closes 90%, and two such steps close 99%.
    return gap * (1.0f - std::exp(-std::log(100.0f) * dt / time));
}
}  // namespace

void VirtualCamera::UpdatePose(float deltaTime) {
    Transform* target = _follow.Get();
    // Forgetting the target makes the next one snap into place, even if it is the same one.
    if (!target) {
        framed_ = {};
        return;
    }
    Vector3 desired = DesiredPosition();
    if (framed_ != target->GetInstanceId()) {
        framed_ = target->GetInstanceId();
        transform()->SetPosition(desired);
        return;
    }
    Quaternion rotation = transform()->rotation();
    // The gap is turned into camera space so that each damping component acts on its own camera
    // axis.
    Vector3 gap = glm::inverse(rotation) * (desired - transform()->position());
    Vector3 step(Damp(gap.x, _damping.x, deltaTime), Damp(gap.y, _damping.y, deltaTime),
                 Damp(gap.z, _damping.z, deltaTime));
    transform()->SetPosition(transform()->position() + rotation * step);
}

}  // namespace Engine
