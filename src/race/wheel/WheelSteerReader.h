#pragma once

#include "platform/input/Joysticks.h"
#include "platform/scene/Component.h"

namespace tk::race {

/// Reads a racing wheel.
class WheelSteerReader : public Component {
public:
    int inputPlayerId = 0;
    float deadzone = 0.1f;
    bool invert = false;

    /// -1 to 1; 0 without a wheel.
    float GetSteerValue() const;

private:
    void Awake() override;
    void Start() override;

    InputPlayer* inputPlayer = nullptr;
};

}  // namespace tk::race
