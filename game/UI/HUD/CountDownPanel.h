#pragma once
#include "UI/Panel.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace UI::HUD {

/// The match clock: minutes and seconds left, a "Beep" cue in a first warning band and an "Alarm" cue
/// with a clock tick in the last band. The match display updates it on every second of the clock.
class CountDownPanel : public Panel {
    AQ_COMPONENT(CountDownPanel, Panel)
    Engine::Ref<Engine::Text> _roundTimeLeft;
    Engine::Ref<Engine::Animator> _timerAnimator;
    int _timerStartBeepingOnRemainingSeconds = 30;   ///< below this many seconds left the beeps begin
    int _timerBeepCooldown = 5;                      ///< a beep on seconds divisible by this
    int _timerStartAlarmingOnRemainingSeconds = 10;  ///< below this the alarm band begins (it wins)
    int _timerAlarmCooldown = 1;                     ///< an alarm on seconds divisible by this
    AQ_FIELDS(_roundTimeLeft, _timerAnimator, _timerStartBeepingOnRemainingSeconds, _timerBeepCooldown,
              _timerStartAlarmingOnRemainingSeconds, _timerAlarmCooldown)

public:
    static constexpr int Beep = Engine::Animator::StringToHash("Beep");
    static constexpr int Alarm = Engine::Animator::StringToHash("Alarm");

    void Awake() override;

    /// Shows `time` (seconds left) rounded up as "MM : SS" and fires the cue of its band.
    void UpdateTime(float time);
    void BeepAction(int beepSecond);
    void AlarmAction(int beepSecond);

    /// "MM : SS" of `time` rounded up to a whole second; whole hours are dropped.
    static std::string FormatTime(float time);
    /// Whether `second` is a multiple of `cooldown`; a cooldown of 0 divides only second 0.
    static bool IsCueSecond(int second, int cooldown);

    const Engine::Text* roundTimeLeft() const { return _roundTimeLeft.Get(); }
    int lastSecondBeep() const { return _lastSecondBeep; }

private:
    /// Shared by both cues, so no second fires twice.
    int _lastSecondBeep = 0;
};

}  // namespace UI::HUD
