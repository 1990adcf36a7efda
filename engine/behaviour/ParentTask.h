#pragma once
#include <memory>
#include <vector>

#include "engine/behaviour/Task.h"

namespace Engine {

/// A task with children: a composite (several) or a decorator (one).
class ParentTask : public Task {
    AQ_TASK(ParentTask, Task)
public:
    int childCount() const { return int(children_.size()); }
    Task* child(int index) const { return children_.at(size_t(index)).get(); }
    /// Children a node of this kind accepts.
    virtual int MinChildren() const { return 1; }
    virtual int MaxChildren() const { return 1 << 20; }

    /// Engine-internal: adopts a child while a tree is built.
    void AddChild(std::unique_ptr<Task> child);

protected:
    /// Runs child `index` for this tick (starting it when it does not run). While the tree is being
    /// interrupted (its owner switched off mid-tick) this reports Running so that the caller unwinds.
    TaskStatus RunChild(int index);
    /// Called after a child finished a run.
    virtual void OnChildFinished(int /*index*/, TaskStatus /*status*/) {}

private:
    std::vector<std::unique_ptr<Task>> children_;
};

}  // namespace Engine
