/*
 * Joins the rig while enabled; the rig then calls Apply with the camera it chose, and this object
 * takes that camera's pose plus the shake.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(CameraBrain)

void CameraBrain::OnEnable() {
    if (auto* rig = CameraRig::Find()) rig->Add(this);
}
void CameraBrain::OnDisable() {
    if (auto* rig = CameraRig::Find()) rig->Remove(this);
}
CameraBrain::~CameraBrain() {
    // Without this the rig could keep a dangling pointer; after OnDisable it finds nothing to
    // remove.
    if (auto* rig = CameraRig::Find()) rig->Remove(this);
}

VirtualCamera* CameraBrain::activeCamera() const {
    return dynamic_cast<VirtualCamera*>(ObjectTable::Find(active_));
}

void CameraBrain::Apply(VirtualCamera* camera, const Vector3& impulse) {
    active_ = camera ? camera->GetInstanceId() : ObjectId{};
    // With no live camera the object stays at its last pose.
    if (!camera) {
        shake_ = Vector3(0.0f);
        return;
    }
    shake_ = impulse * camera->impulseGain();
    Transform* pose = camera->transform();
    transform()->SetPositionAndRotation(pose->position() + shake_, pose->rotation());
}

}  // namespace Engine
