#pragma once
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {

class Animator;

/// Advances every enabled animator on an active object once a frame, in the animation phase (after
/// the routines, before the tweens), in the order they were enabled.
class AnimationSystem final : public Subsystem {
public:
    explicit AnimationSystem(Runtime&) {}
    /// The running engine's animation system; nullptr when there is no runtime.
    static AnimationSystem* Find();

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    size_t activeCount() const;

    void OnAnimate() override;

private:
    std::vector<Animator*> animators_;
    bool dirty_ = false;
};

}  // namespace Engine
