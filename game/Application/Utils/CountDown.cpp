/*
 * Each frame lowers the remaining time, then compares it with a moving mark to raise second ticks
 * and with zero to raise the end.
 */
#include "Application/Utils/CountDown.h"

#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Utils::CountDown)

namespace Application::Utils {

void CountDown::SetTotalTime(float totalTime) {
    _remainingTime = _totalTime = totalTime;
}

void CountDown::Update() {
    Tick(Engine::Time::deltaTime());
}

void CountDown::Tick(float frameTime) {
    if (!_isEnabled) return;
    _remainingTime -= frameTime;
    // From 3.0, a 2.5 s frame leaves 0.5: one tick, mark 2.0. The next frame ticks again.
    if (_totalTime - _remainingTime >= Second) {
        _totalTime -= Second;
        if (OnSecondPassed.HasListeners()) OnSecondPassed();
    }
    if (_remainingTime <= Zero) {
        _isEnabled = false;
        if (OnCountDownEnded.HasListeners()) OnCountDownEnded();
    }
}

}  // namespace Application::Utils
