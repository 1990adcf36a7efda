/*
 * Keeps the list of enabled animators and advances them by the frame's delta time. Animators may
 * enter and leave while OnAnimate walks the list, so removal only blanks an entry and the gaps are
 * closed after the walk.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace Engine {

static SubsystemRegistrar<AnimationSystem> registrar(FrameOrder::Animation);

AnimationSystem* AnimationSystem::Find() {
    return Runtime::Exists() ? Runtime::Current().Get<AnimationSystem>() : nullptr;
}

void AnimationSystem::Register(Animator* animator) {
    // A second entry would advance the animator twice a frame.
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

// Erasing here would shift later entries under OnAnimate's index and make it skip one.
void AnimationSystem::Unregister(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    *it = nullptr;
    dirty_ = true;
}

size_t AnimationSystem::activeCount() const {
    return size_t(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimationSystem::OnAnimate() {
    const float dt = Time::deltaTime();
    // Event handlers may enable, disable or destroy animators: new ones wait for the next frame.
    const size_t count = animators_.size();
    // Goes by index, as a Register call from a handler may reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (!a || a->IsDestroying() || !a->isActiveAndEnabled()) continue;
        Runtime::Current().Guard(a, "Animator", [&] { a->Advance(dt); });
    }
    if (dirty_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
        dirty_ = false;
    }
}

}  // namespace Engine
