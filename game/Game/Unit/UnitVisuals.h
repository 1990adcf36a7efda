/*
 * Drives an animator through one bool and two triggers, addressed by the hashes of their names.
 * RunAnimation sets the state that lasts, DieAnimation and RestartAnimation fire one-off changes
 * and each clears the other's trigger first, and pausing switches the animator itself off. The
 * running flag is stored here as well, so IsRunning answers without asking the animator.
 */
#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit {

/// The thin wrapper of a unit's animation state machine; the hero's visuals extend it.
class UnitVisuals : public Engine::Behaviour {
    AQ_COMPONENT(UnitVisuals, Engine::Behaviour)
    Engine::Ref<Engine::Animator> _animator;
    AQ_FIELDS(_animator)

public:
    static constexpr int Idle = Engine::Animator::StringToHash("Idle");  ///< trigger
    static constexpr int Run = Engine::Animator::StringToHash("Run");    ///< bool
    static constexpr int Die = Engine::Animator::StringToHash("Die");    ///< trigger

    virtual void Initialize();
    virtual void PauseVisuals();
    virtual void ResumeVisuals();
    virtual void DieAnimation();

    void ChangeDirection(float /*direction*/) {}
    void RunAnimation(bool isRunning);
    void RestartAnimation();
    bool IsRunning() const { return _isRunning; }

protected:
    Engine::Animator* animator() const { return _animator.Get(); }

private:
    bool _isRunning = false;
};

}  // namespace Game::Unit
