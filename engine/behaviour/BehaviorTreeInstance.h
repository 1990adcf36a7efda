#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/Composite.h"
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"

namespace Engine {

class BehaviorTreeAsset;
class BehaviorTree;

/// One tree built for one owner: its own task objects and variables, and the run state. Ticks run the
/// tree depth first from the root, resuming the running path; before that, the conditionals that
/// conditional aborts watch are re-run, and the first whose result changed aborts what it guards.
class BehaviorTreeInstance {
public:
    /// Builds the tree of `asset` (kept alive by the caller) for `owner`; without an owner it only
    /// checks the content. Throws ContentError naming `file`, the node path and the rule.
    BehaviorTreeInstance(const BehaviorTreeAsset& asset, BehaviorTree* owner, const std::string& file);
    ~BehaviorTreeInstance();
    BehaviorTreeInstance(const BehaviorTreeInstance&) = delete;
    BehaviorTreeInstance& operator=(const BehaviorTreeInstance&) = delete;

    /// Ends whatever runs; the next tick starts from the root (waking the tasks the first time).
    void Restart();
    /// One tick. After the root has ended, a tree with `restartWhenComplete` starts again on the next
    /// tick; otherwise it stays ended until Restart.
    void Tick(bool restartWhenComplete);
    /// Ends every running task (OnEnd, deepest first).
    void Stop();
    /// Makes the tick in progress unwind at once (its owner was switched off or swapped its tree).
    void Interrupt() { interrupted_ = true; }
    bool interrupted() const { return interrupted_; }

    /// Runs one task for this tick; engine-internal (ParentTask::RunChild).
    TaskStatus Execute(Task& task);
    /// Ends a running task and its running descendants; engine-internal.
    void Abort(Task& task);
    /// Called when a conditional under an aborting composite finished; engine-internal.
    void WatchConditional(Composite* composite, int child, TaskStatus status);

    Task* root() const { return root_.get(); }
    /// Every task, depth first.
    const std::vector<Task*>& tasks() const { return tasks_; }
    VariableStore& variables() { return variables_; }
    const VariableStore& variables() const { return variables_; }
    /// The root's result of the last tick (Inactive before the first).
    TaskStatus status() const { return status_; }
    const std::string& file() const { return file_; }

private:
    struct Watch {
        Composite* composite;
        int child;
        TaskStatus status;
    };
    std::unique_ptr<Task> BuildNode(const Json& j, Serial::ReadContext& ctx);
    void Number(Task& task, int& next);
    void Reevaluate();
    void RemoveWatches(int fromIndex, int toIndex);
    template <class F>
    bool Call(Task& task, const char* hook, F&& f);

    BehaviorTree* owner_;
    std::string file_;
    VariableStore variables_;
    std::unique_ptr<Task> root_;
    std::vector<Task*> tasks_;
    std::vector<Watch> watches_;
    TaskStatus status_ = TaskStatus::Inactive;
    bool awoken_ = false, ended_ = false, interrupted_ = false;
};

}  // namespace Engine
