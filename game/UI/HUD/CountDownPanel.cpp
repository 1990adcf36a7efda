/*
 * Shows the remaining match time and picks the warning cue for it. UpdateTime passes the whole
 * second to one of the two cue actions, which fire only on multiples of their cooldown and skip
 * the second that was cued last.
 */
#include "UI/HUD/CountDownPanel.h"

#include <cmath>

#include "Application/Sound/SoundManager.h"
#include "engine/core/Format.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::HUD::CountDownPanel)

namespace UI::HUD {

void CountDownPanel::Awake() {
    // One above the first band, so the first beep is not taken for a repeat: 31 with the default
    // of 30.
    _lastSecondBeep = _timerStartBeepingOnRemainingSeconds + 1;
}

std::string CountDownPanel::FormatTime(float time) {
    // The last tick can land a little below 0; it reads as 00 : 00.
    const long long seconds = std::max(0LL, (long long)std::ceil(time));
    // 3725 seconds read as 02 : 05, the hour being dropped.
    return Engine::Format("{0:02} : {1:02}", (seconds / 60) % 60, seconds % 60);
}

bool CountDownPanel::IsCueSecond(int second, int cooldown) {
    const int remainder = cooldown == 0 ? second : second % cooldown;
    return remainder == 0;
}

void CountDownPanel::UpdateTime(float time) {
    if (auto* text = _roundTimeLeft.Get()) text->SetText(FormatTime(time));
    const int second = int(std::floor(time));
    // The alarm band is tested first because its times usually lie below the beep limit too. With
    // the defaults, exactly 10 seconds still beeps and 9 sounds the alarm.
    if (time < float(_timerStartAlarmingOnRemainingSeconds))
        AlarmAction(second);
    else if (time < float(_timerStartBeepingOnRemainingSeconds))
        BeepAction(second);
}

void CountDownPanel::BeepAction(int beepSecond) {
    if (!IsCueSecond(beepSecond, _timerBeepCooldown) || beepSecond == _lastSecondBeep) return;
    _lastSecondBeep = beepSecond;
    if (auto* animator = _timerAnimator.Get()) animator->SetTrigger(Beep);
}

void CountDownPanel::AlarmAction(int beepSecond) {
    if (!IsCueSecond(beepSecond, _timerAlarmCooldown) || beepSecond == _lastSecondBeep) return;
    _lastSecondBeep = beepSecond;
    if (auto* animator = _timerAnimator.Get()) animator->SetTrigger(Alarm);
    if (auto* sound = Application::Sound::SoundManager::Instance().Get()) sound->PlayClockTickSound();
}

}  // namespace UI::HUD
