#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "spectator/tools/Gestures.h"

namespace tk::spectator {

/// Watches the first finger. A tap or swipe that the current obstacle asks for runs the coordinator's filler.
class SimpleGestureRecognizer : public Component, public GestureSettings {
public:
    float sampleEveryPixels = 8;
    bool logUnrecognized = false;

private:
    void Update() override;
    void Finish();

    bool tracking = false;
    Vec2 startPos, lastSample;
    float startTime = 0;
    std::vector<Vec2> points;
};

}  // namespace tk::spectator
