#pragma once
#include <string>

#include "engine/behaviour/TaskStatus.h"
#include "engine/core/GameObject.h"

namespace Engine {

class BehaviorTree;
class BehaviorTreeInstance;
class ParentTask;

/// Declares a task class's registry name and its base, inside the class body (as AQ_COMPONENT does
/// for components). Parameters are listed with AQ_FIELDS.
#define AQ_TASK(Type, Base) AQ_COMPONENT(Type, Base)

/// A node of a behaviour tree. Each owner of a tree gets its own task objects, kept between runs, so a
/// task's fields keep what an earlier run left in them until its next OnStart changes them.
///
/// The runtime calls OnAwake once, when the tree first wakes on its owner; OnStart when the task begins
/// a run; OnUpdate on every tick while it runs, until it returns Success or Failure; OnEnd when it
/// finishes or is aborted.
class Task {
public:
    using Self = Task;
    using Super = void;
    virtual ~Task() = default;
    virtual const char* TypeName() const = 0;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}

    /// True for conditionals (and decorators that only reshape one): a composite with a conditional
    /// abort re-runs them on later ticks.
    virtual bool CanReevaluate() const { return false; }
    /// Runs the condition again for a conditional abort (OnUpdate, without OnStart or OnEnd).
    virtual TaskStatus Reevaluate() { return OnUpdate(); }

    /// The tree component running this task (nullptr in a tree built only to check content).
    BehaviorTree* Owner() const { return owner_; }
    GameObject* gameObject() const;
    Transform* transform() const;
    template <class T>
    T* GetComponent() const {
        GameObject* g = gameObject();
        return g ? g->GetComponent<T>() : nullptr;
    }

    TaskStatus status() const { return status_; }
    bool running() const { return running_; }
    ParentTask* parent() const { return parent_; }
    /// Index among the parent's children.
    int childIndex() const { return childIndex_; }
    /// Position in the tree, depth first from 0 at the root: lower runs first and has the higher priority.
    int index() const { return index_; }
    /// The optional "$name" of the node in the tree file.
    const std::string& label() const { return label_; }

protected:
    BehaviorTreeInstance* tree() const { return tree_; }

private:
    friend class BehaviorTreeInstance;
    friend class ParentTask;
    BehaviorTree* owner_ = nullptr;
    BehaviorTreeInstance* tree_ = nullptr;
    ParentTask* parent_ = nullptr;
    int childIndex_ = 0, index_ = 0, lastIndex_ = 0;
    TaskStatus status_ = TaskStatus::Inactive;
    bool running_ = false;
    std::string label_;
};

/// A task that does something over one or more ticks.
class Action : public Task {
    AQ_TASK(Action, Task)
public:
};

/// A task that tests something, normally in one tick; conditional aborts re-run it.
class Conditional : public Task {
    AQ_TASK(Conditional, Task)
public:
    bool CanReevaluate() const override { return true; }
};

}  // namespace Engine
