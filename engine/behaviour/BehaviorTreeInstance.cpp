/*
 * Builds a task tree from JSON and runs it from the root, one tick at a time. Tasks are numbered
 * depth first, so a subtree is one unbroken index range, which is how watches are ordered and
 * dropped. A tick on a running tree first re-checks the watched conditions, which may abort tasks
 * and send a composite back to an earlier child, and then executes the root. Once interrupted_ is
 * set, Execute returns Running without ending tasks, so the calls unwind; Stop then clears the
 * flag and ends whatever still runs.
 */
#include "engine/behaviour/BehaviorTreeInstance.h"

#include <algorithm>

#include "engine/behaviour/BehaviorTree.h"
#include "engine/behaviour/BehaviorTreeAsset.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Cast.h"
#include "engine/core/CaughtExceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace {
/// Points Shared<T> fields at the tree's variables while it is built.
struct BuildScope {
    // The store that was active before, put back at the end so that one build inside another does
    // not lose the outer one.
    VariableStore* saved;
    explicit BuildScope(VariableStore* store) : saved(VariableStore::Building()) {
        VariableStore::Building() = store;
    }
    ~BuildScope() { VariableStore::Building() = saved; }
};
}  // namespace

BehaviorTreeInstance::BehaviorTreeInstance(const BehaviorTreeAsset& asset, BehaviorTree* owner,
                                           const std::string& file)
    : owner_(owner), file_(file), variables_(&asset.variables()) {
    Serial::ReadContext ctx(file);
    const Json& vars = asset.variables();
    if (!vars.is_null() && !vars.is_object()) {
        Serial::ReadContext::Scope s(ctx, "Variables");
        ctx.Fail("expected an object of variable names and starting values");
    }
    {
        BuildScope scope(&variables_);
        Serial::ReadContext::Scope s(ctx, "Root");
        if (asset.root().is_null()) ctx.Fail("a tree needs a root task");
        root_ = BuildNode(asset.root(), ctx);
    }
    if (vars.is_object()) {
        for (auto it = vars.begin(); it != vars.end(); ++it) {
            // After the tasks are built, the store holds only names that some task bound, so a
            // starting value with a misspelled name is reported here rather than ignored.
            if (Serial::IsCommentKey(it.key()) || variables_.Find(it.key())) continue;
            ctx.FailAt("/Variables/" + it.key(), "no task is bound to this variable");
        }
    }
    int next = 0;
    Number(*root_, next);
}

BehaviorTreeInstance::~BehaviorTreeInstance() = default;

// Gives each task its index and the last index of its subtree. For a root with children A and B,
// where A has one child, the root spans 0 to 3, A spans 1 to 2 and B is 3.
void BehaviorTreeInstance::Number(Task& t, int& next) {
    tasks_.push_back(&t);
    t.index_ = next++;
    if (auto* p = FastCast<ParentTask>(&t))
        for (int i = 0; i < p->childCount(); ++i) Number(*p->child(i), next);
    t.lastIndex_ = next - 1;
}

std::unique_ptr<Task> BehaviorTreeInstance::BuildNode(const Json& j, Serial::ReadContext& ctx) {
    if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string())
        ctx.Fail("expected a task {\"$type\": \"<task name>\", ...}, found " +
                 Serial::ReadContext::Describe(j));
    const std::string type = j["$type"].get<std::string>();
    const TaskInfo* info = TaskRegistry::Find(type);
    if (!info) ctx.Fail("unknown task '" + type + "'");
    std::unique_ptr<Task> task = info->create();
    info->read(*task, j, ctx);
    // Null when the tree is built only to validate its asset.
    task->owner_ = owner_;
    task->tree_ = this;
    if (j.contains("$name")) {
        Serial::ReadContext::Scope s(ctx, "$name");
        Serial::Read(j["$name"], task->label_, ctx);
    }
    auto* parent = FastCast<ParentTask>(task.get());
    int count = 0;
    if (j.contains("$children")) {
        Serial::ReadContext::Scope s(ctx, "$children");
        const Json& children = j["$children"];
        if (!parent) ctx.Fail("'" + type + "' takes no children");
        if (!children.is_array()) ctx.Fail("expected an array of tasks");
        for (size_t i = 0; i < children.size(); ++i) {
            Serial::ReadContext::Scope si(ctx, i);
            parent->AddChild(BuildNode(children[i], ctx));
        }
        count = int(children.size());
    }
    // `count` stays 0 without "$children", so a parent that needs a child fails here when the key
    // is missing.
    if (parent && (count < parent->MinChildren() || count > parent->MaxChildren())) {
        std::string want = parent->MinChildren() == parent->MaxChildren()
                               ? "exactly " + std::to_string(parent->MinChildren())
                               : "at least " + std::to_string(parent->MinChildren());
        ctx.Fail("'" + type + "' needs " + want + " child task(s), has " + std::to_string(count));
    }
    return task;
}

