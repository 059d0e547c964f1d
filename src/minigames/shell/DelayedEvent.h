#pragma once

#include "platform/scene/Component.h"

namespace tk::minigames {

/// Fires its event once, a while after it starts.
class DelayedEvent : public Component {
public:
    float delay = 5;  ///< seconds
    SceneEvent onTimerFinished;

    Routine StartTimer() {
        co_await Seconds(delay);
        onTimerFinished.Fire();
    }

private:
    void Start() override { StartRoutine(StartTimer()); }
};

}  // namespace tk::minigames
