/*
 * Once a frame this drops expired impulses, moves the registered virtual cameras, then hands each
 * brain the camera of highest priority and the summed shake. Cameras and brains register
 * themselves as raw pointers, so they must leave the lists before they die. The cameras move
 * before the brains run, so a brain copies this frame's pose.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"

namespace Engine {

static SubsystemRegistrar<CameraRig> registrar(FrameOrder::CameraRig);

CameraRig* CameraRig::Find() {
    return Runtime::Exists() ? Runtime::Current().Get<CameraRig>() : nullptr;
}

template <class T>
static void AddOnce(std::vector<T*>& list, T* item) {
    // A camera listed twice would be damped twice a frame and close its gap too fast.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
static void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void CameraRig::Add(VirtualCamera* camera) {
    AddOnce(cameras_, camera);
}
void CameraRig::Remove(VirtualCamera* camera) {
    RemoveFrom(cameras_, camera);
}
void CameraRig::Add(CameraBrain* brain) {
    AddOnce(brains_, brain);
}
void CameraRig::Remove(CameraBrain* brain) {
    RemoveFrom(brains_, brain);
}
void CameraRig::AddImpulse(const Impulse& impulse) {
    impulses_.push_back(impulse);
}

Vector3 CameraRig::ImpulseAt(double time) const {
    Vector3 sum(0.0f);
    for (const Impulse& i : impulses_) {
        float t = float(time - i.start);
        if (t < 0 || t >= i.duration) continue;
        // The test above leaves 0 <= t < duration, so the divisor is positive and u stays below 1.
        // At t = 0.165 of 0.3, u is 0.55 and the envelope is (0.45 / 0.9)^2 = 0.25.
        float u = t / i.duration;
        // A sharp rise over the first tenth, then a smooth fall to exactly nothing at the end.
        float envelope = u < 0.1f ? u / 0.1f : std::pow((1.0f - u) / 0.9f, 2.0f);
        float phase = 2.0f * Math::Pi * i.frequency * t;
        Vector3 across = Math::Normalized(glm::cross(i.velocity, Math::Forward()));
        // A velocity along the forward axis gives a zero cross product, so up supplies the
        // sideways axis instead.
        if (across == Vector3(0.0f)) across = Math::Normalized(glm::cross(i.velocity, Math::Up()));
        // The sideways part has half the strength and its own rate and phase, so the shake does
        // not stay on one line.
        sum += i.velocity * (envelope * std::sin(phase)) +
               across * (glm::length(i.velocity) * 0.5f * envelope * std::sin(phase * 1.37f + 1.1f));
    }
    return sum;
}

void CameraRig::OnPostLateUpdate() {
    const double now = Time::timeAsDouble();
    impulses_.erase(std::remove_if(impulses_.begin(), impulses_.end(),
                                   [&](const Impulse& i) { return now - i.start >= double(i.duration); }),
                    impulses_.end());
    const float dt = Time::deltaTime();
    // Over copies, since a pose update or a brain may switch cameras on or off; the copies reuse
    // member buffers so the rig allocates nothing in a steady frame.
    cameraScratch_.assign(cameras_.begin(), cameras_.end());
    for (VirtualCamera* c : cameraScratch_) c->UpdatePose(dt);
    const Vector3 impulse = ImpulseAt(now);
    brainScratch_.assign(brains_.begin(), brains_.end());
    for (CameraBrain* b : brainScratch_) {
        VirtualCamera* best = nullptr;
        // Reads the live list, not the copy, so a camera switched off by a pose update or an
        // earlier brain is not chosen. The strict comparison leaves ties to the earlier entry.
        for (VirtualCamera* c : cameras_)
            if (!best || c->priority() > best->priority()) best = c;
        b->Apply(best, impulse);
    }
}

}  // namespace Engine