// Runs one task hook and turns a std::exception into false after reporting it, so one failing task
// does not end the tick. Execute and Reevaluate take false as Failure; for OnAwake and OnEnd the
// result is ignored. Exceptions of other types pass through.
template <class F>
bool BehaviorTreeInstance::Call(Task& task, const char* hook, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        const std::string where = std::string(task.TypeName()) + "." + hook + " of " + file_ + " on " +
                                  (owner_ ? owner_->gameObject()->DebugName() : std::string("no owner"));
        Log::Error("Exception in {0}: {1}", where, e.what());
        Runtime::KeepContentError(e);
        CaughtExceptions::Notify(where, e);
        return false;
    }
}

TaskStatus BehaviorTreeInstance::Execute(Task& task) {
    if (interrupted_) return TaskStatus::Running;
    // running_ lasts across ticks, so OnStart runs once per run of the task and OnUpdate once per
    // Execute.
    if (!task.running_) {
        task.running_ = true;
        task.status_ = TaskStatus::Running;
        if (!Call(task, "OnStart", [&] { task.OnStart(); })) {
            // A task whose OnStart threw counts as never started, so it gets no OnEnd.
            task.running_ = false;
            return task.status_ = TaskStatus::Failure;
        }
        if (interrupted_) return TaskStatus::Running;
    }
    TaskStatus s = TaskStatus::Failure;
    if (!Call(task, "OnUpdate", [&] { s = task.OnUpdate(); })) s = TaskStatus::Failure;
    // The result is dropped and running_ stays true, so that the later Stop still finds this task
    // and calls its OnEnd.
    if (interrupted_) return TaskStatus::Running;
    if (s == TaskStatus::Inactive) {
        Log::Error("{0} of {1} returned Inactive; taken as Failure", task.TypeName(), file_);
        s = TaskStatus::Failure;
    }
    if (s != TaskStatus::Running) {
        // Cleared before OnEnd, so an Abort reached from inside that hook returns at once and does
        // not end the task twice.
        task.running_ = false;
        task.status_ = s;
        Call(task, "OnEnd", [&] { task.OnEnd(); });
    }
    return s;
}

// Ends a running subtree from the leaves up, so a parent's OnEnd runs after those of its children.
// A task that is not running ends the descent, and nothing below it is visited.
void BehaviorTreeInstance::Abort(Task& task) {
    if (!task.running_) return;
    if (auto* p = FastCast<ParentTask>(&task))
        for (int i = 0; i < p->childCount(); ++i) Abort(*p->child(i));
    task.running_ = false;
    task.status_ = TaskStatus::Inactive;
    Call(task, "OnEnd", [&] { task.OnEnd(); });
}

void BehaviorTreeInstance::Stop() {
    interrupted_ = false;
    if (root_) Abort(*root_);
    watches_.clear();
}

void BehaviorTreeInstance::Restart() {
    Stop();
    // Without this, a tree that had ended with restartWhenComplete off would stay idle.
    ended_ = false;
    status_ = TaskStatus::Inactive;
}

// Records the status a condition returned, so that Reevaluate can notice a change. There is one
// watch per composite and child, and a repeat only updates its status. Watches are sorted by task
// index: with 2 and 7 present, 5 goes between them, so conditions earlier in the tree are checked
// first.
void BehaviorTreeInstance::WatchConditional(Composite* composite, int child, TaskStatus status) {
    for (Watch& w : watches_) {
        if (w.composite == composite && w.child == child) {
            w.status = status;
            return;
        }
    }
    Watch w{composite, child, status};
    auto at = std::find_if(watches_.begin(), watches_.end(), [&](const Watch& o) {
        return o.composite->child(o.child)->index() > composite->child(child)->index();
    });
    watches_.insert(at, w);
}

