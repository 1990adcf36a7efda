#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {

class Collider;
struct Collision;

/// A component with the lifecycle, an enabled flag and routines. Game components derive from it.
///
/// Awake runs once when the object is first active in the hierarchy (even while the component is
/// disabled); OnEnable/OnDisable follow "enabled and active"; Start runs once before the first Update,
/// only while enabled. A disabled component gets no Update, FixedUpdate or LateUpdate, but its methods,
/// handlers and routines still run.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine; it runs at once up to its first wait. Refused (error log, empty handle) while
    /// the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts (delivered after the physics step).
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    /// A particle system on the same object finished.
    virtual void OnParticleSystemStopped() {}

    /// Which per-frame callbacks the concrete class overrides; set once at creation.
    enum Callback : uint8_t { HasUpdate = 1, HasFixedUpdate = 2, HasLateUpdate = 4 };

private:
    friend class Runtime;
    friend class GameObject;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  // between OnEnable and OnDisable
    uint8_t callbacks_ = HasUpdate | HasFixedUpdate | HasLateUpdate;
    int32_t updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1;
    int32_t routineCount_ = 0;
};

namespace detail {
/// Detects at compile time whether T overrides the per-frame callbacks, so the frame loop skips the
/// rest.
template <class T>
constexpr uint8_t CallbackMask() {
    // An override the mask cannot see (declared private) counts as present.
    uint8_t m = 0;
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= Behaviour::HasUpdate;
    } else {
        m |= Behaviour::HasUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            m |= Behaviour::HasFixedUpdate;
    } else {
        m |= Behaviour::HasFixedUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            m |= Behaviour::HasLateUpdate;
    } else {
        m |= Behaviour::HasLateUpdate;
    }
    return m;
}
}  // namespace detail

}  // namespace Engine

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
