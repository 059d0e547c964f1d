#pragma once

#include <functional>

#include "platform/ui/Label.h"

namespace tk::race {

/// A clock that runs down in minutes and seconds. It starts over each time it is enabled.
class CountDownTimer : public Component {
public:
    float startTime = 240;  ///< seconds
    bool autoStart = true;
    Ref<Label> timerText;
    std::function<void()> OnTimerFinished;

    void StartTimer() { isRunning = true; }
    void ResumeTimer() { isRunning = true; }
    void PauseTimer() { isRunning = false; }
    /// Winds the clock back without starting or stopping it.
    void ResetTimer() { Show(startTime); }

private:
    void OnEnable() override;
    void Update() override;
    void Show(float time);

    float currentTime = 0;
    bool isRunning = false;
};

}  // namespace tk::race
