#pragma once

#include "platform/input/Joysticks.h"
#include "platform/scene/Component.h"

namespace tk::race {

class KartController;

/// Reads a racing wheel for the kart on its object: the paddles set the kart's speed, and two buttons restart the
/// scene and fire the crystal boost.
class WheelSteerReader : public Component {
public:
    int inputPlayerId = 0;
    float deadzone = 0.1f;
    bool invert = false;
    Ref<KartController> kartController;  ///< Gets the boost.

    /// -1 to 1; 0 without a wheel.
    float GetSteerValue() const;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Shift(bool up);

    InputPlayer* inputPlayer = nullptr;
    bool Accelrate = false, Stop = false;  ///< which paddle was pressed last
};

}  // namespace tk::race