void BehaviorTreeInstance::RemoveWatches(int fromIndex, int toIndex) {
    watches_.erase(std::remove_if(watches_.begin(), watches_.end(),
                                  [&](const Watch& w) {
                                      int i = w.composite->child(w.child)->index();
                                      return i >= fromIndex && i <= toIndex;
                                  }),
                   watches_.end());
}

void BehaviorTreeInstance::Reevaluate() {
    for (size_t i = 0; i < watches_.size();) {
        // A copy, because RemoveWatches below may erase this entry while its values are still in
        // use.
        Watch w = watches_[i];
        Composite* c = w.composite;
        const AbortType type = c->abortType();
        const bool watchesSelf = type == AbortType::Self || type == AbortType::Both;
        const bool watchesLower = type == AbortType::LowerPriority || type == AbortType::Both;
        // Self: the composite runs a later child. Lower priority: the composite has ended and the
        // nearest running ancestor runs a branch after the one holding it.
        const bool self = watchesSelf && c->running() && c->ActiveChild() > w.child;
        Composite* ancestor = nullptr;
        int branch = -1;
        if (!self && watchesLower && !c->running()) {
            Task* node = c;
            for (ParentTask* p = c->parent(); p; node = p, p = p->parent()) {
                // Ended parents are climbed through, while `node` follows as the child on the
                // path. If a selector runs child 2 and the ended composite sits under its child 0,
                // then 2 > 0 makes the selector the ancestor and 0 the branch.
                if (!p->running()) continue;
                auto* comp = FastCast<Composite>(p);
                if (comp && comp->ActiveChild() > node->childIndex()) {
                    ancestor = comp;
                    branch = node->childIndex();
                }
                break;
            }
        }
        if (!self && !ancestor) {
            // The watch can no longer interrupt anything, so it goes. `i` stays put because the
            // next watch moves into its place.
            watches_.erase(watches_.begin() + long(i));
            continue;
        }
        Task& condition = *c->child(w.child);
        TaskStatus now = TaskStatus::Failure;
        if (!Call(condition, "OnUpdate", [&] { now = condition.Reevaluate(); })) now = TaskStatus::Failure;
        if (now == w.status) {
            ++i;
            continue;
        }
        if (self) {
            // Children before the condition keep their results and their watches. Those from the
            // condition onwards are ended, and their watches removed, since running them again can
            // register new ones.
            for (int k = w.child; k < c->childCount(); ++k) Abort(*c->child(k));
            c->JumpTo(w.child);
            RemoveWatches(condition.index(), c->lastIndex_);
        } else {
            // Abort ignores children that are not running, so calling it on all of them ends just
            // the active branch.
            for (int k = 0; k < ancestor->childCount(); ++k) Abort(*ancestor->child(k));
            ancestor->JumpTo(branch);
            RemoveWatches(ancestor->child(branch)->index(), ancestor->lastIndex_);
        }
        return;  // one abort per tick
    }
}

void BehaviorTreeInstance::Tick(bool restartWhenComplete) {
    if (!root_) return;
    // OnAwake waits for the first tick, so building a tree for validation calls no task hooks.
    // Restart leaves awoken_ set, so the hook runs once per instance.
    if (!awoken_) {
        awoken_ = true;
        for (Task* t : tasks_) Call(*t, "OnAwake", [&] { t->OnAwake(); });
    }
    if (!root_->running_) {
        // A finished tree that may not restart keeps the status of its last run.
        if (ended_ && !restartWhenComplete) return;
        watches_.clear();
    } else {
        Reevaluate();
    }
    status_ = Execute(*root_);
    // The status is Running here, and ended_ and the watches are left as they are until Stop or
    // Restart is called.
    if (interrupted_) return;
    if (status_ != TaskStatus::Running) {
        ended_ = true;
        watches_.clear();
    }
}

}  // namespace Engine
