#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour/BehaviorTreeAsset.h"
#include "engine/behaviour/BehaviorTreeInstance.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace Engine {

/// Runs one behaviour tree asset on its object, ticking it once a frame in Update while enabled.
///
/// - Enabling the component, or giving it another tree, never ticks in that call: the tree starts from
///   its root on the next tick. Re-enabling after a disable starts again from the root; disabling ends
///   the running tasks (OnEnd).
/// - Each tree asset gets its own task objects and variables on this owner, built the first time it is
///   given and kept while the component lives, so swapping back to a tree finds its tasks as they were.
/// - Switching the tree or the component off from inside a tick takes effect when the tick has unwound.
class BehaviorTree final : public Behaviour {
    AQ_COMPONENT(BehaviorTree, Behaviour)
    std::shared_ptr<const BehaviorTreeAsset> _externalBehavior;  ///< {"$asset": "behaviours/X.json"}
    bool _restartWhenComplete = true;  ///< start again on the tick after the root ended
    AQ_FIELDS(_externalBehavior, _restartWhenComplete)
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const std::shared_ptr<const BehaviorTreeAsset>& externalBehavior() const { return _externalBehavior; }
    /// Gives the component a tree (null: none). Giving the tree it runs starts it again from the root.
    void SetExternalBehavior(std::shared_ptr<const BehaviorTreeAsset> tree);
    bool restartWhenComplete() const { return _restartWhenComplete; }
    void SetRestartWhenComplete(bool value) { _restartWhenComplete = value; }

    /// For benchmarks: called right before (`after` false) and right after (true) every tick of every
    /// tree; none by default.
    static inline void (*TickObserver)(const BehaviorTree& tree, bool after) = nullptr;

    /// The root's result of the last tick.
    TaskStatus status() const { return current_ ? current_->status() : TaskStatus::Inactive; }
    BehaviorTreeInstance* current() const { return current_; }
    uint64_t tickCount() const { return ticks_; }

    /// Sets a variable of the current tree; false (with an error) when it has none of that name and type.
    template <class T>
    bool SetVariableValue(const std::string& name, const T& value);
    /// A variable of the current tree; nullptr when it has none of that name and type.
    template <class T>
    const T* GetVariableValue(const std::string& name) const;
    /// The first task of type T in the current tree (depth first).
    template <class T>
    T* FindTask() const;

private:
    void Select(std::shared_ptr<const BehaviorTreeAsset> tree);
    BehaviorTreeInstance* InstanceFor(const std::shared_ptr<const BehaviorTreeAsset>& tree);

    std::vector<std::pair<std::shared_ptr<const BehaviorTreeAsset>, std::unique_ptr<BehaviorTreeInstance>>>
        instances_;
    BehaviorTreeInstance* current_ = nullptr;
    bool restartPending_ = true;
    bool ticking_ = false, stopAfterTick_ = false, swapAfterTick_ = false;
    std::shared_ptr<const BehaviorTreeAsset> pendingTree_;
    uint64_t ticks_ = 0;
};

template <class T>
bool BehaviorTree::SetVariableValue(const std::string& name, const T& value) {
    Variable<T>* v = current_ ? current_->variables().Find<T>(name) : nullptr;
    if (!v) {
        Log::Error("{0}: the behaviour tree {1} has no variable '{2}' of that type",
                   gameObject()->DebugName(), current_ ? current_->file() : std::string("(none)"), name);
        return false;
    }
    v->value = value;
    return true;
}

template <class T>
const T* BehaviorTree::GetVariableValue(const std::string& name) const {
    Variable<T>* v = current_ ? current_->variables().Find<T>(name) : nullptr;
    return v ? &v->value : nullptr;
}

template <class T>
T* BehaviorTree::FindTask() const {
    if (!current_) return nullptr;
    for (Task* t : current_->tasks())
        if (auto* found = dynamic_cast<T*>(t)) return found;
    return nullptr;
}

}  // namespace Engine
