#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace Engine {

class CameraBrain;
class VirtualCamera;

/// The virtual-camera rig: after LateUpdate it moves every live virtual camera toward its framing,
/// then puts each camera brain at the pose of its chosen camera plus the impulses' shake.
class CameraRig final : public Subsystem {
public:
    struct Impulse {
        double start = 0;
        Vector3 velocity{0.0f};  ///< direction times force times amplitude
        float duration = 0.3f, frequency = 15;
    };

    explicit CameraRig(Runtime&) {}
    static CameraRig* Find();

    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    void Add(CameraBrain* brain);
    void Remove(CameraBrain* brain);
    void AddImpulse(const Impulse& impulse);
    /// The summed shake at scaled time `time`.
    Vector3 ImpulseAt(double time) const;
    size_t impulseCount() const { return impulses_.size(); }

    void OnPostLateUpdate() override;

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    std::vector<Impulse> impulses_;
    std::vector<VirtualCamera*> cameraScratch_;
    std::vector<CameraBrain*> brainScratch_;
};

}  // namespace Engine
