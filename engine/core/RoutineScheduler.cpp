/*
 * Starts, suspends, resumes and ends coroutine routines on behalf of their owners. Start runs a
 * routine up to its first wait; the wait's await_suspend then records in the shared RoutineTask
 * which frame sleeps and what it sleeps for. Tick checks those records once a frame and lets
 * Resume continue the routines that are due, while Finish destroys the coroutine and gives the
 * owner's count back. Finished tasks stay in the list until Compact moves them to the spare pool,
 * which happens only outside a Tick.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/CaughtExceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

namespace detail {
// The task pointer reaches nested routines through Routine::await_suspend, which copies it from
// the parent, so a wait at any depth lands in the one task that Start made.
void SuspendCurrent(Routine::Handle h, RoutineWait wait) {
    RoutineTask* task = h.promise().task;
    assert(task && "a routine waits only after StartRoutine");
    RoutineScheduler::Suspend(task, h, std::move(wait));
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.until = Time::timeAsDouble() + double(seconds_);
    // Tick wants a frame later than this one, so a wait of 0 seconds begun in frame 10 ends in
    // frame 11 at the earliest.
    w.frame = Time::frameCount();
    detail::SuspendCurrent(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = Time::realtimeSinceStartupAsDouble() + double(seconds_);
    w.frame = Time::frameCount();
    detail::SuspendCurrent(h, std::move(w));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frame;
    w.frame = Time::frameCount();
    detail::SuspendCurrent(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.frame = Time::frameCount();
    w.predicate = std::move(predicate_);
    detail::SuspendCurrent(h, std::move(w));
}

void RoutineScheduler::Suspend(RoutineTask* task, std::coroutine_handle<> h, RoutineWait wait) {
    task->current = h;
    task->wait = std::move(wait);
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.IsValid() || routine.IsDone()) return {};
    std::unique_ptr<RoutineTask> task;
    if (spare_.empty()) {
        task = std::make_unique<RoutineTask>();
    } else {
        task = std::move(spare_.back());
        spare_.pop_back();
        *task = RoutineTask{};
    }
    // Ids start at 1, which leaves 0 for the empty handle. A recycled task gets a new id, so an
    // old handle cannot stop the routine that now uses it.
    task->id = ++nextId_;
    task->owner = owner;
    task->ownerId = owner ? owner->GetInstanceId() : ObjectId{};
    task->top = std::move(routine);
    task->top.handle_.promise().task = task.get();
    task->current = task->top.handle_;
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    // Counted before the first Resume, because a routine that ends without waiting is finished
    // inside it and Finish takes one off again.
    if (owner) ++owner->routineCount_;
    Resume(*raw);
    return raw->finished ? RoutineHandle{} : RoutineHandle{raw->id};
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.finished) return;
    task.wait = RoutineWait{};
    task.running = true;
    task.current.resume();
    task.running = false;
    // The top frame decides: a nested exception is rethrown in its parent by await_resume and
    // reaches this promise only if no routine on the way catches it.
    auto& promise = task.top.handle_.promise();
    if (task.top.handle_.done()) {
        if (promise.exception) {
            try {
                std::rethrow_exception(promise.exception);
            } catch (const std::exception& e) {
                const std::string owner = task.owner && ObjectTable::IsAlive(task.ownerId)
                                              ? task.owner->DebugName()
                                              : std::string("a destroyed component");
                Log::Error("Exception in a routine of {0}: {1}", owner, e.what());
                Runtime::KeepContentError(e);
                CaughtExceptions::Notify("a routine of " + owner, e);
            } catch (...) {
                Log::Error("Unknown exception in a routine");
            }
        }
        Finish(task);
    } else if (task.stopRequested) {
        // A routine that stopped itself could not be destroyed while it ran; now that it is
        // suspended, its frame can go.
        Finish(task);
    }
}

void RoutineScheduler::Finish(RoutineTask& task) {
    if (task.finished) return;
    // Set before the frame is destroyed, so a destructor in it that stops routines skips this
    // task.
    task.finished = true;
    if (task.owner && ObjectTable::IsAlive(task.ownerId)) --task.owner->routineCount_;
    // Destroying the top frame destroys the nested frames it holds.
    task.top = Routine();
    task.current = {};
    task.wait = RoutineWait{};
}

void RoutineScheduler::Stop(Behaviour* owner, RoutineHandle handle) {
    if (!handle) return;
    for (auto& t : tasks_) {
        if (t->id == handle.id && t->owner == owner && !t->finished) {
            if (t->running)
                t->stopRequested = true;
            else
                Finish(*t);
            return;
        }
    }
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    for (auto& t : tasks_) {
        if (t->owner == owner && !t->finished) {
            if (t->running)
                t->stopRequested = true;
            else
                Finish(*t);
        }
    }
}

void RoutineScheduler::Tick(uint64_t frame, double time, double realTime) {
    constexpr double Epsilon = 1e-7;
    ++ticking_;
    // Routines started during this pass have already run up to their first wait in Start, so they
    // are left for the next frame.
    size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* t = tasks_[i].get();
        if (t->finished || t->running) continue;
        const RoutineWait& w = t->wait;
        if (frame <= w.frame) continue;
        bool due = false;
        switch (w.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::Frame:
                due = true;
                break;
            case RoutineWait::Kind::Seconds:
                // The tolerance absorbs rounding in the summed frame times, which could otherwise
                // push a wait one frame further.
                due = time + Epsilon >= w.until;
                break;
            case RoutineWait::Kind::RealSeconds:
                due = realTime + Epsilon >= w.until;
                break;
            case RoutineWait::Kind::Until:
                try {
                    due = w.predicate && w.predicate();
                } catch (const std::exception& e) {
                    Log::Error("Exception in a routine's wait condition: {0}", e.what());
                    Runtime::KeepContentError(e);
                    Finish(*t);
                    continue;
                }
                break;
        }
        if (due) Resume(*tasks_[i]);
    }
    --ticking_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (ticking_ > 0) return;
    // Finished tasks are kept for the next starts: a floating text or a hit flash starts one every time.
    size_t kept = 0;
    // Keeps the start order: from A done, B, C done, D the list becomes B, D, while A and C go to
    // the spares.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->finished && !tasks_[i]->running) {
            spare_.push_back(std::move(tasks_[i]));
        } else {
            if (kept != i) tasks_[kept] = std::move(tasks_[i]);
            ++kept;
        }
    }
    tasks_.resize(kept);
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& t : tasks_)
        if (!t->finished) ++n;
    return n;
}

void RoutineScheduler::Clear() {
    for (auto& t : tasks_) Finish(*t);
    tasks_.clear();
    spare_.clear();
}

}  // namespace Engine
