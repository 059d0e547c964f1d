/*
 * Takes the frame time off the clock, shows the rest and reports once when it reaches zero.
 */
#include "race/helpers/CountDownTimer.h"

namespace tk::race {

void CountDownTimer::OnEnable() {
    ResetTimer();
    if (autoStart) StartTimer();
}

void CountDownTimer::Update() {
    if (!isRunning) return;
    Show(std::max(currentTime - FrameTime(), 0.0f));
    if (currentTime > 0) return;
    // Cleared before the callback, which may start the clock again.
    isRunning = false;
    if (OnTimerFinished) OnTimerFinished();
}

void CountDownTimer::Show(float time) {
    currentTime = time;
    // Rounds down: 75.9 s reads as 01:15.
    const int seconds = RoundToInt(std::floor(time));
    if (timerText) timerText->text = fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace tk::race
