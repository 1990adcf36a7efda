#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Reflection.h"

namespace Application::Utils {

/// Turns an enemy's look toward its target; the enemy drives it (Initialize, SetTarget, Enable,
/// Disable) and asks it which way it faces. Starts disabled.
class VisualsModifier : public Engine::Behaviour {
    AQ_COMPONENT(VisualsModifier, Engine::Behaviour)

public:
    virtual void Initialize() { Enable(); }
    virtual void Enable() { _isEnabled = true; }
    virtual void Disable() { _isEnabled = false; }
    virtual bool IsFacingLeft() const { return false; }
    bool IsEnabled() const { return _isEnabled; }
    void SetTarget(Engine::Transform* target) { _target = target; }

protected:
    Engine::Ref<Engine::Transform> _target;  ///< what to face; a destroyed target stops the turning
    bool _isEnabled = false;                 ///< the per-frame turning runs only while set
};

}  // namespace Application::Utils
