#pragma once
#include <string>

#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"

namespace Engine {

/// Running until `_waitTime` seconds of frame time have passed since it started (a random time in
/// [`_randomWaitMin`, `_randomWaitMax`] with `_randomWait`), then Success.
class Wait final : public Action {
    AQ_TASK(Wait, Action)
    Shared<float> _waitTime = 1.0f;
    bool _randomWait = false;
    Shared<float> _randomWaitMin = 1.0f;
    Shared<float> _randomWaitMax = 1.0f;
    AQ_FIELDS(_waitTime, _randomWait, _randomWaitMin, _randomWaitMax)
public:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    float duration_ = 0, elapsed_ = 0;
};

/// Writes `_text` to the log (as an error with `_logError`) and succeeds. Registered as "Log".
class LogTask final : public Action {
    AQ_TASK(LogTask, Action)
    std::string _text;
    bool _logError = false;
    AQ_FIELDS(_text, _logError)
public:
    TaskStatus OnUpdate() override;
};

/// Running for ever (until an abort or the tree's end takes it away).
class Idle final : public Action {
    AQ_TASK(Idle, Action)
public:
    TaskStatus OnUpdate() override { return TaskStatus::Running; }
};

}  // namespace Engine
