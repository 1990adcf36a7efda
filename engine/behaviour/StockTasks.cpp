/*
 * Implements a timed wait, which fixes its duration at the start and then adds up frame time, and
 * a log task that finishes in one update.
 */
#include "engine/behaviour/StockTasks.h"

#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Engine {

AQ_REGISTER_TASK(Engine::Wait)
AQ_REGISTER_TASK_AS(Engine::LogTask, "Log")
AQ_REGISTER_TASK(Engine::Idle)

void Wait::OnStart() {
    // Read once per run, so a shared variable changed during the wait counts only from the next
    // start.
    duration_ =
        _randomWait ? Random::Range(_randomWaitMin.Value(), _randomWaitMax.Value()) : _waitTime.Value();
    elapsed_ = 0;
}

TaskStatus Wait::OnUpdate() {
    elapsed_ += Time::deltaTime();
    // With a duration of 1 and frames of 0.4, the third update succeeds at 1.2.
    return elapsed_ >= duration_ ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus LogTask::OnUpdate() {
    if (_logError)
        Log::Error("{0}", _text);
    else
        Log::Info("{0}", _text);
    return TaskStatus::Success;
}

}  // namespace Engine
