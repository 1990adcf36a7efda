#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {

/// One started routine with its nested chain; the scheduler resumes its innermost waiting frame.
struct RoutineTask {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    ObjectId ownerId;
    Routine top;
    std::coroutine_handle<> current;
    RoutineWait wait;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

/// Runs routines in the order they were started, once a frame.
class RoutineScheduler {
public:
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(Behaviour* owner, RoutineHandle handle);
    void StopAll(Behaviour* owner);
    /// Resumes every routine whose wait is over.
    void Tick(uint64_t frame, double time, double realTime);
    size_t Count() const;
    void Clear();

    static void Suspend(RoutineTask* task, std::coroutine_handle<> h, RoutineWait wait);

private:
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<std::unique_ptr<RoutineTask>> spare_;  // finished tasks, reused by Start
    uint64_t nextId_ = 0;
    int ticking_ = 0;
};

}  // namespace Engine
