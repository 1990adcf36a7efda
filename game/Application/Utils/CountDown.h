#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/serialize/Reflection.h"

namespace Application::Utils {

/// The game's timer: counts a total time down every frame, ticks once per whole second that passes (at
/// most once a frame) and announces the end. Created idle; StartCounting runs it.
class CountDown : public Engine::Behaviour {
    AQ_COMPONENT(CountDown, Engine::Behaviour)
    static constexpr float Zero = 0.0f;
    static constexpr float Second = 1.0f;

public:
    /// Raised once per whole second of counted time, at most once a frame.
    Engine::Event<> OnSecondPassed;
    /// Raised once when the remaining time reaches 0; counting has stopped by then.
    Engine::Event<> OnCountDownEnded;

    /// Sets the remaining time and the next whole-second mark; neither starts nor stops counting.
    void SetTotalTime(float totalTime);
    void StartCounting() { _isEnabled = true; }
    /// Stops counting; the remaining time stays.
    void StopCounting() { _isEnabled = false; }
    float GetRemainingTime() const { return _remainingTime; }
    bool IsCounting() const { return _isEnabled; }

    void Update() override;
    /// One frame of `frameTime` seconds (Update passes the frame's scaled time).
    void Tick(float frameTime);

private:
    bool _isEnabled = false;
    float _remainingTime = 0;  ///< seconds left; may end below 0
    float _totalTime =
        0;  ///< the next whole-second mark: a tick is due when it is 1 above the remaining time
};

}  // namespace Application::Utils
